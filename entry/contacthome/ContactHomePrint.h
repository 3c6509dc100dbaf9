#pragma once
// The contact-home list (callhome.dat, StaffKey + stored name a line, the
// end line "zzzzz") printed: a report page for each student, headed by a
// message to the staff member, then a checklist of the requests; the list
// is emptied once at least one request printed. A line whose student is
// not in the student file is skipped, never printed on whoever happens to
// be current, and named in a message afterwards.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kContactHomeEndLine = "zzzzz";
// Where CallHomeSlipWording lives: a marker file in the data folder.
inline constexpr const char* kCallHomeSlipWordingMarker = "CallHomeSlipWording.txt";
inline constexpr std::size_t kContactHomeWarnAbove = 20;  // lines, the end line included

enum class ContactHomePrintEnd {
  Printed,         // report pages and the checklist; the list is empty
  NothingPrinted,  // "NO CALL HOME REQUESTS TODAY "; the list as it was
  Stopped,         // the warning's Yes or Cancel: nothing printed
  NotPrinted,      // the printer failed (the user was told): the list as it was
};

struct ContactHomeRequest {
  std::string key;   // the StaffKey, ".." for a counselor alert
  std::string name;  // the stored name as the line holds it
};

// The requests of the (sorted) list's lines up to the end line, a line
// equal to the one before left out.
std::vector<ContactHomeRequest> ContactHomeRequests(const std::vector<std::string>& lines);

// The message heading a student's report page.
std::string ContactHomeMessage(long days, bool slipWording, bool taggedCodes);

// "Clear": after the confirmation, the list holds its end line alone.
// True when it was emptied.
bool ConfirmClearContactHome(ProgramState& s);

// "Print": the whole print, timers paused for it and re-armed after.
ContactHomePrintEnd PrintContactHome(ProgramState& s);

}  // namespace kvt
