#include "startup/repairs/RecoveryFiles.h"

#include <optional>

#include "core/records/OpenFiles.h"
#include "core/records/DamagedStudentFile.h"
#include "core/records/NameBytes.h"
#include "core/services/FileErrorMessage.h"
#include "data/StudentRecord.h"
#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "core/settings/TestBench.h"
#include "platform/fs/FileError.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/RecordImage.h"
#include "platform/fs/TextFile.h"
#include "startup/FileSteps.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kRescueStudentFile = "maindata.dat";
constexpr const char* kRescueRebuiltFile = "fixdata.dat";
constexpr const char* kRescueCopyFile = "SafeNet.bkp";

bool KeepsRescueCopy(const ProgramState& s) {
  const std::string role = RoleOf(s.core.sharing);
  return role != "sub" && role != "con" && role != "edi";
}

// A restart date without any entry, on a record that sorts before the end
// marker (byte order, as the original compares). The history's first byte
// is asked first: nearly every student has an entry.
bool RescueRestartWithoutEntries(std::string_view record) {
  return FieldView(record, StudentField::History).front() == '/' && FieldView(record, StudentField::RestartSince) != "--" &&
         FieldView(record, StudentField::Name) < kEndMarkerName;
}

bool EndsRescueRestartRepair(const StudentRecord& r) {
  const std::string name = r.Name();
  return name.rfind("zzz", 0) == 0 || static_cast<unsigned char>(name.front()) <= 32;
}

// Restart dates cleared from the top through the first deleted or blank
// record; the number of the last record cleared.
std::uint32_t ClearRescueRestartDates(RecordImage& image) {
  std::uint32_t n = 0;
  while (n < image.Count()) {
    StudentRecord r(image.Read(++n));
    r.SetRestartSince("--");
    image.Write(n, r.Bytes());
    if (EndsRescueRestartRepair(r)) break;
  }
  return n;
}

struct RescueWork {
  std::uint32_t clearedThrough = 0;  // 0: no clearing this start
  std::uint32_t leftOver = 0;    // restart dates without entries met after it
  std::optional<std::uint32_t> firstLeftOver;
};

// The copy pass; commas leave the names in the image as it goes, and the
// file it commits is the rescue copy. A record that needs nothing is never
// copied.
RescueWork RescueCopyPass(RecordImage& image) {
  RescueWork work;
  for (bool again = true; again;) {
    again = false;
    for (std::uint32_t n = 1; n <= image.Count(); ++n) {
      // Viewed again only after a write, which may move the image.
      std::string_view record = image.View(n);
      const std::string_view name = FieldView(record, StudentField::Name);
      if (HoldsAnyOf<','>(name)) {
        StudentRecord r(record);
        r.SetName(NameWithoutCommas(std::string(name)));
        image.Write(n, r.Bytes());
        record = image.View(n);
      }
      if (RescueRestartWithoutEntries(record)) {
        if (work.clearedThrough == 0) {
          work.clearedThrough = ClearRescueRestartDates(image);
          again = true;
          break;
        }
        if (work.leftOver++ == 0) work.firstLeftOver = n;
      }
    }
  }
  return work;
}

void ReportLeftOverRestartDates(ProgramState& s, const RescueWork& work, RecordImage& image) {
  const StudentRecord first(image.Read(*work.firstLeftOver));
  const std::string where = "record " + std::to_string(*work.firstLeftOver) + " (" + first.NameTrimmed() + ")";
  WriteMasterLog(s, "Restart dates without entries were cleared through record " +
                        std::to_string(work.clearedThrough) + "; " + std::to_string(work.leftOver) +
                        " more behind it were kept, the first at " + where);
  Tell(s,
       "KVT cleared the restart dates of students that have no entries, down to record " +
           std::to_string(work.clearedThrough) + " of maindata.dat. " + std::to_string(work.leftOver) +
           " student record(s) behind it still show a restart date without any entry, the first at " + where +
           ". They were kept as they are. If this message appears again, please call " + s.install.supportPhone +
           " for help.",
       ui::MsgIcon::Exclamation, "Student file check");
}

void TakeOverRebuiltStudentFile(ProgramState& s) {
  if (!s.fs.FileExists(kRescueRebuiltFile)) return;
  Trace(s, "fixdata.dat exists killing maindata and renaming");
  // One rename-over: maindata.dat is never missing on the way.
  ReplaceFile(s.fs, kRescueStudentFile, ReadAll(s.fs, kRescueRebuiltFile));
  s.fs.Kill(kRescueRebuiltFile);
}

// One read of the student file serves the check that it is whole, the
// pass and the comparison with the copy already made.
void WriteRescueCopy(ProgramState& s) {
  // The copy of a damaged file would take the place of the whole one
  // the opening is about to offer.
  const auto damaged = [&] { Trace(s, "maindata.dat is damaged: the rescue copy is kept as it was"); };
  if (!s.fs.FileExists(kRescueStudentFile)) return damaged();
  RecordFile file(s.fs, kRescueStudentFile, StudentRecord::kLength);
  const RecordFile::Sweep pass(file);
  const std::string* swept = file.SweptBytes();
  if (!StudentsBeforeEndMarker(swept ? std::string_view(*swept) : ReadAll(s.fs, kRescueStudentFile))) return damaged();
  RecordImage image(file);
  const RescueWork work = RescueCopyPass(image);
  // The student file first: a cut here leaves the old rescue copy.
  image.Commit(s.fs);
  // The sweep's copy follows the commit; a file too large for one is read again.
  const std::string* committed = file.SweptBytes();
  const std::string read = committed ? std::string() : file.ReadAllRecords();
  const std::string& rescue = committed ? *committed : read;
  // A start that changed nothing finds the copy already made.
  if (!FileHolds(s.fs, kRescueCopyFile, rescue)) ReplaceFile(s.fs, kRescueCopyFile, rescue);
  if (work.leftOver > 0) ReportLeftOverRestartDates(s, work, image);
  LogTestBenchExit(s, "PrepRecovFiles");
}

// A folder this station may not change, or a link in the student file's
// place, ends the start: nothing after would work. Any other failure (a
// full disk) leaves the old rescue copy, and the start goes on.
void TellRescueError(ProgramState& s, const FileError& e) {
  Trace(s, std::string("ERROR TRAP - PrepareRecoveryFiles/") + e.what());
  if (e.Number() == ErrPathFileAccess) {
    const std::string text = "Your rights to " + s.fs.CurDir() +
                             " are restricted. You must have the right to create, rename, delete and modify files in this folder.";
    Tell(s, text);
    EndProgram(std::string("PrepareRecoveryFiles: ") + e.what(), 1);
  }
  const std::string text = "The rescue copy SafeNet.bkp of the student file was not made. " + FileErrorMessage(s, e);
  WriteMasterLog(s, text);
  if (e.Number() == ErrLinkRefused) {
    Tell(s, text, ui::MsgIcon::Critical, "Dr. KVT");
    EndProgram(std::string("PrepareRecoveryFiles: ") + e.what(), 1);
  }
  Tell(s, text + " KVT goes on; the rescue copy made before is kept.", ui::MsgIcon::Exclamation, "Dr. KVT");
}

}  // namespace

std::string NameWithoutCommas(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c != ',') out += c;
  }
  out.resize(name.size(), ' ');
  return out;
}

void PrepareRecoveryFiles(ProgramState& s) {
  Trace(s, "<><><><><><><><><><>");
  Trace(s, "Sub - PrepareRecoveryFiles called");
  TakeOverRebuiltStudentFile(s);
  try {
    CloseDataFiles(s);
    RefuseLink(s.fs, kRescueStudentFile);
    std::uint32_t records = 0;
    if (s.fs.FileExists(kRescueStudentFile)) records = RecordFile(s.fs, kRescueStudentFile, StudentRecord::kLength).RecordCount();
    s.core.StudentCount = records;
    Trace(s, "Number of records in maindata.dat:" + Str(records));
    if (!KeepsRescueCopy(s)) {
      // A station that does not publish keeps no rescue copy, not even an old one.
      KillIfThere(s, kRescueCopyFile);
      return;
    }
    WriteRescueCopy(s);
  } catch (const FileError& e) {
    TellRescueError(s, e);
  }
}

}  // namespace kvt
