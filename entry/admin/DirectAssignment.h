#pragma once
// A direct administrative assignment: the rows the window lists, the
// checks of OK in their order, the entries it writes and the work on the
// student of the record screen.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

struct ProgramState;
struct SiteTables;
class StudentRecord;

// The 62 item codes; an item's number is its code's place, from 1.
inline constexpr std::string_view kDirectItemCodes =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
inline constexpr const char* kEnterStaffCode = "Enter Staff Code Here";

// One row per defined item: its number as two digits, then its line from
// the second character ("05 Fighting").
std::vector<std::string> DirectItemRows(const SiteTables& site);
// The item code of a row; nothing for a row that names no item.
std::optional<char> ItemCodeOfRow(std::string_view row);

// The four "Hold to:" captions, degree "1" to "4".
std::vector<std::string> DegreeCaptions(const ProgramState& s);

// What the user chose, as the window's boxes hold it.
struct AssignmentChoice {
  std::string itemRow;          // "" when none is highlighted
  int consequenceRow = -1;      // 0 to 15, -1 when none
  std::string consequenceTitle; // the row's text ("" for a blank row)
  std::string staffText;        // the staff box
  std::string dateText;         // the date box
};

// The first check of OK that fails, its warning text; nothing when all pass.
std::optional<std::string> AssignmentWarning(ProgramState& s, const AssignmentChoice& choice);

// "A" + staff key + item + consequence code + degree + day code.
std::string DirectAssignmentEntryText(std::string_view staffKey, char item, char consequence, char degree,
                                      std::string_view dayCode);
// The step-up entry of a ladder value after "bump", dated dayCode.
std::string StepUpEntryText(std::string_view staffKey, int ladderValue, std::string_view dayCode);

// Everything OK writes besides the checks.
struct AssignmentWork {
  char item = 0;
  char consequence = 0;
  char degree = '4';
  std::string staffKey;
  std::string dayCode;
  bool stepUp = false;
  std::optional<std::string> policyNote;  // the text, when it goes in as the entry's note
  std::optional<std::string> phoneList;   // the consequence title, when the student is listed
  bool confirmation = false;
  std::string staffCode;                  // for the slip, as the staff box shows it
  std::string consequenceTitle;
  std::string dateText;
  std::string itemText;                   // the item without its number
};

enum class AssignmentEnd {
  Assigned,
  PhoneListNameRefused,  // nothing written
  HistoryFull,           // the history cannot grow; nothing written
};

struct AssignmentResult {
  AssignmentEnd end = AssignmentEnd::Assigned;
  std::string entry;                 // the "A" entry
  std::optional<std::string> note;   // the note file written
};

// The "not valid" message of a phone-list file name.
std::string PhoneListNameMessage();

// OK's work on the student in the buffer: the phone list first (a title
// that cannot name the file stops everything), then the entry and the
// step-up in one record write, the Editor's EVE requests, the note, the
// confirmation slip; then the record screen is closed keeping the
// student, the record read again and the history re-sorted when the
// assignment is older than the entry below it. File errors go to the
// caller; the record is on file only when the write succeeded.
AssignmentResult GiveDirectAssignment(ProgramState& s, const AssignmentWork& work);

// The history row (from 1) of an entry in the buffer's History; 0 when
// it is not there.
int HistoryRowOf(const StudentRecord& record, std::string_view entry);

// Closes the record screen keeping the student, puts the record into the
// buffer again and re-sorts the history when dayCode is older than the
// entry below the newest `eventEntries` entries.
void RereadAfterChange(ProgramState& s, std::string_view dayCode, std::size_t eventEntries);

}  // namespace kvt
