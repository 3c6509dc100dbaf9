#include "core/records/LostRecords.h"

#include <algorithm>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records/WeekdaySets.h"
#include "core/records/DataLog.h"
#include "core/records/RecordsTogether.h"
#include "core/calendar/DayCode.h"
#include "core/settings/MergeGradeLevel.h"
#include "core/lookup/NameForms.h"
#include "core/records/StudentFileOrder.h"
#include "core/records/StudentFileRebuild.h"
#include "data/StudentRecord.h"
#include "core/settings/TestBench.h"
#include "core/services/SchoolMode.h"
#include "core/services/Text.h"
#include "platform/fs/FieldInput.h"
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
  if (!RTrim(id).empty()) return RTrim(r.StudentID()) == RTrim(id);
  return !RTrim(name).empty() && RTrim(r.Name()) == RTrim(name);
}

// The deleted student from the first back-up set that holds it.
void RestoreFromBackUpSets(ProgramState& s, const std::string& dayCode, const std::string& id,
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
      // CheckOrder keeps the current student current where it moves to.
      s.core.CurrentRecord = StudentRecord(s.core.studentFile.Read(s.core.StudentCount));
      s.core.CurrentRecordNo = s.core.StudentCount;
      CheckOrder(s);
      return;
    }
  }
  Tell(s, "The record of " + s.core.registers.StudentName + " was not found in the daily back-ups.");
}

// Step through exceptions.tmp; true when the student is listed there.
bool CheckDeletedStudents(ProgramState& s) {
  if (!s.fs.FileExists(kExceptionsFile)) return false;
  const Wanted wanted = WantedOf(s.core.registers.StudentName);
  for (const std::string& line : ReadLines(s.fs, kExceptionsFile)) {
    std::vector<std::string> fields = SplitFields(line);
    fields.resize(std::max<std::size_t>(fields.size(), 3));
    const std::string& listed = wanted.byName ? fields[2] : fields[1];
    if (RTrim(listed) != wanted.text) continue;
    if (Contains(s.core.registers.WorkValue, "dataCheck")) {
      s.core.CurrentRecordNo = 0;
      return true;
    }
    WriteDataLog(s, "User searching for " + s.core.registers.StudentName + " found in exceptions.tmp");
    const std::string date = DateCode(s, fields[0]);
    if (!AskYes(s, "This record was deleted on " + date + "\r\nWould you like to recover it?",
                  s.core.registers.StudentName)) {
      return true;
    }
    RestoreFromBackUpSets(s, fields[0], fields[1], fields[2]);
    return true;
  }
  return false;
}

bool MatchesRescued(const StudentRecord& r, const Wanted& wanted) {
  if (IsBlankRecordName(r.Name())) return false;
  if (wanted.byName) return AsciiLower(RTrim(r.Name())) == AsciiLower(wanted.text);
  return !wanted.text.empty() && RTrim(r.StudentID()) == wanted.text;
}

void SearchRescueCopy(ProgramState& s) {
  if (!s.fs.FileExists(kRescueCopyFile)) return;
  const Wanted wanted = WantedOf(s.core.registers.StudentName);
  RecordFile copy(s.fs, kRescueCopyFile, StudentRecord::kLength);
  const std::uint32_t records = copy.RecordCount();
  for (std::uint32_t k = 1; k <= records; ++k) {
    const StudentRecord r(copy.Read(k));
    if (Contains(r.Name(), "zzz zzz")) return;
    if (!MatchesRescued(r, wanted)) continue;
    AppendAfterLastStudent(s, r, 'R');
    s.core.CurrentRecord = StudentRecord(s.core.studentFile.Read(s.core.StudentCount));
    s.core.CurrentRecordNo = s.core.StudentCount;
    s.core.registers.StudentName = s.core.CurrentRecord.Name();
    WriteDataLog(s, s.core.registers.StudentName + " recovered from safeNet.bkp");
    if (InMode(s, SchoolMode::DataRecovery)) PrintInOpenWait(s, "  " + s.core.registers.StudentName + " recovered");
    // The lookup makes it current as every found student is; the record
    // is already current without it.
    FindStudent(s);
    SwapNameOrder(s, s.core.registers.StudentName);
    return;
  }
}

template <typename Step>
void PassingOverFileErrors(Step step) {
  try {
    step();
  } catch (const FileError&) {
  } catch (const std::filesystem::filesystem_error&) {
  }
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
    if (blank != std::string::npos && name.find(' ', blank + 1) != std::string::npos) continue;
    keys.push_back(RTrim(r.StudentID()).empty() ? r.Name() : r.StudentID());
  }
  return keys;
}

// The buffer goes back only onto the student it was read from.
void WriteBackFoundStudent(ProgramState& s) {
  CoreState& core = s.core;
  if (core.CurrentRecordNo == 0 || core.CurrentRecordNo > core.StudentCount) return;
  const StudentRecord onFile(core.studentFile.Read(core.CurrentRecordNo));
  if (onFile.Name() != core.CurrentRecord.Name() || onFile.StudentID() != core.CurrentRecord.StudentID()) return;
  core.studentFile.Write(core.CurrentRecordNo, core.CurrentRecord.Bytes());
}

void CheckOneKey(ProgramState& s, const std::string& key) {
  CoreState& core = s.core;
  core.registers.WorkValue = "dataCheck";
  core.registers.StudentName = RTrim(key);
  if (core.registers.StudentName.empty()) return;
  FindStudent(s);
  if (core.registers.StudentName != "xxx") {
    core.CurrentRecord.SetChangeMark('W');
  } else {
    core.registers.StudentName = key;
    CheckSafeNet(s);
  }
  WriteBackFoundStudent(s);
}

}  // namespace

void AppendAfterLastStudent(ProgramState& s, StudentRecord record, char changeMark) {
  RecordFile& file = s.core.studentFile;
  // A stale count must not let the record land on a student.
  if (IsLiveStudent(StudentRecord(file.Read(s.core.StudentCount + 1)))) s.core.StudentCount = LastStudentInFile(file);
  record.SetChangeMark(changeMark);
  const std::uint32_t at = s.core.StudentCount + 1;
  // Together: a cut never leaves the student without an end marker behind it.
  WriteRecordsTogether(s, {{false, at, record.Bytes()}, {false, at + 1, EndMarkerRecord().Bytes()}});
  s.core.StudentCount = at;
}

bool IsRestoringStation(const ProgramState& s) {
  const std::string role = RoleOf(s.core.sharing);
  return role != "edi" && role != "con" && role != "sub";
}

void CheckSafeNet(ProgramState& s) {
  if (!IsRestoringStation(s)) return;
  bool listed = false;
  PassingOverFileErrors([&] { listed = CheckDeletedStudents(s); });
  if (listed) return;
  PassingOverFileErrors([&] { SearchRescueCopy(s); });
  s.core.registers.WorkValue.clear();
  LogTestBenchExit(s, "CheckSafeNet");
}

void RecoverLostRecords(ProgramState& s) {
  CoreState& core = s.core;
  if (!core.dataYear.IsCurrent() || !IsRestoringStation(s)) return;
  if (!s.fs.FileExists(kRescueCopyFile)) return;
  const bool shutDown = InMode(s, SchoolMode::ShutDown);
  const std::string keptLastSearched = core.LastSearchedName;
  {
    std::optional<LentSchoolMode> recovering;
    if (!shutDown) recovering.emplace(s, SchoolMode::DataRecovery);
    std::vector<std::string> keys;
    PassingOverFileErrors([&] { keys = CollectKeys(s); });
    WaitWindow wait(s, shutDown ? "\r\n  Verifying Data Files" : "\r\n  Scanning Data Files",
                    std::max<std::size_t>(keys.size(), 1));
    for (std::size_t k = 0; k < keys.size(); ++k) {
      wait.Progress(k + 1);
      PassingOverFileErrors([&] { CheckOneKey(s, keys[k]); });
    }
    core.CurrentRecordNo = 0;
    core.registers.WorkValue.clear();
  }
  if (shutDown) return;
  core.LastSearchedName = keptLastSearched;
  CheckOrder(s);
  core.CurrentRecordNo = 0;
}

}  // namespace kvt
