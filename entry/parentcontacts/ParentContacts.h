#pragma once
// Parent contacts: a contact entry on one student's history, and the
// nine contact kinds saved into kvt.dat (setting lines 3 to 11).

#include <array>
#include <string>
#include <vector>

#include "data/StaffTable.h"

namespace kvt {

struct ProgramState;
class StudentRecord;

inline constexpr const char* kContactCaption = "Record Parent Contact";
inline constexpr const char* kContactKindsCaption = "Edit Parent Contact List";
inline constexpr const char* kStaffPlaceholder = "Enter Staff Code Here";
inline constexpr const char* kContactNoKind = "Please highlight an item in the parent contact list.";
inline constexpr const char* kContactBadDate =
    "Please enter a valid date in the small box above the student and teacher image.";
inline constexpr const char* kContactNoStaff = "Please highlight an item in the staff list box or enter a staff code.";
inline constexpr const char* kContactNoRoom =
    "The contact was not recorded: this student's history cannot grow (extend.dat is full).";
inline constexpr const char* kContactKindsSaved = "Your Parent Contact List has been saved.";
inline constexpr const char* kContactKindsWarning =
    "Changes made here will alter items already in student records. Only change items you have not yet used.";

// The staff list: the code column from row 1 on, before row 275 or the
// first code "zzzz".
std::vector<std::string> ContactStaffCodes(const StaffRows& rows);

// The staff box after a change: lower case, cut back before the first
// character that is not a letter or a digit (a beep for the cut). The
// placeholder stays as it is: a character typed onto it is taken away.
struct StaffBoxText {
  std::string text;
  bool beep = false;
};
StaffBoxText CheckStaffBox(const std::string& text);

// "C" + key + kind digit + ".." + day.
std::string ContactEntryText(const std::string& staffKey, int kind, const std::string& dayCode);

struct ContactChoice {
  int position = -1;  // the highlighted kind, -1 for none
  std::string date;
  std::string staff;  // the staff box
};

enum class ContactEnd {
  Recorded,
  NoKind,        // kContactNoKind
  BadDate,       // kContactBadDate
  NoStaff,       // kContactNoStaff
  StaffLeft,     // the staff-code window was left without a code
  StudentGone,   // not found again after the record screen closed
  NoRoom,        // kContactNoRoom
};

struct ContactResult {
  ContactEnd end = ContactEnd::Recorded;
  std::string entry;
};

// The checks of OK in their order; Recorded when all pass.
ContactEnd CheckContactChoice(const ProgramState& s, const ContactChoice& choice);

// OK in record mode for the student the window opened for: the checks,
// the staff key (an unknown code goes to the staff-code window), the
// record screen closed, the student found again and read from the file,
// the entry written with the record in one write, the EVE request
// (Editors and Contributors) and the re-sort of a back-dated history.
// File errors go to the caller.
ContactResult RecordParentContact(ProgramState& s, const StudentRecord& opened, const ContactChoice& choice);

// kvt.dat's lines with setting lines 3 to 11 holding the kinds (as the
// reader reads them back); every other line as it was. A file shorter
// than eleven setting lines is filled up to the kinds.
std::vector<std::string> LinesWithContactKinds(std::vector<std::string> lines,
                                               const std::array<std::string, 9>& kinds);

// A kind's new text (position from 0) as kvt.dat keeps it; empty when
// nothing is left to keep, and for a first kind the loader would take for
// "use the default kinds" (holding "main", or beginning "xxx"), which
// would lose all nine at the next start.
std::string StorableKindText(const std::string& typed, int position);
inline constexpr const char* kFirstKindRefused =
    "The first kind may not hold \"main\" or begin with \"xxx\": KVT would read its default kinds instead.";

// ContactKinds into kvt.dat, crash-safe. False, nothing written, when
// kvt.dat's lines are damaged (shifted or garbage): the damage is said.
bool SaveContactKinds(ProgramState& s);

}  // namespace kvt
