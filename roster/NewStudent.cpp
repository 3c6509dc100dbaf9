/*
 * Turns the typed boxes into a complete student record and appends it to the student file.
 * CheckNewStudent builds the record step by step and returns at the first box that fails; its
 * result is what AddNewStudent expects. AddNewStudent writes the file, then moves the count and
 * the buffer, and posts the request last, so a failure at one step leaves the later ones undone.
 */
#include "roster/NewStudent.h"

#include "core/records/StudentFile.h"
#include "core/calendar/DayCode.h"
#include "core/lookup/StaffLookup.h"
#include "core/lookup/StudentIdPath.h"
#include "core/records/RecordsTogether.h"
#include "core/services/ChangeRequests.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The result has exactly width characters: shorter text gets blanks behind it, longer text is cut.
std::string Padded(const std::string& text, std::size_t width) { return (text + std::string(width, ' ')).substr(0, width); }

}  // namespace

std::variant<std::string, BoxRefusal> StaffKeyOfBox(ProgramState& s, const std::string& box, StudentBox which) {
  std::string code = StaffBoxText(box);
  // Kept apart from code, which is handed to the lookup, so that the second search and the refusal
  // both use what was typed.
  const std::string typed = code;
  if (!StaffKeyOfCode(s.core.StaffTable, code)) StaffLookup(s, code, kStaffCodeToKey);
  // The dialog may have added it; nothing else makes an unknown code a key.
  const std::optional<std::string> key = StaffKeyOfCode(s.core.StaffTable, typed);
  if (!key) return BoxRefusal{which, "\"" + typed + "\" is not a staff code. Please enter a code from the staff list."};
  return *key;
}

std::variant<NewStudent, BoxRefusal> CheckNewStudent(ProgramState& s, const StudentBoxes& boxes) {
  const std::string name = CleanTypedName(boxes.name);
  if (const auto refusal = NameRefusal(name)) return BoxRefusal{StudentBox::Name, *refusal};

  NewStudent student;
  StudentRecord& r = student.record;
  r = NewStudentRecord();
  r.SetName(StoredNameOf(name));
  r.SetPhone(boxes.phone);

  // Both staff boxes are settled before either key is stored. The advisor's lookup starts only
  // when the roll code was accepted, so the user is not asked about a second code after a refusal.
  const auto roll = StaffKeyOfBox(s, boxes.roll, StudentBox::Roll);
  if (const auto* refusal = std::get_if<BoxRefusal>(&roll)) return *refusal;
  const auto advisor = StaffKeyOfBox(s, boxes.advisor, StudentBox::Advisor);
  if (const auto* refusal = std::get_if<BoxRefusal>(&advisor)) return *refusal;
  r.SetRollKey(std::get<std::string>(roll));
  r.SetAdvisorKey(std::get<std::string>(advisor));
  // The codes are read back from the keys for the request; a key without a code gives an empty
  // text.
  student.rollCode = StaffCodeOfKey(s.core.StaffTable, r.RollKey()).value_or("");
  student.advisorCode = StaffCodeOfKey(s.core.StaffTable, r.AdvisorKey()).value_or("");

  const std::optional<char> grade = GradeCodeOf(boxes.grade, s.core.kvt.GradeCodes);
  if (!grade) return BoxRefusal{StudentBox::Grade, GradeRefusal(s)};
  r.SetGradeCode(*grade);

  const std::optional<std::string> ethnic = EthnicCodeOf(boxes.ethnic);
  if (!ethnic) return BoxRefusal{StudentBox::Ethnic, kEthnicTooLong};
  r.SetEthnicCode(*ethnic);
  r.SetFlagRegister(FlagRegisterOf(boxes.flags));

  // The ID names the student's files; one that cannot is refused here
  // rather than by the Publisher later.
  if (!Trim(boxes.id).empty() && !StudentIdPathComponent(boxes.id)) return BoxRefusal{StudentBox::Id, kIdCrashes};
  // An ID of blanks only skips the path check above, because the ID is optional.
  r.SetStudentID(boxes.id);

  // The typed date is brought to the short form first, and the day code is made from that form,
  // not from the box.
  const std::optional<std::string> shortDate = ShortDateText(s, boxes.date);
  if (!shortDate) return BoxRefusal{StudentBox::Date, kNoValidDate};
  r.SetDataSince(DateCode(s, *shortDate));

  r.SetRestartSince("--");
  r.SetOwedStages(0);
  r.SetConsequenceByte(0);
  r.SetConsequenceMask(s.core.kvt.DefaultConsequenceMask);
  r.SetSpareCode("AA");
  r.SetLevelMarks("..4");
  // The mark follows the same test that AddNewStudent uses before posting, so a record marked 'X'
  // is one for which a request is due. Change both together.
  r.SetChangeMark(SendsNewStudents(s.core.sharing) ? 'X' : 'C');
  return student;
}

std::vector<std::string> AddRequestPayload(const NewStudent& student) {
  const StudentRecord& r = student.record;
  return {Padded(r.Name(), 28),      std::string(1, r.GradeCode()), Padded(r.Phone(), 14), Padded(r.StudentID(), 10),
          student.rollCode,          student.advisorCode,           r.FlagRegister()};
}

void AddNewStudent(ProgramState& s, const NewStudent& student) {
  CoreState& c = s.core;
  // With 120 students the record goes to 121 and the end marker to 122. The next add starts from a
  // count of 121 and overwrites that marker.
  const std::uint32_t at = c.StudentCount + 1;
  WriteRecordsTogether(s, {{false, at, student.record.Bytes()}, {false, at + 1, EndMarkerRecord().Bytes()}});
  // Raised only after the write has returned; an error thrown there leaves the count and the
  // buffer as they were.
  c.StudentCount = at;
  FillRecordBuffer(s, {at, student.record});
  if (!SendsNewStudents(c.sharing)) return;
  try {
    PostRequest(s, "ADD", c.sharing.NetUserID, AddRequestPayload(student));
  } catch (const FileError& e) {
    // The student is already on file here, so the error is told and not passed on: a caller that
    // saw it might add the same student again.
    Tell(s, "The new student could not be sent to the Publisher. " + FileErrorMessage(s, e), ui::MsgIcon::Exclamation,
         "Network Sharing");
  }
}

}  // namespace kvt
