#pragma once
// The short steps of the main window's buttons that are not about the
// screen.

#include <string>

namespace kvt {

struct ProgramState;

// Before the entry window opens: when list.dat's first field is not "done",
// offers to clear the last slips as Clear Slips does. An unreadable list.dat is deleted. An
// empty list.dat asks nothing (no slips are queued).
void SlipQueueCheck(ProgramState& s);

// The count line of the Contact Home Requests window from callhome.dat,
// whose last line "zzzzz" is not a request. Empty line when the file cannot
// be read.
struct RequestCount {
  std::string line;  // "There appears to be 0 requests."
  bool hasRequests = false;
  bool read = false;
};
RequestCount CountRequests(ProgramState& s);

// The note an Editor sees while a Publisher is logged on.
void PublisherNote(ProgramState& s);

// A grade editor's entry batch not yet imported: the warning is shown and
// true returned (the task manager stays closed).
bool PendingWorkBlocks(ProgramState& s);

}  // namespace kvt
