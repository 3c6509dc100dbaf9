#include "core/records/SetInPlace.h"

#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/NativeIo.h"
#include "platform/fs/TextFile.h"

namespace kvt {
namespace {

// Only what the set has not appended yet: nothing when its bytes stand at
// before; the rest of them when a power cut kept only their start.
std::string StillToAppend(FileSystem& fs, const std::string& file, std::uintmax_t before, const std::string& bytes) {
  const std::uintmax_t length = fs.FileExists(file) ? fs.FileLen(file) : 0;
  if (length <= before) return bytes;
  const std::string now = ReadAll(fs, file);
  const std::size_t at = static_cast<std::size_t>(before);
  const std::size_t there = now.size() - at;
  if (there >= bytes.size()) return now.compare(at, bytes.size(), bytes) == 0 ? "" : bytes;
  return now.compare(at, there, bytes, 0, there) == 0 ? bytes.substr(there) : bytes;
}

void AppendOnce(FileSystem& fs, const std::string& work, const std::string& file, std::uintmax_t before) {
  const std::string missing = StillToAppend(fs, file, before, ReadAll(fs, work));
  if (!missing.empty()) {
    if (auto ec = native_io::WriteFile(fs.ForWriting(file), missing, native_io::WriteMode::Append, true))
      throw fs.ErrorFor(file, ec, FileOp::Write);
  }
  fs.Kill(work);
}

// One line a move: the work name, a tab, the file's name; an append adds
// a tab and the file's length before it.
void PlayMoves(FileSystem& fs, const std::string& folder, const SetMoves& moves, const std::vector<SetAppend>& appends,
               const std::string& journal) {
  for (const auto& [work, file] : moves) {
    if (fs.FileExists(folder + work)) MoveIntoPlace(fs, folder + work, folder + file);
  }
  for (const SetAppend& a : appends) {
    if (fs.FileExists(folder + a.work)) AppendOnce(fs, folder + a.work, folder + a.file, a.before);
  }
  fs.Kill(folder + journal);
}

}  // namespace

void MoveSetIntoPlace(FileSystem& fs, const std::string& folder, const SetMoves& moves, const std::string& journal) {
  MoveSetIntoPlace(fs, folder, moves, {}, journal);
}

void MoveSetIntoPlace(FileSystem& fs, const std::string& folder, const SetMoves& moves,
                      const std::vector<SetAppend>& appends, const std::string& journal) {
  std::vector<std::string> lines;
  for (const auto& [work, file] : moves) lines.push_back(work + "\t" + file);
  for (const SetAppend& a : appends) lines.push_back(a.work + "\t" + a.file + "\t" + std::to_string(a.before));
  ReplaceLines(fs, folder + journal, lines);
  PlayMoves(fs, folder, moves, appends, journal);
}

bool FinishSetMoves(FileSystem& fs, const std::string& folder, const std::string& journal) {
  if (!fs.FileExists(folder + journal)) return false;
  SetMoves moves;
  std::vector<SetAppend> appends;
  for (const std::string& line : ReadLines(fs, folder + journal)) {
    const std::size_t tab = line.find('\t');
    // Names only: a journal never moves a file out of its folder.
    if (tab == std::string::npos || line.find_first_of("\\/") != std::string::npos) continue;
    const std::size_t second = line.find('\t', tab + 1);
    if (second == std::string::npos) {
      moves.emplace_back(line.substr(0, tab), line.substr(tab + 1));
      continue;
    }
    const std::string before = line.substr(second + 1);
    if (before.empty() || before.size() > 18 || before.find_first_not_of("0123456789") != std::string::npos) continue;
    appends.push_back({line.substr(0, tab), line.substr(tab + 1, second - tab - 1), std::stoull(before)});
  }
  PlayMoves(fs, folder, moves, appends, journal);
  return true;
}

}  // namespace kvt
