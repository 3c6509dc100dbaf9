/*
 * Decides for each student record whether it goes to the new year, goes to the export or stays
 * behind, and changes those that go. ChooseBump fixes the rules once, BumpOpenSchool gathers the
 * open file's records into one string, and BumpSchool passes them through BumpStudent and sorts
 * the results. Nothing is written to disk here: the caller gets the new file contents in a
 * BumpedSchool.
 */
#include "maintenance/endofterm/GradeBump.h"

#include <algorithm>

#include "core/records/StudentPass.h"
#include "data/StudentRecord.h"
#include "platform/fs/RecordImage.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kNoneStaffKey = "n1";

}  // namespace

char LadderCodeAfter(char code) {
  const std::size_t at = kGradeLadder.find(code);
  // A code missing from the ladder and the ladder's last code both give the last code, so the
  // index below stays in range.
  if (at == std::string_view::npos || at + 1 >= kGradeLadder.size()) return kGradeLadder.back();
  return kGradeLadder[at + 1];
}

BumpChoice ChooseBump(const std::string& gradeCodes, bool exportMode, bool modSet, const std::string& today) {
  BumpChoice c;
  c.gradeCodes = gradeCodes;
  c.modSet = modSet;
  c.exportMode = exportMode && !modSet && !gradeCodes.empty();
  c.today = today;
  // With "678" and 9 next on the ladder, export gives "6789" and leaving 9, so students in 8 move
  // to 9 and are exported. Without export leaving is 8, and those students stay behind.
  if (c.exportMode) c.gradeCodes += LadderCodeAfter(gradeCodes.back());
  if (!modSet && !c.gradeCodes.empty()) c.leaving = c.gradeCodes.back();
  return c;
}

BumpGoes BumpStudent(StudentRecord& r, const BumpChoice& c) {
  const char grade = r.GradeCode();
  // Students who stay behind return before r is changed, so the new grade and the cleared history
  // touch only those who go.
  if (r.FlagRegister().find('W') != std::string::npos || grade == c.leaving) return BumpGoes::BehindNoticed;
  const std::size_t at = c.gradeCodes.find(grade);
  if (at == std::string::npos) return BumpGoes::Behind;
  if (!c.modSet) {
    // Not the leaving grade, so a code follows it.
    r.SetGradeCode(c.gradeCodes[at + 1]);
    r.SetRollKey(kNoneStaffKey);
    r.SetAdvisorKey(kNoneStaffKey);
  }
  r.SetRestartSince("--");
  r.SetLevelMarks("..4");
  r.SetHistory("");
  r.SetDataSince(c.today);
  return c.exportMode && r.GradeCode() == c.leaving ? BumpGoes::Exported : BumpGoes::NewYear;
}

BumpedSchool BumpSchool(std::string_view students, const BumpChoice& c) {
  BumpedSchool out;
  out.newYear.reserve(students.size() + StudentRecord::kLength);
  for (std::size_t at = 0; at + StudentRecord::kLength <= students.size(); at += StudentRecord::kLength) {
    StudentRecord r(students.substr(at, StudentRecord::kLength));
    const std::string name = r.Name();
    // Whatever follows the end marker is not read. A new marker is added after the loop, even when
    // no student was carried.
    if (name.find("Zyyy") != std::string::npos || name.find("zzz") != std::string::npos) break;
    switch (BumpStudent(r, c)) {
      case BumpGoes::BehindNoticed:
        out.leftBehind.push_back(r.NameTrimmed());
        break;
      case BumpGoes::Behind:
        break;
      case BumpGoes::NewYear:
        out.newYear += r.Bytes();
        ++out.carried;
        break;
      case BumpGoes::Exported:
        out.exported += r.Bytes();
        ++out.exportedCount;
        break;
    }
  }
  out.newYear += EndMarkerRecord().Bytes();
  if (c.exportMode) out.exported += EndMarkerRecord().Bytes();
  return out;
}

BumpedSchool BumpOpenSchool(ProgramState& s, const BumpChoice& c) {
  const StudentPass pass(s);
  RecordImage students(s.core.studentFile);
  // The smaller count keeps View within the records the file holds.
  const std::uint32_t j = std::min(s.core.StudentCount, students.Count());
  std::string records;
  records.reserve(std::size_t{j} * StudentRecord::kLength);
  for (std::uint32_t n = 1; n <= j; ++n) records += students.View(n);
  return BumpSchool(records, c);
}

}  // namespace kvt
