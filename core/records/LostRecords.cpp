/*
 * Brings student records back into the student file: from the daily back-up sets when
 * exceptions.tmp lists the student as deleted, otherwise from the rescue copy. Rescue tries the
 * two in that order, and a listed student is not looked for in the rescue copy. RescueStudent and
 * CheckSafeNet run it for one student, while RecoverLostRecords goes through the keys of the whole
 * rescue copy and rescues those a lookup does not find. A restored record is appended behind the
 * last student, so the student count, the end marker and the file's order have to be kept in step.
 */
#include "core/records/LostRecords.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/records/WeekdaySets.h"
#include "core/records/DataLog.h"
#include "core/records/RecordsTogether.h"
#include "core/calendar/DayCode.h"
#include "core/settings/MergeGradeLevel.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/StudentNames.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFileOrder.h"
#include "core/records/StudentFileRebuild.h"
#include "data/StudentRecord.h"
#include "core/settings/TestBench.h"
#include "core/services/SchoolMode.h"
#include "core/services/Text.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/PassOver.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"
#include "core/services/UserTalk.h"
#include "core/lookup/StudentLookup.h"
#include "core/windows/WaitWindow.h"
#include "core/settings/StationRole.h"

namespace kvt {
namespace {


bool IsLiveStudent(const StudentRecord& r) { return !IsBlankRecordName(r.Name()) && !r.IsEndMarker(); }

// The search key: a stored name holds a blank, an ID does not. The test
// looks past trailing blanks, which a key taken from the 10-character ID
// field carries.
struct Wanted {
  bool byName = false;
  std::string text;  // trailing blanks cut
};

Wanted WantedOf(const std::string& studentName) {
  const std::string text = RTrim(studentName);
  return {text.find(' ') != std::string::npos, text};
}

bool MatchesDeleted(const StudentRecord& r, const std::string& id, const std::string& name) {
  if (!IsLiveStudent(r)) return false;
  // The ID decides alone when there is one, so a namesake with another ID is not taken. The name
  // counts only when the ID is blank, and with both blank nothing matches.
  if (!RTrim(id).empty()) return RTrim(r.StudentID()) == RTrim(id);
  return !RTrim(name).empty() && RTrim(r.Name()) == RTrim(name);
}

// The restored student where the order pass put it: the same name and ID.
std::optional<StudentOnFile> FindRestored(ProgramState& s, const StudentRecord& restored) {
  for (std::uint32_t k = 1; k <= s.core.StudentCount; ++k) {
    StudentOnFile r = ReadStudent(s, k);
    if (r.record.Name() == restored.Name() && r.record.StudentID() == restored.StudentID()) return r;
  }
  return std::nullopt;
}

// The deleted student from the first back-up set that holds it.
std::optional<StudentOnFile> RestoreFromBackUpSets(ProgramState& s, const std::string& wanted,
                                                   const std::string& dayCode, const std::string& id,
                                                   const std::string& name) {
  for (const BackUpSet& set : SetsForDeletionDay(s.fs, dayCode)) {
    const std::string path = set.File(kSetStudentFile);
    if (!s.fs.FileExists(path)) continue;
    RecordFile backUp(s.fs, path, StudentRecord::kLength);
    const std::uint32_t records = backUp.RecordCount();
    for (std::uint32_t k = 1; k <= records; ++k) {
      const StudentRecord r(backUp.Read(k));
      if (!MatchesDeleted(r, id, name)) continue;
      AppendAfterLastStudent(s, r, 'R');
      WriteDataLog(s, r.Name() + " recovered from " + path);
      // Read back before the order pass moves it: StudentCount is still its number here, and
      // FindRestored then compares with the record as it was stored.
      const StudentRecord restored = ReadStudent(s, s.core.StudentCount).record;
      // The order pass keeps the record screen's student where it moves to.
      CheckOrder(s);
      return FindRestored(s, restored);
    }
  }
  Tell(s, "The record of " + wanted + " was not found in the daily back-ups.");
  return std::nullopt;
}

struct RescueOutcome {
  bool listed = false;  // in exceptions.tmp: offered back from the back-up sets, or passed over
  std::optional<RescuedStudent> found;
};

// Step through exceptions.tmp; listed when the student is listed there.
void CheckDeletedStudents(ProgramState& s, const std::string& studentName, bool quiet, RescueOutcome& out) {
  if (!s.fs.FileExists(kExceptionsFile)) return;
  const Wanted wanted = WantedOf(studentName);
  for (const std::string& line : ReadLines(s.fs, kExceptionsFile)) {
    std::vector<std::string> fields = SplitFields(line);
    // A short line is filled up to three fields, so that the day code, ID and name can be read
    // below without a check.
    fields.resize(std::max<std::size_t>(fields.size(), 3));
    const std::string& listed = wanted.byName ? fields[2] : fields[1];
    if (RTrim(listed) != wanted.text) continue;
    // Set before anything is asked: a quiet run, a user who says no and a student found in no
    // back-up set all count as listed, which keeps Rescue from going on to the rescue copy.
    out.listed = true;
    if (quiet) return;
    WriteDataLog(s, "User searching for " + studentName + " found in exceptions.tmp");
    const std::string date = DateCode(s, fields[0]);
    if (!AskYes(s, "This record was deleted on " + date + "\r\nWould you like to recover it?", studentName)) return;
    if (auto restored = RestoreFromBackUpSets(s, studentName, fields[0], fields[1], fields[2])) {
      out.found = RescuedStudent{std::move(*restored), studentName};
    }
    return;
  }
}

bool MatchesRescued(const StudentRecord& r, const Wanted& wanted) {
  if (IsBlankRecordName(r.Name())) return false;
  // Names match in any letter case, IDs only exactly. An empty key has no blank, so it is taken as
  // an ID and matches nobody.
  if (wanted.byName) return AsciiLower(RTrim(r.Name())) == AsciiLower(wanted.text);
  return !wanted.text.empty() && RTrim(r.StudentID()) == wanted.text;
}

std::optional<RescuedStudent> SearchRescueCopy(ProgramState& s, const std::string& studentName) {
  if (!s.fs.FileExists(kRescueCopyFile)) return std::nullopt;
  const Wanted wanted = WantedOf(studentName);
  RecordFile copy(s.fs, kRescueCopyFile, StudentRecord::kLength);
  const std::uint32_t records = copy.RecordCount();
  for (std::uint32_t k = 1; k <= records; ++k) {
    const StudentRecord r(copy.Read(k));
    // A name holding this text ends the search; records behind it are not looked at.
    if (Contains(r.Name(), "zzz zzz")) return std::nullopt;
    if (!MatchesRescued(r, wanted)) continue;
    AppendAfterLastStudent(s, r, 'R');
    StudentOnFile student = ReadStudent(s, s.core.StudentCount);
    const std::string stored = student.record.Name();
    WriteDataLog(s, stored + " recovered from safeNet.bkp");
    if (InMode(s, SchoolMode::DataRecovery)) PrintInOpenWait(s, "  " + stored + " recovered");
    // The search goes on with the name as a lookup of it settles it.
    return RescuedStudent{std::move(student), WithoutFirstComma(CapitalizedName(stored))};
  }
  return std::nullopt;
}

RescueOutcome Rescue(ProgramState& s, const std::string& wanted, bool quiet) {
  RescueOutcome out;
  // The outcome is filled by reference, so listed keeps its value when a later step of the restore
  // fails. A list that cannot be read leaves it false, and the rescue copy is still searched.
  PassOver("an unreadable list of removed students lists none", [&] { CheckDeletedStudents(s, wanted, quiet, out); });
  if (out.listed) return out;
  PassOver("an unreadable rescue copy finds nobody", [&] { out.found = SearchRescueCopy(s, wanted); });
  return out;
}

// Keys of the scan: the ID, or the name when the ID is blank.
std::vector<std::string> CollectKeys(ProgramState& s) {
  std::vector<std::string> keys;
  RecordFile copy(s.fs, kRescueCopyFile, StudentRecord::kLength);
  const std::uint32_t records = copy.RecordCount();
  for (std::uint32_t k = 1; k <= records; ++k) {
    const StudentRecord r(copy.Read(k));
    if (!IsLiveStudent(r)) continue;
    const std::string name = r.NameTrimmed();
    const std::size_t blank = name.find(' ');
    // A name with a second blank gives no key: "Doe Jane" is scanned, "Doe Jane M" is not.
    if (blank != std::string::npos && name.find(' ', blank + 1) != std::string::npos) continue;
    keys.push_back(RTrim(r.StudentID()).empty() ? r.Name() : r.StudentID());
  }
  return keys;
}

// The student goes back only onto the record it was read from.
void WriteBackFoundStudent(ProgramState& s, const StudentOnFile& student) {
  if (student.recordNo == 0 || student.recordNo > s.core.StudentCount) return;
  const StudentRecord onFile = ReadStudent(s, student.recordNo).record;
  // The number alone does not show that the same student still stands there, so the record is read
  // again and both name and ID must agree; otherwise nothing is written.
  if (onFile.Name() != student.record.Name() || onFile.StudentID() != student.record.StudentID()) return;
  WriteStudent(s, student);
}

// A student found in the file has its change mark settled; one restored
// through its ID keeps the mark of a restored record.
void CheckOneKey(ProgramState& s, const std::string& key) {
  const std::string wanted = RTrim(key);
  if (wanted.empty()) return;
  StudentSearch found = LookUpStudent(s, wanted, {true, true});
  std::optional<StudentOnFile> student;
  if (found.name != kNoStudent) {
    student = std::move(found.student);
    if (student) student->record.SetChangeMark('W');
  } else if (std::optional<RescuedStudent> rescued = RescueStudent(s, key, true)) {
    // Rescued quietly: the scan asks the user nothing, and a student listed in exceptions.tmp is
    // not brought back by it.
    student = std::move(rescued->student);
  }
  if (student) WriteBackFoundStudent(s, *student);
}

}  // namespace

void AppendAfterLastStudent(ProgramState& s, StudentRecord record, char changeMark) {
  RecordFile& file = s.core.studentFile;
  // A stale count must not let the record land on a student.
  if (IsLiveStudent(StudentRecord(file.Read(s.core.StudentCount + 1)))) s.core.StudentCount = LastStudentInFile(file);
  record.SetChangeMark(changeMark);
  // With a count of 120 the student takes record 121 and the new end marker record 122.
  const std::uint32_t at = s.core.StudentCount + 1;
  // Together: a cut never leaves the student without an end marker behind it.
  WriteRecordsTogether(s, {{false, at, record.Bytes()}, {false, at + 1, EndMarkerRecord().Bytes()}});
  // Raised only after the write, so a write that throws does not leave the count pointing at a
  // student who is not there.
  s.core.StudentCount = at;
}

// Any role but these three restores, so a new role does too unless it is added here.
bool IsRestoringStation(const ProgramState& s) {
  const std::string role = RoleOf(s.core.sharing);
  return role != "edi" && role != "con" && role != "sub";
}

std::optional<RescuedStudent> RescueStudent(ProgramState& s, const std::string& wanted, bool quiet) {
  if (!IsRestoringStation(s)) return std::nullopt;
  RescueOutcome out = Rescue(s, wanted, quiet);
  if (!out.listed) LogTestBenchExit(s, "CheckSafeNet");
  // Moved by name, because returning a member of a local would otherwise copy it.
  return std::move(out.found);
}

// The form that works on the registers: StudentName is the student wanted, and "dataCheck" in
// WorkValue makes the run quiet. A student found goes into the record buffer and its name into
// StudentName. One that is only listed clears the shown student on a quiet run. WorkValue is
// cleared unless the student was listed.
void CheckSafeNet(ProgramState& s) {
  if (!IsRestoringStation(s)) return;
  Registers& r = s.core.registers;
  const bool quiet = Contains(r.WorkValue, "dataCheck");
  const RescueOutcome out = Rescue(s, r.StudentName, quiet);
  if (out.found) {
    FillRecordBuffer(s, out.found->student);
    r.StudentName = out.found->name;
  } else if (out.listed && quiet) {
    ForgetShownStudent(s);
  }
  if (out.listed) return;
  r.WorkValue.clear();
  LogTestBenchExit(s, "CheckSafeNet");
}

void RecoverLostRecords(ProgramState& s) {
  CoreState& core = s.core;
  if (!core.dataYear.IsCurrent() || !IsRestoringStation(s)) return;
  if (!s.fs.FileExists(kRescueCopyFile)) return;
  const bool shutDown = InMode(s, SchoolMode::ShutDown);
  // The lookups of the scan may change this, so it is put back afterwards; at shut-down the
  // function returns before that.
  const std::string keptLastSearched = core.LastSearchedName;
  {
    // While this mode is lent, SearchRescueCopy prints each recovered name in the wait window. The
    // optional lends it only outside shut-down and ends it with the block, before the order pass.
    std::optional<LentSchoolMode> recovering;
    if (!shutDown) recovering.emplace(s, SchoolMode::DataRecovery);
    std::vector<std::string> keys;
    PassOver("keys that cannot be read leave nothing to scan", [&] { keys = CollectKeys(s); });
    WaitWindow wait(s, shutDown ? "\r\n  Verifying Data Files" : "\r\n  Scanning Data Files",
                    std::max<std::size_t>(keys.size(), 1));
    for (std::size_t k = 0; k < keys.size(); ++k) {
      wait.Progress(k + 1);
      // Each key is passed over on its own, so one that fails does not end the scan for the rest.
      PassOver("a key that cannot be checked is checked at the next scan", [&] { CheckOneKey(s, keys[k]); });
    }
  }
  if (shutDown) return;
  core.LastSearchedName = keptLastSearched;
  // One pass for the whole scan, since SearchRescueCopy leaves each student at the end of the
  // file. At shut-down it is not run.
  CheckOrder(s);
}

}  // namespace kvt
