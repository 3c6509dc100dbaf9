#pragma once
// Slips, printed lists and print queues, as the main window opens them.
// Filled by ConnectPrinting (printing/).

#include "state/ports/PortTypes.h"

namespace kvt {

struct PrintingPort {
  PortWindow clearDetentionSlips;  // asks first; No changes nothing
  PortWindow showTaskManager;      // with its own defaults
  PortWindow showAttendanceLists;  // the task manager, attendance only
  PortWindow show30DayReports;     // the task manager, automatic reports only
  PortWindow buildLevelTable;
  PortWindow showAwardSlip;
  // The confirmation manager; true when its queue held slips and it opened.
  std::function<bool(ProgramState&)> showConfirmationManager;
  // WhoIsWho: the current student listed in WhoIsWho.txt of the
  // confirmations folder unless listed, the file sorted.
  PortStep whoIsWho;

  PortMembers Members() const {
    return {{"clearDetentionSlips", bool(clearDetentionSlips)},
            {"showTaskManager", bool(showTaskManager)},
            {"showAttendanceLists", bool(showAttendanceLists)},
            {"show30DayReports", bool(show30DayReports)},
            {"buildLevelTable", bool(buildLevelTable)},
            {"showAwardSlip", bool(showAwardSlip)},
            {"showConfirmationManager", bool(showConfirmationManager)},
            {"whoIsWho", bool(whoIsWho)}};
  }
};

}  // namespace kvt
