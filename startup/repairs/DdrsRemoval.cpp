/*
 * Takes the students named in the DDRS lines of Log.dat out of the student records and leaves the
 * result in fixdata.dat. WeGotDDRS drives it: the log lines give the names, one record per name is
 * turned into an end marker in memory, and compaction then drops those records. The ddrs.dat
 * marker is removed only after fixdata.dat is written, and the program then ends.
 */
#include "startup/repairs/DdrsRemoval.h"

#include "core/records/OpenFiles.h"
#include "core/records/StudentFileRebuild.h"
#include "data/StudentRecord.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "core/windows/WaitWindow.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/TextFile.h"
#include "core/settings/SharedFolderCheck.h"
#include "core/settings/SharingFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kDdrsMarker = "ddrs.dat";
constexpr const char* kDdrsStudentFile = "maindata.dat";
constexpr const char* kDdrsCompacted = "fixdata.dat";
constexpr std::size_t kDdrsNameWidth = 28;

std::vector<std::string> DdrsLogLines(ProgramState& s) {
  std::vector<std::string> found;
  if (!s.fs.FileExists("Log.dat")) return found;
  for (const std::string& line : ReadLines(s.fs, "Log.dat")) {
    if (line.find("DDRS") != std::string::npos) found.push_back(line);
  }
  return found;
}

std::vector<std::string> StudentRecordsOf(ProgramState& s) {
  std::vector<std::string> records;
  RecordFile file(s.fs, kDdrsStudentFile, StudentRecord::kLength);
  const std::string bytes = file.ReadAllRecords();
  for (std::size_t at = 0; at < bytes.size(); at += StudentRecord::kLength) {
    records.push_back(bytes.substr(at, StudentRecord::kLength));
  }
  return records;
}

// The first record of that name becomes a deleted one.
void DeleteFirstDdrsNamed(std::vector<std::string>& records, const std::string& name) {
  for (std::string& bytes : records) {
    StudentRecord r(bytes);
    // Compared at full width, trailing blanks included, since the name cut from the log keeps all
    // its 28 characters.
    if (r.Name() != name) continue;
    r.SetName(kEndMarkerName);
    bytes = r.Bytes();
    // One record for each log line. The record no longer bears the name, so a second line with the
    // same name deletes the next record that does.
    return;
  }
}

// DDRS is off for today on every station of the shared folder.
void SwitchDdrsOffForToday(ProgramState& s) {
  if (!s.fs.FileExists("sharing.txt")) return;
  std::string shared = ReadSharingFile(s).value_or(SharingFile{}).folder;
  s.core.sharing.SharedPath = shared;
  if (const SharedFolderFault fault = SharedFolderFaultFor(s, shared, s.fs.CurDir()); fault != SharedFolderFault::None) {
    Trace(s, "ddrs.off not written: the shared folder in sharing.txt " + SharedFolderFaultText(fault));
    return;
  }
  if (shared.back() != '\\') shared += '\\';
  ReplaceLines(s.fs, shared + "ddrs.off", {s.dates.ShortDate(s.clock->Today())});
}

}  // namespace

std::optional<std::string> RecoveredStudentName(const std::string& logLine) {
  const std::size_t at = logLine.find("recovered");
  // With "recovered" at position 40 the name is characters 12 to 39; at position 27 or less there
  // is no room for 28 characters before it.
  if (at == std::string::npos || at < kDdrsNameWidth) return std::nullopt;
  return logLine.substr(at - kDdrsNameWidth, kDdrsNameWidth);
}

std::string CompactedStudentRecords(const std::vector<std::string>& records) {
  std::string out;
  for (const std::string& bytes : records) {
    const StudentRecord r(bytes);
    // Deleted records carry the end marker's name and fall out here together with the file's old
    // end marker, which is why a new one is added after the loop.
    if (IsBlankRecordName(r.Name()) || r.IsEndMarker()) continue;
    out += r.Bytes();
  }
  return out + EndMarkerRecord().Bytes();
}

void WeGotDDRS(ProgramState& s) {
  CloseDataFiles(s);
  Trace(s, "ddrs.dat exits .... log reopend after full close");
  const std::vector<std::string> lines = DdrsLogLines(s);
  // The marker file now holds the lines being worked on. It is written even when none were found,
  // so it is still there to be killed at the end.
  ReplaceLines(s.fs, kDdrsMarker, lines);

  std::vector<std::string> records = StudentRecordsOf(s);
  s.core.StudentCount = static_cast<std::uint32_t>(records.size());
  {
    WaitWindow wait(s, "Removing Last Year's Students", lines.size());
    std::size_t done = 0;
    for (const std::string& line : lines) {
      wait.Progress(++done);
      if (const auto name = RecoveredStudentName(line)) DeleteFirstDdrsNamed(records, *name);
    }
  }
  std::string compacted;
  {
    WaitWindow wait(s, "Searching for records with blank names.", records.size() + 1);
    compacted = CompactedStudentRecords(records);
    wait.Progress(records.size() + 1);
  }
  // Taken over by the next start; maindata.dat stays as it was till then.
  ReplaceFile(s.fs, kDdrsCompacted, compacted);
  SwitchDdrsOffForToday(s);
  s.fs.Kill(kDdrsMarker);

  // The end marker added by the compaction is not counted as kept. If 10 records compact to 8,
  // then 7 are kept and 3 left out, and those 3 include blank records and the old end marker.
  const std::size_t kept = compacted.size() / StudentRecord::kLength - 1;
  const std::size_t leftOut = records.size() - kept;
  Tell(s, "Last year's students have been removed. " + std::to_string(leftOut) + " names found. Please relaunch KVT");
  EndProgram("last year's students removed", 0);
}

}  // namespace kvt
