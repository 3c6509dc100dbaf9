#pragma once
// "Print Tasks": the ticked tasks in their fixed order, then the tardy
// lists while the tardy method is on.

#include <string>

namespace kvt {

struct ProgramState;

enum class PrintTaskKind { Slips, Attendance, CallHome, AutoReports };

struct PrintRunChoices {
  bool batchWarning = false;  // "Include All Stages" is showing
  bool slips = false, attendance = false, callHome = false, autoReports = false;
  std::string copies;  // NumLists
};

// What the run needs of the window.
class PrintRunScreen {
 public:
  virtual ~PrintRunScreen() = default;
  virtual void TaskStarted(PrintTaskKind task) = 0;
  // BuildWorkingList: the queue of this opening, built at most once;
  // gives ListCounter.
  virtual long BuildQueueOnce() = 0;
};

// False when the user cancelled at the batch warning (nothing printed, the
// window stays). An empty queue skips the attendance lists alone: the
// contact-home requests, automatic reports and tardy lists still print.
bool RunPrintTasks(ProgramState& s, const PrintRunChoices& choices, PrintRunScreen& screen);

}  // namespace kvt
