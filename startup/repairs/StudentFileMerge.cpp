/*
 * Adds the students of an incoming file to the station's student file, in steps that can be taken
 * up again after a cut. MergeNewData sets NewData.dat aside as maindata.merge; MergeMaindata
 * builds maindata.merged from it and maindata.dat, then writes that result over the student file.
 * The files on disk carry the state: a maindata.merged already there is installed as it is, not
 * built again. That keeps a repeated start from adding the same students twice.
 */
#include "startup/repairs/StudentFileMerge.h"

#include "core/lookup/StaffLookup.h"
#include "core/records/OpenFiles.h"
#include "core/records/StudentFileRebuild.h"
#include "data/StudentRecord.h"
#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "core/windows/WaitWindow.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/TextFile.h"
#include "startup/FileSteps.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kMergeIncoming = "NewData.dat";
constexpr const char* kMergeTaken = "maindata.merge";
constexpr const char* kMergeResult = "maindata.merged";
constexpr const char* kMergeStaff = "newteacher.dat";
constexpr const char* kMergeStudentFile = "maindata.dat";

std::vector<std::string> SplitMergeRecords(const std::string& bytes) {
  std::vector<std::string> records;
  for (std::size_t at = 0; at < bytes.size(); at += StudentRecord::kLength) {
    std::string record = bytes.substr(at, StudentRecord::kLength);
    // A short last record is filled with zero bytes to full length, so that records joined on
    // behind it still start on a record boundary.
    record.resize(StudentRecord::kLength, '\0');
    records.push_back(std::move(record));
  }
  return records;
}

bool IsLiveMergeRecord(const StudentRecord& r) { return !IsBlankRecordName(r.Name()) && !r.IsEndMarker(); }

// Counts through the last live record, with blank ones before it included: live, blank, live, end
// marker gives 3. With no live record it gives 0.
std::size_t MergeStudentsUpToLast(const std::vector<std::string>& records) {
  std::size_t upTo = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    if (IsLiveMergeRecord(StudentRecord(records[k]))) upTo = k + 1;
  }
  return upTo;
}

bool ConvertOneMergeKey(std::string& key, const std::vector<std::string>& incomingStaff, const StaffRows& staff) {
  for (const std::string& line : incomingStaff) {
    // The first two characters of a staff line are the key and the rest is the code. For key "07"
    // the line "07ABC" leads to a search for "ABC" in our own staff table, and the key found there
    // replaces "07".
    if (line.size() < 2 || line.compare(0, 2, key) != 0) continue;
    const std::optional<std::string> ours = StaffKeyOfCode(staff, line.substr(2));
    // The first line with the key decides. If its code is unknown here, the key stays as it came
    // and the caller counts it as unmatched.
    if (!ours) return false;
    key = *ours;
    return true;
  }
  return false;
}

RecordFile& OpenMergeStudentFile(ProgramState& s) {
  // The program's shared student file object is used, so the file read for the build is the same
  // one whose contents are replaced afterwards.
  RecordFile& file = s.core.studentFile;
  if (!file.IsOpen()) file = RecordFile(s.fs, kMergeStudentFile, StudentRecord::kLength);
  return file;
}

// The merged file, once: a copy already there is the one a cut-short
// start built from the same files.
void BuildMergedFile(ProgramState& s, WaitWindow& wait) {
  if (s.fs.FileExists(kMergeResult)) {
    Trace(s, "maindata.merged is there from a merge cut short: installing it");
    return;
  }
  std::vector<std::string> incoming = SplitMergeRecords(ReadAll(s.fs, kMergeTaken));
  int unmatched = 0;
  if (s.fs.FileExists(kMergeStaff)) {
    // Without newteacher.dat the incoming keys cannot be translated and go in unchanged.
    unmatched = ConvertStaffKeys(incoming, ReadLines(s.fs, kMergeStaff), s.core.StaffTable);
  }
  const std::vector<std::string> school = SplitMergeRecords(OpenMergeStudentFile(s).ReadAllRecords());
  wait.Caption(std::to_string(incoming.size() + school.size()));
  ReplaceFile(s.fs, kMergeResult, MergedStudentRecords(incoming, school));
  WriteMasterLog(s, "NewData.dat merged: " + std::to_string(MergeStudentsUpToLast(incoming)) + " records added to " +
                        std::to_string(school.size()) + (unmatched > 0 ? "; staff keys kept unmatched: " +
                                                                             std::to_string(unmatched) : ""));
}

}  // namespace

int ConvertStaffKeys(std::vector<std::string>& incoming, const std::vector<std::string>& incomingStaff,
                     const StaffRows& staff) {
  int unmatched = 0;
  const std::size_t upTo = MergeStudentsUpToLast(incoming);
  for (std::size_t k = 0; k < upTo; ++k) {
    StudentRecord r(incoming[k]);
    std::string roll = r.RollKey(), advisor = r.AdvisorKey();
    // The two keys are counted apart, so a student with neither matched adds 2.
    if (!ConvertOneMergeKey(roll, incomingStaff, staff)) ++unmatched;
    if (!ConvertOneMergeKey(advisor, incomingStaff, staff)) ++unmatched;
    r.SetRollKey(roll);
    r.SetAdvisorKey(advisor);
    incoming[k] = r.Bytes();
  }
  return unmatched;
}

std::string MergedStudentRecords(const std::vector<std::string>& incoming, const std::vector<std::string>& school) {
  const std::size_t upTo = MergeStudentsUpToLast(incoming);
  std::string out;
  // Incoming students go first, then the school's whole file, then what followed the last live
  // incoming record. With 5 incoming records, the third being the last live one, and 10 of the
  // school's, the order is 3, 10, 2.
  for (std::size_t k = 0; k < upTo; ++k) out += incoming[k];
  for (const std::string& record : school) out += record;
  for (std::size_t k = upTo; k < incoming.size(); ++k) out += incoming[k];
  return out;
}

void MergeNewData(ProgramState& s) {
  CloseDataFiles(s);
  // An unfinished merge keeps its input; renaming over it would lose those students. NewData.dat
  // stays under its own name.
  if (s.fs.FileExists(kMergeTaken)) {
    const std::string text = "NewData.dat waits for the next start: the merge of an earlier student file is not finished yet";
    Trace(s, text);
    WriteMasterLog(s, text);
    return;
  }
  // Has to go before the rename: BuildMergedFile would otherwise install this older result in
  // place of the new merge.
  KillIfThere(s, kMergeResult);  // a finished merge's copy
  s.fs.Rename(kMergeIncoming, kMergeTaken);
}

void MergeMaindata(ProgramState& s) {
  {
    WaitWindow wait(s, "Please Wait while we Merge your Data Bases", 1);
    BuildMergedFile(s, wait);
    OpenMergeStudentFile(s).ReplaceContents(s.fs, ReadAll(s.fs, kMergeResult));
    wait.Progress(1);
  }
  // Only now: with maindata.merge gone the merge is not taken up again.
  KillIfThere(s, kMergeStaff);
  // maindata.merge goes before maindata.merged. The other way round, a cut between the two would
  // make the next start build again from a student file that already holds the incoming students.
  s.fs.Kill(kMergeTaken);
  s.fs.Kill(kMergeResult);
  // The file was replaced: reopened, its students in order and j counted
  // for this run, not only from the next start on.
  OpenFiles(s);
}

}  // namespace kvt
