/*
 * Connects the record screen's controls to what they do: buttons pressed by double clicks, the
 * owed boxes, the photo, the help text and the grid's notes. WireVideoCommands installs the
 * handlers, which keep references to the program state and the window, so both must outlive them.
 * Handlers that work on the record buffer first fill it through BufferScreenStudent, because the
 * buffer may hold another student. After a write, WriteShownRecord hands the buffer's student back
 * to the screen.
 */
#include "recordscreen/windows/VideoCommands.h"

#include <utility>

#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "platform/ui/Colors.h"
#include "recordscreen/Video.h"
#include "recordscreen/commands/OwedByHand.h"
#include "recordscreen/commands/PhotoSize.h"
#include "recordscreen/commands/SpecialDump.h"
#include "recordscreen/commands/VideoHelpTexts.h"
#include "recordscreen/student/ScreenStudent.h"
#include "recordscreen/windows/NotesWindowCalls.h"
#include "recordscreen/windows/frmDisplayWindow.h"
#include "recordscreen/windows/frmVideo.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The grid gives up 1200 units of height while the help window is shown.
constexpr int kGridHeightWithHelp = 3615;
constexpr int kGridHeightAlone = 4815;

frmVideo* ShownVideo(ProgramState& s) {
  return ExistingWindow<frmVideo>(s);
}

// Tells the user itself, so callers only have to stop. A window of exactly 14 days passes; 15 is
// refused.
bool RefusedOverFourteenDays(ProgramState& s) {
  if (s.core.site.DaysInWindow <= 14) return false;
  Tell(s, "This item is not available if your roll over window is greater than 14 days");
  return true;
}

}  // namespace

void QuickReport(ProgramState& s) {
  CoreState& c = s.core;
  StopTimers(s);
  // A date shift is in force while AsOfDate is not empty. Answering No keeps it, and the report
  // still opens.
  if (!c.AsOfDate.empty()) {
    const std::string question = "You are viewing date shifted data. Quorin Level and Status are calculated as if\r" +
                                 std::string("today is actually: ") + c.AsOfDate +
                                 ".\r\rWould you like to cancel the date shift at this time?";
    if (Ask(s, question, ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "KVT Date Shifted Data") ==
        ui::MsgResult::Yes) {
      // The date is cleared before ShowScreenStudent, so that the student is shown again without
      // the shift.
      c.AsOfDate.clear();
      // The report can be asked for with no record window open; then there are no colours to
      // reset.
      if (frmVideo* w = ShownVideo(s)) {
        w->status.SetBackColor(ui::kSysButtonFace);
        w->QuorinLevel.SetBackColor(ui::kSysButtonFace);
      }
      ShowScreenStudent(s);
      Tell(s, "Date shifting has been cancelled.");
    }
  }
  // The student is read only now, after the questions, so the report gets the record as the file
  // holds it at this moment.
  OpenWindow(s, s.ports.printing.printFullReport, ScreenStudentNow(s));
}

void ShowRolloverCalendarWithin14Days(ProgramState& s) {
  if (!RefusedOverFourteenDays(s)) ShowRolloverCalendar(s);
}

void ShowDemeritHistoryWithin14Days(ProgramState& s) {
  if (!RefusedOverFourteenDays(s)) OpenWindow(s, s.ports.analysis.demeritHistory, ScreenStudentNow(s));
}

namespace {

// The owed boxes never write a record of last year's view.
void WriteShownRecord(ProgramState& s) {
  if (s.recordScreen.ArchiveView) return;
  // The write moves the student file's stamps. Taking the buffer back afterwards gives the screen
  // the written record with the new stamps.
  WriteCurrentRecord(s);
  TakeBufferOnScreen(s);
}

void OwedReleased(ProgramState& s, frmVideo& w, int x, int y) {
  ui::CheckBox& box = w.chkowes;
  // A release outside the box is ignored. The buffer is filled before the consequence byte is read
  // from it, and with no student on the screen nothing is asked.
  if (!ReleasedInside(x, y, box.Width(), box.Height()) || !BufferScreenStudent(s)) return;
  StudentRecord& r = s.core.CurrentRecord;
  // The question and the new code follow from the stored byte, not from the check mark.
  const OwedSwitch change = OwedSwitchFor(r.ConsequenceByte());
  // The question is asked in last year's view too, but there even OK leads to the other branch,
  // which turns the check mark back.
  if (Ask(s, change.question, ui::MsgButtons::OKCancel, ui::MsgIcon::None, kOwedQuestionTitle) == ui::MsgResult::OK &&
      !s.recordScreen.ArchiveView) {
    r.SetConsequenceByte(change.newCode);
    WriteShownRecord(s);
  } else {
    box.SetValue(box.Value() == ui::kChecked ? ui::kUnchecked : ui::kChecked);
  }
}

void NonProgReleased(ProgramState& s, frmVideo& w, int x, int y) {
  ui::CheckBox& box = w.chkowesNonProg;
  if (!ReleasedInside(x, y, box.Width(), box.Height()) || !BufferScreenStudent(s)) return;
  StudentRecord& r = s.core.CurrentRecord;
  const bool nowChecked = box.Value() == ui::kChecked;
  // Unlike the other owed box, this one goes by the check mark as it stands at the release.
  const NonProgSwitch change = NonProgSwitchFor(nowChecked);
  if (Ask(s, change.question, ui::MsgButtons::OKCancel, ui::MsgIcon::None, kOwedQuestionTitle) == ui::MsgResult::OK &&
      !s.recordScreen.ArchiveView) {
    // Only the first mark changes; the whole string is read and set again so that the others keep
    // their values.
    std::string marks = r.LevelMarks();
    marks[0] = change.mark;
    r.SetLevelMarks(marks);
    WriteShownRecord(s);
  } else {
    box.SetValue(nowChecked ? ui::kUnchecked : ui::kChecked);
  }
}

void ResizePhoto(ProgramState& s, frmVideo& w) {
  if (w.Photo.GetPicture().Empty()) return;
  // The layout is worked out from the photo's present height, so each click carries on from the
  // size the last one left.
  const PhotoLayout l = PhotoLayoutAfterClick(w.Photo.Height(), s.core.kvt.PhotoRatio);
  w.PhotoFrame.Move(l.frameLeft, l.frameTop, l.frameWidth, l.frameHeight);
  w.Photo.SetWidth(l.photoWidth);
  w.Photo.SetHeight(l.photoHeight);
}

void HelpSwitched(frmVideo& w) {
  const bool on = w.helpCheck.Value() == ui::kChecked;
  w.grdVideoExtra.SetHeight(on ? kGridHeightWithHelp : kGridHeightAlone);
  if (on) w.txtHelpWindow.SetText("Move pointer over data item to view help");
  w.txtHelpWindow.SetVisible(on);
}

void CopySpecialDump(ProgramState& s) {
  const std::string text = WriteSpecialDump(s);
  s.host->ClearClipboard();
  s.host->SetClipboardText(text);
  Tell(s, "The data has been copied to your clipboard and is ready to be pasted in any application.");
}

// Most facts are taken as the labels show them, while the stored demerits come from the record
// buffer.
VideoHelpFacts HelpFactsOf(ProgramState& s, const frmVideo& w) {
  const CoreState& c = s.core;
  VideoHelpFacts f;
  f.phone = w.Phone.Caption();
  f.advisor = w.Advisor.Caption();
  f.roll = w.roll.Caption();
  f.quorinLevel = w.QuorinLevel.Caption();
  f.status = w.status.Caption();
  f.levelWord = s.core.LevelWord;
  f.stageOneTitle = c.site.ConsequenceTable[1][0];
  f.nonProgDays = c.site.NonProgDays;
  f.storedDemerits = c.CurrentRecord.DemeritCount();
  f.showTotalDemerits = c.kvt.ShowTotalDemerits;
  return f;
}

// A control without a help text leaves the previous text standing.
void ShowHelpOf(ProgramState& s, frmVideo& w, const std::string& control) {
  if (const auto text = VideoHelpText(HelpFactsOf(s, w), control)) w.txtHelpWindow.SetText(*text);
}

void WireHelp(ProgramState& s, frmVideo& w) {
  // The name is moved into the handler, which runs long after this function has returned; a
  // reference to it would dangle.
  const auto onMove = [&s, &w](ui::Control& c, std::string name) {
    c.OnMouseMove = [&s, &w, name = std::move(name)](int, int, int, int) { ShowHelpOf(s, w, name); };
  };
  onMove(w, "frmVideo");
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &w.Frame1, &w.cmdDone, &w.Command6, &w.Command7, &w.Command2, &w.Command5, &w.Command4, &w.Command3,
           &w.Command1, &w.grade, &w.ethnic, &w.flags, &w.StuNumber, &w.DataCollectedDate, &w.Phone, &w.Advisor,
           &w.roll, &w.QuorinLevel, &w.DayBack, &w.numDemerits, &w.status, &w.chkowes, &w.chkowesNonProg}) {
    onMove(*c, c->Name());
  }
  // These two are elements of control arrays, so their names are given without the index.
  onMove(w.cmdReports(1), "cmdReports");
  onMove(w.cmdQuickReport(0), "cmdQuickReport");
  // The grid is one control with many columns, so its help is chosen by the pointer's x and not by
  // a control name. Moving over it also counts as user activity.
  w.grdVideoExtra.OnMouseMove = [&s, &w](int, int, int x, int) {
    StampLastActivity(s);
    w.txtHelpWindow.SetText(GridHelpText(x, s.core.site.NonProgDays));
  };
}

}  // namespace

// A control outside the table gives an empty key.
std::string BiographyFieldKey(const std::string& control) {
  static const std::pair<const char*, const char*> kKeys[] = {
      {"StuNumber", "id"}, {"Advisor", "adv"}, {"roll", "roll"},   {"flags", "flag"},
      {"DataCollectedDate", "date"}, {"Phone", "phone"}, {"grade", "grade"}};
  for (const auto& [name, key] : kKeys) {
    if (control == name) return key;
  }
  return {};
}

void WireVideoCommands(ProgramState& s, frmVideo& w) {
  // The double click presses the button itself, so both ways run the same handler.
  w.kidName.OnDblClick = [&w] { w.Command5.Press(); };
  for (ui::Label* field : {&w.StuNumber, &w.Advisor, &w.roll, &w.flags, &w.DataCollectedDate, &w.Phone, &w.grade}) {
    // The key is worked out once, at wiring, and kept in the handler.
    field->OnDblClick = [&s, key = BiographyFieldKey(field->Name())] {
      // The editor is opened with only the field's key, so the buffer is set to the screen's
      // student beforehand.
      BufferScreenStudent(s);
      OpenWindow(s, s.ports.roster.editBiographic, key);
    };
  }
  w.QuorinLevel.OnDblClick = [&w] { w.Command1.Press(); };
  w.chkowes.OnMouseUp = [&s, &w](int, int, int x, int y) { OwedReleased(s, w, x, y); };
  w.chkowesNonProg.OnMouseUp = [&s, &w](int, int, int x, int y) { NonProgReleased(s, w, x, y); };
  w.Photo.OnClick = [&s, &w] { ResizePhoto(s, w); };
  w.helpCheck.OnClick = [&w] { HelpSwitched(w); };
  // A single click replaces the help text with the student's history, read afresh.
  w.txtHelpWindow.OnClick = [&s, &w] { w.txtHelpWindow.SetText(ScreenStudentNow(s).record.History()); };
  w.txtHelpWindow.OnDblClick = [&s] {
    BufferScreenStudent(s);
    CopySpecialDump(s);
  };
  w.grdVideoExtra.OnMouseUp = [&s, &w](int, int, int x, int) {
    BufferScreenStudent(s);
    RowNoteReleased(s, w, x);
  };
  // Does nothing while the notes box is checked.
  w.grdVideoExtra.OnDblClick = [&w] {
    if (w.CommentOpen.Value() != ui::kChecked) w.Command2.Press();
  };
  // Sets only mouse-move handlers, so it replaces none of those above.
  WireHelp(s, w);
}

}  // namespace kvt
