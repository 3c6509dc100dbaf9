#include "core/records/OpenFiles.h"

#include "core/records/StudentFile.h"
#include "core/settings/StationRole.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "core/records/DamagedStudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/records/DataLog.h"
#include "core/calendar/DayCode.h"
#include "data/ExtensionRecord.h"
#include "core/settings/LevelTitleFile.h"
#include "core/services/MasterLog.h"
#include "core/services/SchoolMode.h"
#include "core/settings/MergeGradeLevel.h"
#include "core/settings/StaffFile.h"
#include "core/records/RecordsTogether.h"
#include "core/records/StudentFolders.h"
#include "core/records/SetInPlace.h"
#include "core/settings/SharingFile.h"
#include "core/records/StudentFileOrder.h"
#include "core/records/StudentIds.h"
#include "core/records/StudentFileRebuild.h"
#include "data/StudentRecord.h"
#include "core/settings/TestBench.h"
#include "core/records/VerifyExtensions.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FolderListings.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"
#include "core/services/UserTalk.h"
#include "core/services/StartUpTrace.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"

namespace kvt {
namespace {

constexpr const char* kStudentFile = "maindata.dat";
constexpr const char* kExtendFile = "extend.dat";
constexpr const char* kRebuiltFile = "fixdata.dat";

unsigned char FirstCode(const StudentRecord& r) { return static_cast<unsigned char>(r.Bytes().front()); }

[[noreturn]] void EndAfterTestDir(ProgramState& s, const std::string& reason) {
  CloseDataFiles(s);
  OpenWindow(s, s.ports.startup.showTestDir);
  EndProgram(reason);
}

void ShowArchiveNotice(ProgramState& s) {
  if (s.core.dataYear.IsCurrent() || InMode(s, SchoolMode::SkipCheck)) return;
  RunStep(s, s.ports.startup.showArchiveNotice, s.core.dataYear);
  if (s.fs.FileExists("safenet.bkp")) s.fs.Kill("safenet.bkp");
  s.core.sharing.NetUserStatus.clear();
}

void TakeOverRebuiltFile(ProgramState& s) {
  if (!s.fs.FileExists(kRebuiltFile)) return;
  Trace(s, "fixdata.dat found");
  try {
    if (s.fs.FileExists(kStudentFile)) s.fs.Kill(kStudentFile);
    s.fs.Rename(kRebuiltFile, kStudentFile);
  } catch (const FileError& e) {
    Trace(s, std::string("--- ERROR TRAP - OpenFiles/FixedDataFileError/") + e.what());
    // fixdata.dat stays, so the next start tries again.
    const std::string text = "The rebuilt student file fixdata.dat could not take the place of maindata.dat. " +
                             FileErrorMessage(s, e);
    WriteMasterLog(s, text);
    Tell(s, text);
    EndProgram(text);
  }
}

// A rewrite on a share that refuses to rename over a file, cut short
// while its old file stood aside: that file goes back.
void PutBackCutReplaces(ProgramState& s) {
  for (const std::string& name : FinishCutReplaces(s.fs, "")) {
    WriteMasterLogDated(s, name + " was missing: the file a cut rewrite had set aside took its place");
  }
}

// A change of several records cut short is finished before any repair
// looks at either file: the journal was made for the files as they were,
// and it holds records of both, so both are open while it is played.
void FinishJournalFirst(ProgramState& s) {
  if (!s.fs.FileExists(kRecordsJournal) || !s.fs.FileExists(kStudentFile) || !s.fs.FileExists(kExtendFile)) return;
  s.core.studentFile = RecordFile(s.fs, kStudentFile, StudentRecord::kLength);
  s.core.extendFile = RecordFile(s.fs, kExtendFile, ExtensionRecord::kLength);
  FinishRecordsJournal(s);
  CloseDataFiles(s);
}

// An empty student file: the published set is copied down (twice at most)
// on a sharing station, then the roll-back is offered. True: start again.
// A file this opening made empty in place of a missing one is not left
// behind, and the user hears that it was missing.
bool HandleEmptyStudentFile(ProgramState& s, int& copies, bool madeHere) {
  if (copies < 2 && s.fs.FileExists("sharing.txt")) {
    if (DropEmptySharingFile(s, "and deleted by sub OpenFiles")) {
      EndProgram("sharing.txt was empty and deleted by sub OpenFiles");
    }
    const std::string published = ReadSharingFile(s).value_or(SharingFile{}).folder;
    CloseDataFiles(s);
    OpenWindow(s, s.ports.sharing.copyDataFiles, published, s.fs.CurDir());
    if (++copies == 1) return true;
  }
  CloseDataFiles(s);
  std::string question = "No records are found. Maindata.dat is empty! Would you like to try backed up data?";
  if (madeHere && s.fs.FileExists(kStudentFile) && s.fs.FileLen(kStudentFile) == 0) {
    s.fs.Kill(kStudentFile);
    StudentFileDamage damage;
    damage.missing = true;
    const std::string text = StudentFileDamageText(s, damage);
    WriteMasterLog(s, text);
    question = text + " Would you like to try backed up data?";
  }
  if (AskYes(s, question, "Dr. KVT")) OpenWindow(s, s.ports.maintenance.showRollBack);
  EndProgram(question);
}

// Each holds no student: written one at a time, they are safe to cut short.
void DeleteUnwrittenRecords(RecordFile& file) {
  const std::uint32_t records = file.RecordCount();
  for (std::uint32_t k = 1; k <= records; ++k) {
    StudentRecord r(file.Read(k));
    if (FirstCode(r) != 0) continue;
    r.SetName(kEndMarkerName);
    file.Write(k, r.Bytes());
  }
}

// Rebuilds only where it gains something real: a lost end marker, or a
// file that is largely blank and deleted records (those only on a station
// that may rebuild; the file works as it is).
void RebuildWhenNeeded(ProgramState& s) {
  const StudentFileCensus census = TakeCensus(s.core.studentFile);
  if (HasUnwrittenRecordsToDelete(census)) DeleteUnwrittenRecords(s.core.studentFile);
  if (!OpeningNeedsRebuild(census)) return;
  if (!census.holeBeforeStudent && !KnowsEveryStudent(s)) return;
  RepairLostEndOfFileMarker(s);
}

// Records never written at the end become end markers; a last record that
// is a student gets an end marker after it.
void SettleTail(ProgramState& s) {
  RecordFile& file = s.core.studentFile;
  const std::uint32_t last = s.core.StudentCount;
  for (std::uint32_t k = last; k >= 1; --k) {
    StudentRecord r(file.Read(k));
    if (FirstCode(r) != 0) break;
    r.SetName(kEndMarkerName);
    file.Write(k, r.Bytes());
  }
  const StudentRecord r(file.Read(last));
  if (!r.IsEndMarker()) file.Write(last + 1, EndMarkerRecord().Bytes());
}

void CheckExtensionHeader(ProgramState& s) {
  RecordFile& file = s.core.extendFile;
  s.core.ExtensionBuffer = ExtensionRecord(file.Read(1));
  if (Val(file.Read(1)) >= 1) return;
  Tell(s, "Error in extension file, attempting file repair.", ui::MsgIcon::Critical, "KVT File Error");
  if (file.RecordCount() < 2) {
    file.Write(1, ExtensionHeaderBytes(1));
    s.core.ExtensionBuffer = ExtensionRecord(file.Read(1));
    Tell(s, "File Repaired." + std::string(20, ' '), ui::MsgIcon::Critical, "KVT File Error");
    return;
  }
  const std::string text =
      "Extension file repair was NOT successfull. Please call " + s.install.supportPhone + " for assistance.";
  Tell(s, text, ui::MsgIcon::Exclamation, "KVT File Error");
  EndProgram(text);
}

void SetDataSinceToToday(ProgramState& s) {
  if (!s.fs.FileExists("setDataSince")) return;
  if (s.core.dj.empty()) TODAY(s);
  for (std::uint32_t k = 1; k <= s.core.StudentCount; ++k) {
    StudentRecord r(s.core.studentFile.Read(k));
    r.SetDataSince(s.core.dj);
    s.core.studentFile.Write(k, r.Bytes());
  }
  s.fs.Kill("setDataSince");
}

void LoadTables(ProgramState& s) {
  if (!s.fs.FileExists(kStaffFile)) EndAfterTestDir(s, "teacher.dat is missing");
  LoadStaffTable(s);
  LoadLevelTitles(s);
}

// The kept student at its number, else by its name anywhere in the file;
// a student that cannot be found leaves no record current.
void FindCurrentStudentAgain(ProgramState& s, const StudentOnFile& kept) {
  CoreState& core = s.core;
  core.CurrentRecord = kept.record;
  ForgetShownStudent(s);
  const std::string name = kept.record.Name();
  if (kept.recordNo == 0 || !(name.substr(0, 3) < "zzz")) return;
  const StudentRecord found(core.studentFile.Read(kept.recordNo));
  if (found.Name() == name) {
    FillRecordBuffer(s, {kept.recordNo, found});
    return;
  }
  AppendDataLogLine(s, std::string(25, '='));
  WriteDataLog(s, "Sharing Conflict in OpenFiles:");
  WriteDataLogContinuation(s, "Holding: " + name + " became: " + found.Name());
  if (static_cast<unsigned char>(name.front()) > '@') {
    WriteDataLogContinuation(s, "Searching for match");
    for (std::uint32_t k = 1; k <= core.StudentCount; ++k) {
      const StudentRecord r(core.studentFile.Read(k));
      if (r.Name() != name) continue;
      WriteDataLogContinuation(s, "Match found was: " + Str(kept.recordNo) + " is now: " + Str(k));
      FillRecordBuffer(s, {k, r});
      AppendDataLogLine(s, std::string(24, '='));
      return;
    }
    WriteDataLogContinuation(s, "No match was found, warning user.");
    Tell(s,
               "Unfortunately, another user on your network has altered the record you are working on. You "
               "should probably stop what you are doing now and start again.",
               ui::MsgIcon::Exclamation, "Sharing Conflict");
  } else {
    WriteDataLogContinuation(s, "Blank name bail out");
  }
  AppendDataLogLine(s, std::string(24, '='));
}

}  // namespace

void CountStudents(ProgramState& s) {
  RecordFile& file = s.core.studentFile;
  std::uint32_t k = file.RecordCount();
  while (k >= 1 && !StudentRecord(file.Read(k)).IsEndMarker()) --k;
  while (k >= 1) {
    StudentRecord r(file.Read(k));
    if (FirstCode(r) < 32) {
      r.SetName(kEndMarkerName);
      file.Write(k, r.Bytes());
    } else if (!r.IsEndMarker()) {
      break;
    }
    --k;
  }
  s.core.StudentCount = k;
}

void CloseDataFiles(ProgramState& s) {
  s.core.studentFile.Close();
  s.core.extendFile.Close();
}

void OpenFiles(ProgramState& s) {
  CoreState& core = s.core;
  StopTimers(s);
  // Each opening sees every folder as it is now, whatever changed unseen.
  ForgetFolderListings();
  if (s.fs.FileExists("bump.tmp")) s.fs.Kill("bump.tmp");
  // The record screen's student before the reopening, to find again after it.
  const StudentOnFile kept = ShownStudent(s);

  int copies = 0;
  bool madeHere = false;  // the student file was missing and the opening made it
  while (true) {
    ShowArchiveNotice(s);
    CloseDataFiles(s);
    Trace(s, "OpenFiles had closed all files");
    Trace(s, "Log restarted");
    for (const char* name : {kStudentFile, kExtendFile, kRecordsJournal}) RefuseLink(s.fs, name);
    TakeOverRebuiltFile(s);
    PutBackCutReplaces(s);
    FinishSetMoves(s.fs, "");
    FinishJournalFirst(s);
    FinishStudentFolderRenames(s);
    if (!s.fs.FileExists(kStudentFile)) {
      Trace(s, "no maindata.dat OpenFiles is calling frmNewYear");
      OpenWindow(s, s.ports.startup.showNewYear);
      Trace(s, "returning to OpenFiles from frmNewYear");
    }
    // A sharing station without its file takes the published set below.
    if (s.fs.FileExists(kStudentFile) || !s.fs.FileExists("sharing.txt")) HandleStudentFileDamage(s);
    if (s.fs.FileExists(kMergeGradeFile)) MergeGradeLevel(s);
    if (!s.fs.FileExists(kStudentFile)) madeHere = true;
    core.studentFile = RecordFile(s.fs, kStudentFile, StudentRecord::kLength);
    if (!s.fs.FileExists(kExtendFile)) {
      Trace(s, "no extend.dat OpenFiles is calling frmTestDir");
      CloseDataFiles(s);
      OpenWindow(s, s.ports.startup.showTestDir);
      Trace(s, "returned from frmTestDir ... program will end");
      EndProgram("extend.dat is missing");
    }
    core.StudentCount = core.studentFile.RecordCount();
    if (core.StudentCount != 0 || !HandleEmptyStudentFile(s, copies, madeHere)) break;
  }

  // The checks below read every record of both files; a file reopened
  // on the way is read afresh.
  const RecordFile::Sweep students(core.studentFile);
  const RecordFile::Sweep extensions(core.extendFile);
  RebuildWhenNeeded(s);
  SettleTail(s);
  core.extendFile = RecordFile(s.fs, kExtendFile, ExtensionRecord::kLength);
  CheckExtensionHeader(s);
  Trace(s, "OpenFiles is calling VerifyExtensions");
  VerifyExtensions(s);
  Trace(s, "returned to OpenFiles from sub VerifyExtensions");
  CountStudents(s);
  SetDataSinceToToday(s);
  LoadTables(s);
  if (!InMode(s, SchoolMode::SkipCheck)) {
    Trace(s, "OpenFiles is calling sub CheckOrder");
    CheckOrder(s);
    Trace(s, "Returned to OpenFiles from sub CheckOrder");
  }
  KeepStudentIds(core.studentFile);  // from the sweep's copy
  FindCurrentStudentAgain(s, kept);
  StartNetworking(s);
  LogTestBenchExit(s, "OpenFiles");
}

}  // namespace kvt
