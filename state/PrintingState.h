#pragma once
// Program-wide values of the printing of the day's work, and the seams into
// the print tasks of later work that the print task manager runs.

#include <array>
#include <functional>
#include <string>

#include "platform/clock/Date.h"

namespace kvt {

struct ProgramState;

// Calls out of the print task manager. An empty seam shows the
// not-available notice.
struct PrintingSeams {
  using Step = std::function<void(ProgramState&)>;

  Step printSlips;           // PrintSlips: the slips of list.dat
  Step printDetentionLists;  // PrintDetentionLists: the attendance lists
  Step printContactHome;     // frmContactHome's Print pressed in code
  Step autoReports;          // the automatic 30-day reports
  Step printBetteredList;    // better.tmp holds at least one line
  Step clearContactHome;     // the contact-home list cleared (start of day)
  Step thirdTardy;           // the third-tardy block of CurrentRecord
  // A student report of CurrentRecord over ReportWindowDays.
  std::function<void(ProgramState&, const std::string& kind)> printDayReport;
};

// The serve-date reminder of one consequence stage, as the task manager
// worked it out today; the slips print prefix + " " + the date.
struct ServeDateReminder {
  bool shown = false;     // the stage has a title and a row
  bool hasDate = false;   // days other than "X"
  Date date;              // the next serve date (moved by "+ Date"/"- Date")
  std::string days;       // "X" or the weekday digits, "8" same day
  std::string prefix;
};

struct PrintingState {
  PrintingSeams seams;

  // Site setting: grade boxes 8 to 10 stand for tracks A to C.
  bool TrackModeOn = false;
  // The window of the student report being printed.
  long ReportWindowDays = 0;
  // Stages 1 to 7; [0] unused.
  std::array<ServeDateReminder, 8> reminders{};
};

}  // namespace kvt
