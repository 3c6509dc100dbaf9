/*
 * Packs seven stage checkboxes into one byte, tests single stages in it, supplies the help text
 * and stores the byte in a student's record. The record number a caller kept is only the first
 * place to try: the record there must match the opened student, or the student is searched for
 * again. The file is written first and the record buffer follows, so the two agree after a
 * successful write.
 */
#include "roster/ConsequenceMask.h"

#include "core/records/StudentFile.h"
#include "core/lookup/FindStudentAgain.h"
#include "core/records/RecordsTogether.h"
#include "data/StudentRecord.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The ID of b decides whenever it has one. Only when that ID is blank are the names compared, and
// then a may carry an ID and still match.
bool SameStudent(const StudentRecord& a, const StudentRecord& b) {
  const std::string id = Trim(b.StudentID());
  if (!id.empty()) return Trim(a.StudentID()) == id;
  return a.Name() == b.Name();
}

}  // namespace

// Stages 1 and 3 checked give 2 + 8 = 10, all seven give 254. Element 0 of the array is ignored.
std::uint8_t MaskOfStages(const std::array<bool, 8>& checked) {
  unsigned mask = 0;
  for (int stage = 1; stage <= 7; ++stage)
    if (checked[static_cast<std::size_t>(stage)]) mask |= 1u << stage;
  return static_cast<std::uint8_t>(mask);
}

// For mask 10 and stage 3 the shift leaves 1, so the stage is on; stage 2 leaves 2, whose lowest
// bit is 0. The stage must not be negative.
bool StageInMask(std::uint8_t mask, int stage) { return ((mask >> stage) & 1) != 0; }

std::string MaskHelpText() {
  return std::string(
             "The consequence mask determines which stages of consequence this student will be assigned as he/she "
             "receives infractions.") +
         " You may need to turn one or more stages off for some students who either can not or should not" +
         " be assigned to one of your regular stages. Uncheck a box here and click 'Set Mask'" +
         " to set this student's mask." + "\r\r" +
         "If you want to change the mask for every student, Click the 'Consequences' tab in the" +
         " site editor and make a stage inactive, save the change. Then make it active again and save the change. "
         "You will" +
         " be given the option to set that pattern for all students.";
}

std::uint32_t WriteConsequenceMask(ProgramState& s, std::uint32_t keptNo, const StudentRecord& opened,
                                   std::uint8_t mask) {
  CoreState& c = s.core;
  std::uint32_t at = keptNo;
  StudentRecord r;
  // A number of 0 or beyond the count is not read; the range tests in the next condition then
  // decide before the blank r is compared.
  if (at != 0 && at <= c.StudentCount) r = StudentRecord(c.studentFile.Read(at));
  if (at == 0 || at > c.StudentCount || !SameStudent(r, opened)) {
    at = FindStudentAgain(s, opened);
    if (at == 0) return 0;
    r = StudentRecord(c.studentFile.Read(at));
  }
  // The mask goes into the record just read, not into opened, so other fields changed on file
  // since the dialog opened are kept.
  r.SetConsequenceMask(mask);
  r.SetChangeMark('C');
  WriteRecordsTogether(s, {{false, at, r.Bytes()}});
  // Only these two fields are set in the buffer, so its other contents stay as they are.
  if (ShownStudent(s).recordNo == at) {
    c.CurrentRecord.SetConsequenceMask(mask);
    c.CurrentRecord.SetChangeMark('C');
  }
  return at;
}

}  // namespace kvt
