/*
 * Keeps the grid's steps as numbered text files and works as a stack of their names. Push turns a
 * snapshot into lines and writes them. Pop drops the newest name and reads the one below, and
 * First reads the oldest without dropping anything. The list of names, not the folder, decides
 * what can be read back, so a name joins it only once its file is written. File errors end here,
 * either told to the user or passed over in clean-up.
 */
#include "analysis/custom/Snapshots.h"

#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Push reads the number back from a fixed place in the name, so the width and the last number
// belong together: 999999 is the largest that fills six digits.
constexpr int kNumberWidth = 6;
constexpr int kLastNumber = 999999;
constexpr std::size_t kHeadLines = 1 + kTitleLines;

// Empty fields are kept, so a line with n TABs gives n + 1 parts: "a\t\tb" gives "a", "" and "b".
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) {
    parts.push_back(line.substr(from, tab - from));
  }
  parts.push_back(line.substr(from));
  return parts;
}

// A record number as the file holds it, when it is one of 1 to last.
bool RecordNumberIn(const std::string& text, std::uint32_t last) {
  // Nine digits at most keep n below 2^32, so the sum cannot wrap round to a number that looks
  // valid.
  if (text.empty() || text.size() > 9) return false;
  std::uint32_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return n >= 1 && n <= last;
}

void TellUnsaved(ProgramState& s, const std::string& why) {
  Tell(s, why + "\r\n\r\nThe grid shows the step, but Un-Do cannot go back to it.", ui::MsgIcon::Exclamation,
       "Custom Data");
}

}  // namespace

std::vector<std::string> SnapshotLines(const Snapshot& snap) {
  std::vector<std::string> lines = {snap.graphTitle};
  lines.insert(lines.end(), snap.titles.begin(), snap.titles.end());
  for (const CustomRow& row : snap.rows) {
    std::string line;
    // Each cell brings its own TAB, which leaves the ID as the part after the last one. A TAB
    // inside a cell would add a part, and ParseSnapshot would leave the line out.
    for (const std::string& cell : row.cells) line += cell + "\t";
    lines.push_back(line + row.studentId);
  }
  return lines;
}

std::optional<ReadSnapshot> ParseSnapshot(const std::vector<std::string>& lines, std::uint32_t lastRecord) {
  if (lines.size() < kHeadLines) return std::nullopt;
  ReadSnapshot read;
  read.snap.graphTitle = lines[0];
  for (int i = 0; i < kTitleLines; ++i) read.snap.titles[static_cast<std::size_t>(i)] = lines[1 + static_cast<std::size_t>(i)];
  for (std::size_t l = kHeadLines; l < lines.size(); ++l) {
    const std::vector<std::string> parts = SplitTabs(lines[l]);
    // The count is tested first, since the record number may be looked up only in a line that has
    // all its parts.
    if (parts.size() != kCustomCols + 1 || !RecordNumberIn(parts[kCustomRecordNo], lastRecord)) {
      ++read.linesLeftOut;
      continue;
    }
    CustomRow row;
    for (std::size_t c = 0; c < kCustomCols; ++c) row.cells[c] = parts[c];
    row.studentId = parts[kCustomCols];
    read.snap.rows.push_back(std::move(row));
  }
  NumberRows(read.snap.rows);
  return read;
}

std::string SnapshotName(const std::string& station, int n) {
  std::string number = std::to_string(n);
  // 100 becomes "000100". A longer number would not be cut, so Push has to stop at kLastNumber.
  if (number.size() < kNumberWidth) number.insert(0, kNumberWidth - number.size(), '0');
  return "Refresh." + station + "." + number + ".dat";
}

bool SnapshotStack::Push(ProgramState& s, const Snapshot& snap) {
  // Only the first Push clears what an earlier run left; later ones must keep the steps already on
  // the stack.
  if (!cleared_) {
    DeleteAll(s);
    cleared_ = true;
  }
  // The next number after the newest, as a name listing would give it.
  const int next = names_.empty() ? 100 : std::stoi(names_.back().substr(names_.back().size() - 4 - kNumberWidth, kNumberWidth)) + 1;
  // From "Refresh.A.000100.dat" the six digits before ".dat" give 100, so next is 101. After a Pop
  // the freed number is used again, and the write replaces a file that could not be deleted.
  if (next > kLastNumber) {
    TellUnsaved(s, "This window has saved as many steps as it can.");
    return false;
  }
  const std::string name = SnapshotName(station_, next);
  try {
    ReplaceLines(s.fs, folder_ + name, SnapshotLines(snap));
  } catch (const FileError& e) {
    TellUnsaved(s, FileErrorMessage(s, e));
    return false;
  }
  names_.push_back(name);
  return true;
}

std::optional<Snapshot> SnapshotStack::Read(ProgramState& s, const std::string& name) {
  try {
    const auto read = ParseSnapshot(ReadLines(s.fs, folder_ + name), s.core.StudentCount);
    if (!read) {
      Tell(s, "The saved step " + name + " is damaged and cannot be shown.", ui::MsgIcon::Exclamation, "Custom Data");
      return std::nullopt;
    }
    if (read->linesLeftOut > 0) {
      Tell(s, std::to_string(read->linesLeftOut) + " damaged line(s) of the saved step " + name + " were left out.",
           ui::MsgIcon::Exclamation, "Custom Data");
    }
    return read->snap;
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "Custom Data");
    return std::nullopt;
  }
}

std::optional<Snapshot> SnapshotStack::Pop(ProgramState& s) {
  if (names_.size() < 2) return std::nullopt;
  const std::string newest = names_.back();
  // The name goes before the file does, so a failed deletion cannot keep Un-Do from stepping back.
  names_.pop_back();
  try {
    if (s.fs.FileExists(folder_ + newest)) s.fs.Kill(folder_ + newest);
  } catch (const FileError&) {
    // Left behind; the unload tries again.
  }
  return Read(s, names_.back());
}

std::optional<Snapshot> SnapshotStack::First(ProgramState& s) {
  if (names_.empty()) return std::nullopt;
  return Read(s, names_.front());
}

void SnapshotStack::DeleteAll(ProgramState& s) {
  try {
    // The listing finds files left by earlier runs. The second loop takes listed names that are
    // still there, and looks first because the first loop has usually removed them.
    for (const std::string& name : s.fs.List(folder_ + "Refresh." + station_ + ".*.dat")) s.fs.Kill(folder_ + name);
    for (const std::string& name : names_)
      if (s.fs.FileExists(folder_ + name)) s.fs.Kill(folder_ + name);
  } catch (const FileError&) {
    // A snapshot left behind is removed by this station's next window.
  }
  names_.clear();
}

}  // namespace kvt
