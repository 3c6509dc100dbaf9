#pragma once
// A station that becomes the Publisher hands its own notes and its
// time-and-location files to the shared folder. Nothing is lost on the
// way: a local note goes only once its shared copy is whole (same length),
// and older shared versions of it only after that; a note that could not
// be handed over stays local and is written to the master log. Each
// shared file is written whole (a work file and a rename).

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

struct HandOver {
  int moved = 0;                   // files now in the shared folder
  std::vector<std::string> kept;   // local files left where they were
};

// "Notes<KVTDIR>" of the data folder into NotesRoot (SharingPath set):
// local versions win; then the shared notes are synchronised.
HandOver PassNotes(ProgramState& s);

// "TnL<KVTDIR>" of the data folder into SharingPath's: a student's file
// both sides hold becomes the local lines, then the lines only the shared
// file had, in its order; other local files are copied over. The local
// folder stays as it is.
HandOver PassTnL(ProgramState& s);

// Lines of the new file, then each line of the older one that the new one
// does not hold (whole lines, exact), in the older file's order.
std::vector<std::string> MergedTnLLines(const std::vector<std::string>& newer,
                                        const std::vector<std::string>& older);

}  // namespace kvt
