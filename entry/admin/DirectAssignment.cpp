/*
 * Carries a direct assignment from the window's choices into the student's history.
 * GiveDirectAssignment writes the phone list first, then adds the history entries inside one
 * record transaction, and only after the commit posts change requests, writes the note, queues the
 * confirmation and rereads the current record. It does not call AssignmentWarning itself, so the
 * choices have to be checked before it runs.
 */
#include "entry/admin/DirectAssignment.h"

#include "core/calendar/DayCode.h"
#include "core/records/HistoryGrowth.h"
#include "core/records/StudentFile.h"
#include "core/services/ChangeRequests.h"
#include "core/services/PortCalls.h"
#include "core/services/Text.h"
#include "core/settings/SiteRepairs.h"
#include "core/settings/StationRole.h"
#include "core/standing/SynchDates.h"
#include "entry/admin/AdminFiles.h"
#include "entry/confirmations/ConfirmationQueue.h"
#include "entry/posting/HistoryRules.h"
#include "entry/posting/Ladder.h"
#include "entry/posting/PostingFiles.h"
#include "entry/posting/StudentPosting.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "core/records/NoteFiles.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

bool IsItemNumberDigit(char ch) { return ch >= '0' && ch <= '9'; }

std::string ItemNumberText(std::size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Sets written only once the file is in place, so it stays as it was when the student has no note
// folder. Both folder paths end in a backslash, which is cut off for the folder test and MkDir.
void WriteAssignmentNote(ProgramState& s, const StudentRecord& student, const std::string& entry,
                         const std::string& text, std::optional<std::string>& written) {
  const std::optional<std::string> folder = StudentNoteFolder(s, TrimmedStudentId(student));
  if (!folder) return;
  const std::string root = NotesRoot(s);
  if (!s.fs.FolderExists(root.substr(0, root.size() - 1))) s.fs.MkDir(root.substr(0, root.size() - 1));
  if (!s.fs.FolderExists(folder->substr(0, folder->size() - 1))) s.fs.MkDir(folder->substr(0, folder->size() - 1));
  const std::string path = *folder + NoteNameOf(entry) + ".txt";
  ReplaceFile(s.fs, path, text + "\r\n");
  written = path;
}

}  // namespace

// The number shown is the code's place in kDirectItemCodes, not the row's place in the list: a
// line whose code stands at index 4 shows as "05" wherever it appears. ItemCodeOfRow depends on
// this to get the code back.
std::vector<std::string> DirectItemRows(const SiteTables& site) {
  std::vector<std::string> rows;
  for (const std::string& line : site.DirectInfractionLines) {
    if (line.empty()) continue;
    const std::size_t at = kDirectItemCodes.find(line[0]);
    if (at == std::string_view::npos) continue;
    rows.push_back(ItemNumberText(at + 1) + line.substr(1));
  }
  return rows;
}

// Reverses the numbering of DirectItemRows: "05" gives n = 5 and so the code at index 4. "00", a
// number past the last code or a row without two leading digits gives nothing.
std::optional<char> ItemCodeOfRow(std::string_view row) {
  if (row.size() < 2 || !IsItemNumberDigit(row[0]) || !IsItemNumberDigit(row[1])) return std::nullopt;
  const int n = (row[0] - '0') * 10 + (row[1] - '0');
  if (n < 1 || n > static_cast<int>(kDirectItemCodes.size())) return std::nullopt;
  return kDirectItemCodes[static_cast<std::size_t>(n - 1)];
}

// The figures for levels three and four are one more than the top of the level before: maxima of
// 10 and 20 give 11 and 21 demerits.
std::vector<std::string> DegreeCaptions(const ProgramState& s) {
  const SiteTables& site = s.core.site;
  const bool lightTwo = s.core.kvt.SpecialRequest.find('k') != std::string::npos;
  return {"Quorin Level One (no demerits)",
          s.core.LevelWord + (lightTwo ? " Two (1 demerit)" : " Two (5 demerits)"),
          "Quorin Level Three (" + std::to_string(site.LevelTwoMax + 1) + " demerits)",
          "Quorin Level Four (" + std::to_string(site.LevelThreeMax + 1) + " demerits)"};
}

// Only the first problem is reported, in the order item, consequence, staff, date. The text
// kEnterStaffCode left in the staff box counts as no staff.
std::optional<std::string> AssignmentWarning(ProgramState& s, const AssignmentChoice& choice) {
  if (choice.itemRow.empty()) return "Please highlight an item in the infraction list box";
  if (choice.consequenceRow < 0 || Trim(choice.consequenceTitle).empty())
    return "Please highlight an item in the consequence list box";
  if (choice.staffText == kEnterStaffCode || Trim(choice.staffText).empty())
    return "Please highlight an item in the staff list box or enter a staff code.";
  if (!ShortDateText(s, choice.dateText)) return "Please enter a valid date in the small box above the student and teacher image.";
  return std::nullopt;
}

// Nothing is padded here, so staffKey and dayCode must be two characters each to make eight. Staff
// "QK", item b, consequence 3, degree 2 and day "x5" give "AQKb32x5"; HistoryEntry then reads b as
// the code and "32" as the details.
std::string DirectAssignmentEntryText(std::string_view staffKey, char item, char consequence, char degree,
                                      std::string_view dayCode) {
  std::string a = "A";
  a.append(staffKey);
  a += item;
  a += consequence;
  a += degree;
  a.append(dayCode);
  return a;
}

std::string StepUpEntryText(std::string_view staffKey, int ladderValue, std::string_view dayCode) {
  std::string d = "D";
  d.append(staffKey);
  d += '$';
  // Ladder values below 4 all give step 1; from 4 on StepChar picks the character.
  d += ladderValue < 4 ? '1' : StepChar(ladderValue);
  d += 'x';
  d.append(dayCode);
  return d;
}

std::string PhoneListNameMessage() {
  return "The filename shown above is not valid.\rPlease edit the title of this consequence in the site editor \r"
         "so that it does not contain prohibited characters.";
}

// The search starts at the newest slot, so of two equal entries the newer one is found; 0 means
// none.
int HistoryRowOf(const StudentRecord& record, std::string_view entry) {
  for (std::size_t slot = 1; slot <= kHistorySlots; ++slot) {
    if (record.HistorySlot(slot).Text() == entry) return static_cast<int>(slot);
  }
  return 0;
}

void RereadAfterChange(ProgramState& s, std::string_view dayCode, std::size_t eventEntries) {
  CoreState& c = s.core;
  RunStep(s, s.ports.recordScreen.closeRecordScreen);
  // The reread comes before the day comparison, which works on CurrentRecord and must see the new
  // entries.
  if (c.CurrentRecordNo != 0) ReadCurrentRecord(s, c.CurrentRecordNo);
  const std::string below = DayBelowEvent(s, c.CurrentRecord, eventEntries);
  if (!below.empty() && std::string(dayCode) < below) SynchDates(s);
}

AssignmentResult GiveDirectAssignment(ProgramState& s, const AssignmentWork& work) {
  CoreState& c = s.core;
  StudentOnFile student = ShownStudent(s);
  AssignmentResult result;
  result.entry = DirectAssignmentEntryText(work.staffKey, work.item, work.consequence, work.degree, work.dayCode);
  // The title is tested before the record is touched, so a refused name leaves the history
  // unchanged.
  if (work.phoneList) {
    const std::optional<std::string> path = PhoneListPath(*work.phoneList);
    if (!path) {
      result.end = AssignmentEnd::PhoneListNameRefused;
      return result;
    }
    AddToPhoneList(s, *path, student.record.StudentID());
  }
  const bool editor = IsEditorStation(c.sharing);
  std::string stepUp;
  {
    RecordTransaction record(s, student);
    StudentRecord& r = record.Record();
    if (!AddHistoryEntry(s, r, HistoryEntry(result.entry))) {
      result.end = AssignmentEnd::HistoryFull;
      return result;
    }
    if (editor) r.SetChangeMark('X');
    if (work.stepUp) {
      // The step-up entry carries the code "$", so the site's infraction codes are given the
      // chance to gain it before the entry is made.
      if (PositionIn(c.site.InfractionCodes, '$') == 0) SetUpBumpOption(s);
      const int ladder = TickleStatus(r, LadderKind::Bump, c.kvt);
      // The step-up is dated c.dj, not work.dayCode, so the two entries can carry different days.
      stepUp = StepUpEntryText(work.staffKey, ladder, c.dj);
      if (!AddHistoryEntry(s, r, HistoryEntry(stepUp))) {
        // Returning here skips Commit although the assignment entry is already in r: Commit is
        // reached only when both entries found room.
        result.end = AssignmentEnd::HistoryFull;
        return result;
      }
    }
    record.Commit();
    // The steps below need the student with the new entries, so it is taken back before the
    // transaction goes out of scope.
    student = record.Student();
  }
  if (editor) {
    const std::string text = RequestStudentText(student.record);
    PostRequest(s, "EVE", c.sharing.NetUserID, result.entry + text);
    if (!stepUp.empty()) PostRequest(s, "EVE", c.sharing.NetUserID, stepUp + text);
  }
  if (work.policyNote) WriteAssignmentNote(s, student.record, result.entry, *work.policyNote, result.note);
  if (work.confirmation) {
    QueuePrintConfirmation(s, ConfirmationRequest{result.entry, work.staffCode, work.consequenceTitle,
                                                  work.dateText, work.itemText});
  }
  // The count tells how many of the newest slots belong to this event: the assignment alone, or
  // with its step-up.
  RereadAfterChange(s, work.dayCode, stepUp.empty() ? 1 : 2);
  return result;
}

}  // namespace kvt
