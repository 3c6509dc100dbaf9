#pragma once
// Program-wide values of discipline entry and the seams into the windows
// of other subsystems that the posting calls.

#include <functional>

namespace kvt {

struct ProgramState;

// Calls out of the posting. An empty seam does nothing.
struct EntrySeams {
  // Video: the record screen shows CurrentRecord and has repainted.
  std::function<void(ProgramState&)> showRecordScreen;
  // Unloads the record screen; CurrentRecordNo is put back afterwards.
  std::function<void(ProgramState&)> closeRecordScreen;
  // WhoIsWho of the slips: lists the current student in WhoIsWho.txt of
  // the confirmations folder unless listed, then sorts the file.
  std::function<void(ProgramState&)> whoIsWho;
};

struct EntryState {
  EntrySeams seams;
};

}  // namespace kvt
