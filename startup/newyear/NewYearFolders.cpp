#include "startup/newyear/NewYearFolders.h"

#include <vector>

#include "core/calendar/DayCode.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "startup/StartUpSequence.h"
#include "startup/YearFolderPath.h"
#include "state/ProgramState.h"

namespace kvt {

std::string RenameYearComponent(const std::string& path, const std::string& from, const std::string& to) {
  return BesideYearFolder(path, from, to).value_or(path);
}

std::string FolderLineForThisYear(const std::string& line, const std::string& lastYear, const std::string& thisYear) {
  const std::size_t hash = line.find('#');
  if (hash == std::string::npos) return line;
  return line.substr(0, hash + 1) + RenameYearComponent(line.substr(hash + 1), lastYear, thisYear);
}

std::string ParentOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? "" : path.substr(0, cut + 1);
}

bool IsYearFolder(const std::string& path, const std::string& kvtDir) {
  return !LastPathComponent(path).empty() && NamesEqual(LastPathComponent(path), kvtDir);
}

void RewriteDataPointer(ProgramState& s, const std::string& line) {
  const PointerFile pointer = ReadPointerFile(s);
  std::vector<std::string> lines = ReadLines(s.fs, pointer.holder);
  if (lines.empty()) lines.emplace_back();
  lines[0] = line;
  ReplaceLines(s.fs, pointer.holder, lines);
}

std::string PointedDataFolder(ProgramState& s) { return ReadPointerFile(s).dataFolder; }

std::string SharedFolderIn(ProgramState& s, const std::string& sharingFile) {
  return ParseSharingFile(ReadLines(s.fs, sharingFile)).SharingPath();
}

}  // namespace kvt

namespace kvt {

namespace {

struct PublishedStamp {
  int day = -1;
  long number = -1;
  auto operator<=>(const PublishedStamp&) const = default;
};

// "maindata.BM3.kvt21" -> day BM, number 3; the middle part of the name.
std::string PublishedMiddle(const std::string& name, const std::string& kvtDir) {
  const std::string head = "maindata.", tail = "." + kvtDir;
  if (name.size() <= head.size() + tail.size()) return "";
  if (!NamesEqual(name.substr(0, head.size()), head) || !NamesEqual(name.substr(name.size() - tail.size()), tail)) {
    return "";
  }
  return name.substr(head.size(), name.size() - head.size() - tail.size());
}

// "BM3" -> day BM, number 3; no stamp when the number is not all digits.
PublishedStamp PublishedStampOf(const std::string& middle) {
  PublishedStamp stamp;
  if (middle.size() < 3) return stamp;
  long number = 0;
  for (std::size_t k = 2; k < middle.size(); ++k) {
    if (middle[k] < '0' || middle[k] > '9') return stamp;
    number = number * 10 + (middle[k] - '0');
  }
  stamp.day = DayNumber(AsciiUpper(middle.substr(0, 2)));
  stamp.number = number;
  return stamp;
}

}  // namespace

std::string NewestPublishedStudentFile(const std::vector<std::string>& names, const std::string& publishedSequence,
                                       const std::string& kvtDir) {
  std::string best;
  PublishedStamp bestStamp;
  for (const std::string& name : names) {
    const std::string middle = PublishedMiddle(name, kvtDir);
    if (middle.empty()) continue;
    if (!publishedSequence.empty() && NamesEqual(middle, publishedSequence)) return name;
    const PublishedStamp stamp = PublishedStampOf(middle);
    if (best.empty() || stamp > bestStamp) {
      best = name;
      bestStamp = stamp;
    }
  }
  return best;
}

}  // namespace kvt
