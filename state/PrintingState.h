#pragma once
// Program-wide values of the printing of the day's work (its calls into
// later work are members of state/ports/PrintingPort.h).

#include <array>
#include <string>

#include "platform/clock/Date.h"

namespace kvt {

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
  // Site setting: grade boxes 8 to 10 stand for tracks A to C.
  bool TrackModeOn = false;
  // Site settings of the attendance lists: an extra box at the left of each
  // row, the first flag character before the phone or ID.
  bool ListExtraBoxOn = false;
  bool ListFlagColumnOn = false;
  // The window of the student report being printed.
  long ReportWindowDays = 0;
  // Stages 1 to 7; [0] unused.
  std::array<ServeDateReminder, 8> reminders{};
};

}  // namespace kvt
