#include "startup/backup/DailyBackUp.h"

#include <optional>
#include <vector>

#include "core/records/OpenFiles.h"
#include "data/StudentRecord.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/services/SchoolMode.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/RecordImage.h"
#include "platform/fs/TextFile.h"
#include "core/records/WeekdaySets.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kBackUpStudentFile = "maindata.dat";
constexpr const char* kBackUpExtendFile = "extend.dat";

// The student file with blank-free IDs put back first (one crash-safe
// rewrite, only when an ID changed); the copy holds its whole records.
std::string StudentFileForSet(ProgramState& s) {
  RecordFile file(s.fs, kBackUpStudentFile, StudentRecord::kLength);
  const auto whole = static_cast<std::uint32_t>(file.LengthInBytes() / StudentRecord::kLength);
  RecordImage image(file);
  std::string copy;
  copy.reserve(std::size_t{whole} * StudentRecord::kLength);
  for (std::uint32_t n = 1; n <= whole; ++n) {
    std::string bytes = image.Read(n);
    if (SqueezeStudentIdBlanks(bytes)) image.Write(n, bytes);
    copy += bytes;
  }
  image.Commit(s.fs);
  return copy;
}

std::string TextFileForSet(ProgramState& s, const std::string& name) {
  std::string bytes;
  for (const std::string& line : ReadLines(s.fs, name)) bytes += line + "\r\n";
  return bytes;
}

// Extension records are copied as they stand (a stray CR or LF inside one
// stays); only a last line without its end gains one.
std::string ExtendFileForSet(ProgramState& s, std::size_t& lines) {
  std::string bytes = ReadAll(s.fs, kBackUpExtendFile);
  lines = SplitLines(bytes).size();
  if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') bytes += "\r\n";
  return bytes;
}

// The trace is no data file: a line it does not take stops no back-up.
void BackUpTrace(ProgramState& s, bool always, const std::string& line) {
  if (always || s.startup.StartUpLogOn) TraceAlways(s, line);
}

void RemoveSetWorkFiles(ProgramState& s, const std::string& set) {
  for (const SetMember& member : WeekdaySetMembers()) {
    const std::string work = SetFileName(set, member) + kSetWorkSuffix;
    try {
      if (s.fs.FileExists(work)) s.fs.Kill(work);
    } catch (const FileError&) {
      // A work file that stays is replaced by the next back-up.
    }
  }
}

std::string MissingSetSource(ProgramState& s) {
  for (const SetMember& member : WeekdaySetMembers()) {
    if (!s.fs.FileExists(member.dataFile)) return member.dataFile;
  }
  return "";
}

void RunBackUpDiagnostic(ProgramState& s, const char* name, const PortStep& step, bool traceOpen) {
  try {
    if (traceOpen) BackUpTrace(s, true, std::string("Calling sub ") + name);
    RunStep(s, step);
    if (traceOpen && std::string(name) == "FindHostName") BackUpTrace(s, true, "Host Name:" + s.core.sharing.HostName);
    if (traceOpen) BackUpTrace(s, true, std::string("Returned from sub ") + name);
  } catch (const FileError&) {
    // The diagnostics never stop a start.
  }
}

// Steps 4 to 11: every copy under its work name, then into place, then the marker.
void MakeWeekdaySet(ProgramState& s, const std::string& set, const std::optional<std::string>& oldMarker) {
  BackUpTrace(s, false, "Executing daily backup");
  BackUpTrace(s, false, "Closing log to avoid conflict with back up routine");
  const std::vector<SetMember>& members = WeekdaySetMembers();
  auto work = [&](std::size_t k) { return SetFileName(set, members[k]) + kSetWorkSuffix; };

  ReplaceFile(s.fs, work(0), StudentFileForSet(s));
  BackUpTrace(s, true, "Maindata backed up .... log reopened");
  ReplaceFile(s.fs, work(1), TextFileForSet(s, members[1].dataFile));
  BackUpTrace(s, true, Rule(31));
  BackUpTrace(s, true, "Backing up kvt.dat");
  ReplaceFile(s.fs, work(2), TextFileForSet(s, members[2].dataFile));
  BackUpTrace(s, true, Rule(36));
  BackUpTrace(s, true, "Backing up site.dat");
  ReplaceFile(s.fs, work(3), TextFileForSet(s, members[3].dataFile));
  BackUpTrace(s, true, Rule(37));
  BackUpTrace(s, true, "Backing up extend.dat");
  std::size_t lines = 0;
  ReplaceFile(s.fs, work(4), ExtendFileForSet(s, lines));
  BackUpTrace(s, true, "File contains " + std::to_string(lines == 0 ? 0 : lines - 1) + " extensions");

  for (std::size_t k = 0; k < members.size(); ++k) MoveIntoPlace(s.fs, work(k), SetFileName(set, members[k]));
  ReplaceFile(s.fs, "pod", "");
  const DateTime now = s.clock->Now();
  const std::string marker = SetMarkerName(set, s.core.dj);
  ReplaceLines(s.fs, marker, {s.dates.ShortDate(now.date), DateFormat::MediumTime(now.hour, now.minute)});
  if (oldMarker && !NamesEqual(*oldMarker, marker)) {
    try {
      s.fs.Kill(*oldMarker);
    } catch (const FileError&) {
      // The set is whole; an old marker left sorts first and only makes
      // the next start back up once more.
    }
  }
}

void ReportFailedSet(ProgramState& s, const std::string& set, const FileError& e) {
  RemoveSetWorkFiles(s, set);
  WriteMasterLog(s, "Daily back-up " + set + " not made: " + e.what() + "; the previous set is kept");
  BackUpTrace(s, false, "Error in subDailyBackup");
  BackUpTrace(s, false, e.what());
  Tell(s,
       "KVT could not make today's back-up of your data files (the set " + set +
           "). The back-up set made the last time stays as it was, and KVT will try again at its next start.\n\n" +
           FileErrorMessage(s, e),
       ui::MsgIcon::Exclamation, "Dr. KVT");
}

}  // namespace

std::string SetMarkerName(const std::string& set, const std::string& dayCode) { return set + "." + dayCode; }

bool SqueezeStudentIdBlanks(std::string& recordBytes) {
  StudentRecord record(recordBytes);
  std::string id = record.StudentID();
  while (!id.empty() && id.back() == ' ') id.pop_back();
  if (id.empty() || id.find(' ') == std::string::npos) return false;
  std::string squeezed;
  for (char c : id) {
    if (c != ' ') squeezed += c;
  }
  record.SetStudentID(squeezed);
  recordBytes = record.Bytes();
  return true;
}

void DailyBackUp(ProgramState& s) {
  CloseDataFiles(s);
  const std::string set = WeekdaySetName(s.clock->Today());
  bool making = false, made = false;
  try {
    BackUpTrace(s, false, "DayOfbkp=" + set);
    const std::optional<std::string> marker = FindSetMarker(s.fs, set);
    const std::string missing = MissingSetSource(s);
    if (!missing.empty()) {
      // The opening that follows reports a missing data file; a set
      // without it is not made, and the previous one stays.
      BackUpTrace(s, false, "Daily backup not made: " + missing + " is missing");
      return;
    }
    if (MarkerDayCode(marker) < s.core.dj) {
      making = true;
      MakeWeekdaySet(s, set, marker);
      made = true;
    } else {
      BackUpTrace(s, false, "Daily Backup was executed earlier this day.");
    }
  } catch (const FileError& e) {
    // Before the making only the marker's look-up can fail: nothing to tell.
    if (making) {
      ReportFailedSet(s, set, e);
      return;
    }
  }
  const bool traceOpen = made || s.startup.StartUpLogOn;
  if (made) RunBackUpDiagnostic(s, "CollectSystemInfo", s.ports.startup.collectSystemInfo, true);
  RunBackUpDiagnostic(s, "FindHostName", s.ports.startup.findHostName, traceOpen);
  RunBackUpDiagnostic(s, "CollectWorkingDirList", s.ports.startup.collectWorkingDirList, traceOpen);
}

void BackUpToFloppy(ProgramState& s) {
  // The wizard reads the word: the data files are not loaded yet.
  const LentSchoolMode notLoaded(s, SchoolMode::NotYetKnown);
  OpenWindow(s, s.ports.maintenance.showBackUpWizard, BackUpWizardForm::BackUp);
}

}  // namespace kvt
