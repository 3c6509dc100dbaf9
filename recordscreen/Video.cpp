#include "recordscreen/Video.h"

#include <optional>

#include "core/settings/FullNetworking.h"
#include "core/calendar/DayCode.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/HistoryGrowth.h"
#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/Text.h"
#include "core/services/TimerControl.h"
#include "core/settings/TestBench.h"
#include "core/standing/Level.h"
#include "core/standing/LevelProjection.h"
#include "core/standing/Standing.h"
#include "core/services/UserTalk.h"
#include "core/services/PortCalls.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "core/records/RecordUpdate.h"
#include "core/standing/PointsStanding.h"
#include "core/records/VideoLabels.h"
#include "core/records/HistoryRow.h"
#include "core/records/NoteFiles.h"
#include "recordscreen/student/ScreenStudent.h"
#include "recordscreen/windows/frmVideo.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Last year's record may be on the screen: its number means nothing in
// this year's files, so the buffer is read-only for the whole call.
class ReadOnlyWhileArchiveView {
 public:
  explicit ReadOnlyWhileArchiveView(ProgramState& s) : core_(s.core), before_(s.core.RecordBufferReadOnly) {
    if (s.recordScreen.ArchiveView) core_.RecordBufferReadOnly = true;
  }
  ~ReadOnlyWhileArchiveView() { core_.RecordBufferReadOnly = before_; }
  ReadOnlyWhileArchiveView(const ReadOnlyWhileArchiveView&) = delete;
  ReadOnlyWhileArchiveView& operator=(const ReadOnlyWhileArchiveView&) = delete;

 private:
  CoreState& core_;
  bool before_;
};

// The record screen's own writes (the standing brought up to date with the
// level marks, the notice's mark, the ethnic code's label): a failed one is
// told once, and the screen goes on with the record as the disk holds it.
class ScreenWrites {
 public:
  explicit ScreenWrites(ProgramState& s) : s_(s) {}
  // False when the step failed and the record was read again.
  template <typename Step>
  bool Run(Step step) {
    try {
      step();
      return true;
    } catch (const FileError& e) {
      AsOnDisk(e);
      return false;
    }
  }

 private:
  void AsOnDisk(const FileError& e) {
    CoreState& c = s_.core;
    if (!told_) {
      Tell(s_,
           "The record of " + SwappedNameOrder(c.CurrentRecord.Name()) +
               " could not be brought up to date; it is shown as it is on file. " + FileErrorMessage(s_, e),
           ui::MsgIcon::Critical);
      told_ = true;
    }
    try {
      ReadCurrentRecord(s_, c.CurrentRecordNo);
    } catch (const FileError&) {
      // Told above: a disk that fails a write may fail the read too, and
      // the screen then shows the record as it was read when found.
    }
  }

  ProgramState& s_;
  bool told_ = false;
};

void ShowUnprocessedNotice(ProgramState& s) {
  CoreState& c = s.core;
  if (c.CurrentRecord.ChangeMark() != 'E') return;
  // The found student's own name: a lookup by ID leaves the register as typed.
  Tell(s, "Entries that you have entered for " + SwappedNameOrder(c.CurrentRecord.Name()) +
              " may not yet been processed by the publisher.",
             ui::MsgIcon::Exclamation, "Please Note:");
  c.CurrentRecord.SetChangeMark('X');
  WriteCurrentRecord(s);
}

void ShowStatus(ProgramState& s, frmVideo& w) {
  const StudentRecord& r = s.core.CurrentRecord;
  w.status.SetCaption(StatusLabel(s, r));
  if (IsWithdrawnOrOffTrack(r)) return;
  if ((r.ConsequenceByte() & 1) != 0 && HighestConsequence(r) != 0) {
    w.chkowes.SetVisible(true);
    w.chkowes.SetValue(ui::kChecked);
  }
  if (HoldsChar(r.LevelMarks(), '\\')) {
    w.chkowesNonProg.SetVisible(true);
    w.chkowesNonProg.SetValue(ui::kChecked);
  }
}

// The standing's change and the level's stored in one write. A failed one
// leaves the record as on file: its status and level are shown from that,
// the buffer left as the file holds it.
void TakeLevelAndStore(ProgramState& s, frmVideo& w, StandingThenLevel& pass, ScreenWrites& writes) {
  const bool stored = writes.Run([&] {
    SetCurrentLevel(s, pass.Level());
    if (pass.WriteDue()) WriteCurrentRecordWhenChanged(s);
  });
  if (stored) return;
  ShowStatus(s, w);
  writes.Run([&] {
    StudentRecord asOnFile = s.core.CurrentRecord;
    SetCurrentLevel(s, LevelOf(s, asOnFile));
  });
}

void ShowEthnic(ProgramState& s, frmVideo& w) {
  StudentRecord& r = s.core.CurrentRecord;
  const std::string stored = r.EthnicCode();
  const std::string shown = EthnicLabel(stored);
  w.ethnic.SetCaption(shown);
  if (!shown.empty() && shown != stored) {
    r.SetEthnicCode(shown);
    WriteCurrentRecord(s);
  }
}

void ShowDaysBack(ProgramState& s, frmVideo& w) {
  CoreState& c = s.core;
  if (c.LevelTitleText.find("One") != std::string::npos) return;
  ProjectLevelDates(s);
  w.DaysBack.SetVisible(true);
  w.DaysBack.Clear();
  w.DaysBack.SetText("Day Back on Level 1: " + c.BackOnLevelDate1);
  if (Val(c.BackOnLevelDate2) > 0) w.DaysBack.AddItem("Day Back on Level 2: " + c.BackOnLevelDate2);
  if (Val(c.BackOnLevelDate3) > 0) w.DaysBack.AddItem("Day Back on Level 3: " + c.BackOnLevelDate3);
}

void OpenAlertIfWaiting(ProgramState& s) {
  if (!AlertWaits(s, s.core.CurrentRecord.StudentID())) return;
  OpenWindow(s, s.recordScreen.seams.showSharedAlert);
}

void ShowPointsOrTotal(ProgramState& s, frmVideo& w) {
  if (PointsStandingOn(s)) {
    w.numDemerits.SetCaption(PointsLabel(s.core.CurrentDemerits));
  } else if (s.core.kvt.ShowTotalDemerits) {
    w.numDemerits.SetCaption(w.numDemerits.Caption() + " [" + std::to_string(s.recordScreen.TotalDemerits) + "]");
  }
}

// Video's routines work on the record buffer; what they wrote is the
// screen's student afterwards, however the call ends.
class ScreenTakesBuffer {
 public:
  explicit ScreenTakesBuffer(ProgramState& s) : s_(s) {
    const StudentOnFile shown = ScreenStudentNow(s);
    FillRecordBuffer(s, shown);
  }
  ~ScreenTakesBuffer() { TakeBufferOnScreen(s_); }
  ScreenTakesBuffer(const ScreenTakesBuffer&) = delete;
  ScreenTakesBuffer& operator=(const ScreenTakesBuffer&) = delete;

 private:
  ProgramState& s_;
};

}  // namespace

void ShowScreenStudent(ProgramState& s) {
  const ScreenTakesBuffer lent(s);
  CoreState& c = s.core;
  StudentRecord& r = c.CurrentRecord;
  if (AsciiLower(r.NameTrimmed()) == kEndMarkerName) return;
  frmVideo* shown = WindowIfShown<frmVideo>(s);
  if (!shown) return;
  const ReadOnlyWhileArchiveView guard(s);
  const bool archiveView = s.recordScreen.ArchiveView;
  ScreenWrites writes(s);
  // Room made ahead of the next entry; a write that fails is told, and the
  // record screen opens all the same (the room is made again when an entry
  // needs it).
  if (!HoldsChar(r.HistoryView(), '/')) writes.Run([&] { ExtendHistory(s); });
  frmVideo& w = *shown;
  w.CentreOnScreen();
  writes.Run([&] { ShowUnprocessedNotice(s); });
  w.Show();
  if (!w.Loaded() || c.CurrentRecordNo == 0) return;
  w.kidName.SetForeColor(NameColour(r.ChangeMark()));
  // Stored with the level below: on a locked student the level undoes
  // part of what the standing changes.
  std::optional<StandingThenLevel> standing;
  if (!archiveView) writes.Run([&] { standing.emplace(s, r); });
  w.recordNum.SetCaption("Record Number:" + std::to_string(c.CurrentRecordNo));
  w.Phone.SetCaption(r.Phone());
  w.Frame1.SetCaption(!c.dataYear.IsCurrent() ? DataYearLabel(c.dataYear) : c.dt);
  if (s.recordScreen.ArchiveExists) w.cmdViewArchive.SetVisible(true);
  w.DataCollectedDate.SetCaption("Data Collected Since:" + DateCode(s, r.DataSince()));
  w.roll.SetCaption(StaffTextOfKey(s, r.RollKey()));
  w.Advisor.SetCaption(StaffTextOfKey(s, r.AdvisorKey()));
  const std::string shownName = SwappedNameOrder(r.Name());
  w.kidName.SetCaption(shownName);
  w.SetCaption(shownName + " - " + SchoolNameShown(s));
  w.MarkDateShift();
  if (r.ChangeMark() == 'R') w.recordNum.SetCaption("Recovered Record " + std::to_string(c.CurrentRecordNo));
  if (const auto grade = GradeLabel(s, r.GradeCode())) w.grade.SetCaption(*grade);
  ShowStatus(s, w);
  if (standing) {
    TakeLevelAndStore(s, w, *standing, writes);
  } else {
    // The level's values are set before its write: they stand on a failure.
    writes.Run([&] { ComputeLevel(s); });
  }
  w.numDemerits.SetCaption(DemeritsLabel(c.CurrentDemerits));
  w.flags.SetCaption(r.FlagRegister());
  writes.Run([&] { ShowEthnic(s, w); });
  w.StuNumber.SetCaption(r.StudentID());
  ShowDaysBack(s, w);
  w.QuorinLevel.SetCaption(c.LevelTitleText);
  if (HoldsChar(r.FlagRegister(), '+')) {
    w.numDemerits.SetCaption("");
    w.DayBack.SetVisible(false);
    w.QuorinLevel.SetCaption("Locked on QX4");
  }
  if (!w.ShowHistory()) return;
  if (!c.dataYear.IsCurrent()) {
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{&w.DayBack, &w.QuorinLevel, &w.numDemerits,
                                                                   &w.status, &w.chkowesNonProg, &w.chkowes}) {
      hidden->SetVisible(false);
    }
  }
  LogTestBenchExit(s, "Video");
  OpenAlertIfWaiting(s);
  ShowPointsOrTotal(s, w);
}

void Video(ProgramState& s) {
  TakeBufferOnScreen(s);
  ShowScreenStudent(s);
}

void VideoStudent(ProgramState& s, const StudentOnFile& student) {
  TakeScreenStudent(s, student);
  ShowScreenStudent(s);
}

void ShowHistory(ProgramState& s) {
  ui::Form* w = ExistingWindow(s, frmVideo::kName);
  if (w && w->Loaded() && w->Visible()) dynamic_cast<frmVideo&>(*w).ShowHistory();
}

void AskForStudentAndVideo(ProgramState& s) {
  CoreState& c = s.core;
  std::string title = "View Student Record";
  AskForStudent(s, title);
  if (c.registers.AskAnswer == kNoStudent || c.registers.AskAnswer == "done" || c.registers.StudentName == kNoStudent) return;
  TODAY(s);
  StampLastActivity(s);
  Video(s);
  StampLastActivity(s);
}

}  // namespace kvt
