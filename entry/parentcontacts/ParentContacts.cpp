/*
 * Turns the contact window's choice into one history entry, and writes the nine contact kinds into
 * their lines of kvt.dat. RecordParentContact runs the checks, settles the staff key, closes the
 * record screen and reads the student again, and only then opens the transaction that adds the
 * entry. The event request and the re-sort follow the commit, so they work on the student as
 * written. SaveContactKinds takes the kinds from the program state, where the window has already
 * changed them.
 */
#include "entry/parentcontacts/ParentContacts.h"

#include <optional>

#include "core/calendar/DayCode.h"
#include "core/standing/SynchDates.h"
#include "core/lookup/StaffLookup.h"
#include "core/records/HistoryGrowth.h"
#include "core/records/StudentFile.h"
#include "data/StudentRecord.h"
#include "core/services/PortCalls.h"
#include "core/settings/KvtFileDamage.h"
#include "core/settings/SettingsFile.h"
#include "core/settings/SettingsLine.h"
#include "entry/lines/NextLine.h"
#include "entry/posting/HistoryRules.h"
#include "entry/posting/StudentPosting.h"
#include "entry/served/EventRequest.h"
#include "core/lookup/OpenedStudent.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kContactStaffRowsEnd = 275;
constexpr std::size_t kFirstContactKindLine = 3;

bool IsStaffBoxChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

std::vector<std::string> ContactStaffCodes(const StaffRows& rows) {
  std::vector<std::string> codes;
  // Row numbers start at 1 while the vector starts at 0, and the bound is exclusive, so row 274 is
  // the last one listed.
  for (std::size_t row = 1; row < kContactStaffRowsEnd && row <= rows.size(); ++row) {
    const std::string& code = rows[row - 1].code;
    if (code == "zzzz") break;
    codes.push_back(code);
  }
  return codes;
}

StaffBoxText CheckStaffBox(const std::string& text) {
  const std::string placeholder = kStaffPlaceholder;
  // Text typed behind the placeholder is dropped with a beep; the placeholder alone comes back
  // without one.
  if (text.starts_with(placeholder)) return {placeholder, text.size() != placeholder.size()};
  std::string lower = AsciiLower(text);
  std::size_t keep = 0;
  while (keep < lower.size() && IsStaffBoxChar(lower[keep])) ++keep;
  // "Ab-c" becomes "ab" with a beep: everything from the first refused character goes, not just
  // that character.
  const bool cut = keep < lower.size();
  lower.resize(keep);
  return {lower, cut};
}

// The kind takes a single character, so it must lie between 1 and 9.
std::string ContactEntryText(const std::string& staffKey, int kind, const std::string& dayCode) {
  return std::string(
      HistoryEntry::Make(EntryKind::ContactEntry, staffKey, static_cast<char>('0' + kind), "..", dayCode).Text());
}

ContactEnd CheckContactChoice(const ProgramState& s, const ContactChoice& choice) {
  if (choice.position < 0 || choice.position > 8) return ContactEnd::NoKind;
  if (!EntryDateValid(s, choice.date)) return ContactEnd::BadDate;
  const std::string staff = Trim(choice.staff);
  if (staff.empty() || choice.staff == kStaffPlaceholder) return ContactEnd::NoStaff;
  return ContactEnd::Recorded;
}

ContactResult RecordParentContact(ProgramState& s, const StudentRecord& opened, const ContactChoice& choice) {
  ContactResult result;
  result.end = CheckContactChoice(s, choice);
  if (result.end != ContactEnd::Recorded) return result;
  // A date can pass the check above and still have no short form; it then ends as BadDate too.
  const std::optional<std::string> shortDate = ShortDateText(s, choice.date);
  if (!shortDate) {
    result.end = ContactEnd::BadDate;
    return result;
  }
  const std::string day = DateCode(s, *shortDate);
  // Only the first four characters count, so "Smith" is looked up as "smit".
  const std::string code = AsciiLower(Trim(choice.staff).substr(0, 4));
  std::optional<std::string> key = StaffKeyOfCode(s.core.StaffTable, code);
  if (!key) key = OpenWindowOr(s, s.ports.entry.showWrongTeach, std::optional<std::string>(), code);
  if (!key) {
    result.end = ContactEnd::StaffLeft;
    return result;
  }
  // Close may put the file into name order and, on the Publisher, apply
  // waiting requests to this very student: the record is read afresh.
  RunStep(s, s.ports.recordScreen.closeRecordScreen);
  if (!ReadStudentAgain(s, opened)) {
    result.end = ContactEnd::StudentGone;
    return result;
  }
  // List positions start at 0 and kind digits at 1: position 2 is written as "3".
  const HistoryEntry entry(ContactEntryText(*key, choice.position + 1, day));
  StudentOnFile student;
  {
    RecordTransaction record(s, ShownStudent(s));
    if (!AddHistoryEntry(s, record.Record(), entry)) {
      result.end = ContactEnd::NoRoom;
      // Returning here skips Commit, and the request and re-sort below are not reached.
      return result;
    }
    // This has to come before Commit so that the mark is written together with the entry.
    MarkSentChange(s, record.Record());
    record.Commit();
    student = record.Student();
  }
  result.entry = entry.Text();
  PostEventRequest(s, student.record, entry);
  // The new entry is the one skipped, so this is the day of the entry just beneath it. Day codes
  // compare as text; an equal day needs no re-sort.
  const std::string below = DayBelowEvent(s, student.record, 1);
  if (!below.empty() && day < below) SynchDates(s, student);
  return result;
}

std::vector<std::string> LinesWithContactKinds(std::vector<std::string> lines,
                                               const std::array<std::string, 9>& kinds) {
  for (std::size_t k = 0; k < kinds.size(); ++k) SetSettingLine(lines, kFirstContactKindLine + k, kinds[k]);
  return lines;
}

std::string StorableKindText(const std::string& typed, int position) {
  const std::string safe = SafeSettingValue(typed, "xxx");
  // "xxx" doubles as the fallback for text that cannot be stored, so it counts as a real answer
  // only when the user typed exactly that.
  if (safe == "xxx" && Trim(typed) != "xxx") return "";
  if (position == 0 && (Contains(safe, "main") || safe.starts_with("xxx"))) return "";
  return safe;
}

bool SaveContactKinds(ProgramState& s) {
  const std::vector<std::string> lines = s.fs.FileExists("kvt.dat") ? ReadLines(s.fs, "kvt.dat")
                                                                     : std::vector<std::string>{};
  const KvtDamage damage = FindKvtDamage(lines);
  // In a file with shifted lines, numbers 3 to 11 may belong to other settings, which writing the
  // kinds would overwrite.
  if (damage.kind == KvtDamageKind::Shifted || damage.kind == KvtDamageKind::Garbage) {
    ReportKvtDamage(s, damage);
    return false;
  }
  ReplaceLines(s.fs, "kvt.dat", LinesWithContactKinds(lines, s.core.kvt.ContactKinds), ".tmp");
  return true;
}

}  // namespace kvt
