#pragma once
// A set of files that must change together (a data set copied in): each
// is first written whole under a work name, then the list of moves goes
// into the folder's journal dataset.redo, then each work file is renamed
// over its file and the journal removed. A cut after the journal is
// finished forward at the next opening, so the folder never keeps a
// student file of one copy beside an extension file of another.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kvt {

class FileSystem;

inline constexpr const char* kSetJournal = "dataset.redo";

// (work name, file name) pairs within folder ("" for the current folder,
// else ending in a separator), done in their order. A set finished at
// another moment than the data set goes by a journal of its own name.
using SetMoves = std::vector<std::pair<std::string, std::string>>;
void MoveSetIntoPlace(FileSystem& fs, const std::string& folder, const SetMoves& moves,
                      const std::string& journal = kSetJournal);

// A file that only grows (exceptions.tmp) goes in a set by its new lines
// alone: the work file holds them, and they go at the end of the file,
// which was `before` bytes long when the set was made. Played again, the
// append finds its bytes at `before` and adds nothing (a tail of them cut
// by a power cut is completed), so a cut never loses or doubles a line.
struct SetAppend {
  std::string work, file;
  std::uintmax_t before = 0;
};
// The moves first, then the appends.
void MoveSetIntoPlace(FileSystem& fs, const std::string& folder, const SetMoves& moves,
                      const std::vector<SetAppend>& appends, const std::string& journal = kSetJournal);

// A journal left in folder finished: every work file still there moved
// over its file, then the journal removed. True when there was one.
bool FinishSetMoves(FileSystem& fs, const std::string& folder, const std::string& journal = kSetJournal);

}  // namespace kvt
