#include "core/records/SetInPlace.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"

namespace kvt {
namespace {

// One line a move: the work name, a tab, the file's name.
void PlayMoves(FileSystem& fs, const std::string& folder, const SetMoves& moves, const std::string& journal) {
  for (const auto& [work, file] : moves) {
    if (fs.FileExists(folder + work)) MoveIntoPlace(fs, folder + work, folder + file);
  }
  fs.Kill(folder + journal);
}

}  // namespace

void MoveSetIntoPlace(FileSystem& fs, const std::string& folder, const SetMoves& moves, const std::string& journal) {
  std::vector<std::string> lines;
  for (const auto& [work, file] : moves) lines.push_back(work + "\t" + file);
  ReplaceLines(fs, folder + journal, lines);
  PlayMoves(fs, folder, moves, journal);
}

bool FinishSetMoves(FileSystem& fs, const std::string& folder, const std::string& journal) {
  if (!fs.FileExists(folder + journal)) return false;
  SetMoves moves;
  for (const std::string& line : ReadLines(fs, folder + journal)) {
    const std::size_t tab = line.find('\t');
    // Names only: a journal never moves a file out of its folder.
    if (tab == std::string::npos || line.find_first_of("\\/") != std::string::npos) continue;
    moves.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  PlayMoves(fs, folder, moves, journal);
  return true;
}

}  // namespace kvt
