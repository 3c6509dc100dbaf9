#pragma once
// A set of files that must change together (a data set copied in): each
// is first written whole under a work name, then the list of moves goes
// into the folder's journal dataset.redo, then each work file is renamed
// over its file and the journal removed. A cut after the journal is
// finished forward at the next opening, so the folder never keeps a
// student file of one copy beside an extension file of another.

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

// A journal left in folder finished: every work file still there moved
// over its file, then the journal removed. True when there was one.
bool FinishSetMoves(FileSystem& fs, const std::string& folder, const std::string& journal = kSetJournal);

}  // namespace kvt
