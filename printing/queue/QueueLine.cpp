/*
 * Builds the text of queue lines from a staff code, a letter, a grade column and a record tag. For
 * staff "abcd" and record 25, a first-stage detention line is "abcdax1025", a back-on-level-One
 * line "abcdzx1025" and a confirmation line for 'b' "abcdb$x1025".
 */
#include "printing/queue/QueueLine.h"

#include "core/lookup/StaffLookup.h"
#include "data/StudentRecord.h"
#include "core/services/Text.h"
#include "core/standing/Standing.h"
#include "platform/ui/PropertyNames.h"

namespace kvt {

char StageLetter(std::uint8_t consequenceByte) {
  const int stage = HighestConsequence(consequenceByte);
  // Both are needed for a letter: the owed bit and a stage. Stage 3 with the bit set gives 'c';
  // without the bit it gives "@".
  if ((consequenceByte & kOwedBit) == 0 || stage == 0) return '@';
  return static_cast<char>('a' + stage - 1);
}

int StageBoxOf(char stageLetter) { return stageLetter == '@' ? 1 : stageLetter - 'a' + 1; }

char GradeColumn(char gradeCode, bool sortByGrade) {
  if (!sortByGrade) return 'x';
  // As '0', kindergarten sorts ahead of grade '1'; the letter would sort after the digits.
  return gradeCode == 'K' ? '0' : gradeCode;
}

// The added 1000 gives four digits up to record 8999; record 9000 becomes "10000".
std::string RecordTag(std::uint32_t recordNo) { return std::to_string(recordNo + 1000); }

std::string QueueStaffCode(const StaffRows& staff, const std::string& key) {
  const std::string lower = ui::LowerAscii(key);
  if (const auto code = StaffCodeOfKey(staff, lower)) return *code;
  return "!" + lower + "!";
}

bool OwesSlip(const StudentRecord& r) {
  return HoldsChar(r.LevelMarks(), '\\') || (r.ConsequenceByte() & kOwedBit) != 0;
}

std::string DetentionLine(const std::string& staffCode, std::uint8_t consequenceByte, char gradeColumn,
                          std::uint32_t recordNo, bool keepAtSign) {
  char letter = StageLetter(consequenceByte);
  // Unless "@" is to be kept, such a slip is queued like one of the first stage.
  if (letter == '@' && !keepAtSign) letter = 'a';
  return staffCode + letter + gradeColumn + RecordTag(recordNo);
}

std::string BackOnLevelOneLine(const std::string& staffCode, std::uint32_t recordNo) {
  return staffCode + "zx" + RecordTag(recordNo);
}

std::string ConfirmationQueueLine(const std::string& staffCode, char consequence, char gradeColumn,
                                  std::uint32_t recordNo) {
  // The "$" pushes the grade column and the tag one place further right than in the other two
  // kinds of line.
  return staffCode + consequence + "$" + gradeColumn + RecordTag(recordNo);
}

}  // namespace kvt
