/*
 * Puts a restart marker on one student or on the students of the ticked grades, and removes
 * markers by grade. The caption decides which mode applies, through OneStudent. lines_ holds the
 * raw lines of the marker file while the list box shows them formatted, so a picked row is traced
 * back to its raw line by number. A new marker is written to the file before it goes to students.
 * The timers are paused from load to unload.
 */
#include "maintenance/windows/frmRestartMarker.h"

#include "core/calendar/DayCode.h"
#include "core/lookup/GradeText.h"
#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "maintenance/endofterm/HeadEntryPass.h"
#include "maintenance/endofterm/RestartMarkers.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kExplanation =
    "Rather than zeroing out student records when you want to start everyone fresh at"
    " the change of the quarter or semester, this routine will do the same and"
    " keep all the previous entries in the student record where you can view"
    " and print them when needed.\r\n\r\nThis is done by setting a restart Marker in student records.";

}  // namespace

frmRestartMarker::frmRestartMarker(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Layout();
  OnLoad = [this] { WhenLoaded(); };
  // The pause taken in WhenLoaded is released at unload, so closing by Cancel or after a
  // successful marker ends it alike.
  OnUnload = [this](int&) {
    paused_.reset();
    s_.core.WebTimerWasOn = true;
  };
  OnActivate = [this] {
    // WhenLoaded sets this button from the marker list alone, while the window still has its
    // whole-school caption, so one-student mode is enforced again on activation.
    if (OneStudent()) cmdRemoveMarkers.SetEnabled(false);
  };
  CurrentMarkers.OnClick = [this] {
    const int at = CurrentMarkers.ListIndex();
    if (at < 0) return;
    const std::string line = CurrentMarkers.List(at);
    // The first four characters, the three-character number and one more, are dropped; the date
    // then runs to the first blank and the text starts six places after that blank. With an
    // eight-character date the blank is at 8 and the text at 14 of the rest. Shorter lines give an
    // empty text, as substr would throw for a start past the end.
    const std::string rest = line.size() > 4 ? line.substr(4) : "";
    const std::size_t blank = rest.find(' ');
    RestartDate.SetText(rest.substr(0, blank));
    RestartText.SetText(blank == std::string::npos || blank + 6 > rest.size() ? "" : rest.substr(blank + 6));
  };
  cmdDateUp.OnClick = [this] { StepDate(1); };
  cmdDateDown.OnClick = [this] { StepDate(-1); };
  cmdNewMarker.OnClick = [this] { SetNewMarker(); };
  cmdRemoveMarkers.OnClick = [this] { RemoveMarkers(); };
  cmdCancel.OnClick = [this] { Unload(); };
}

void frmRestartMarker::Layout() {
  SetCaption(kRestartWindowCaption);
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  Move(0, 0, 8640, 6360);
  Frame1.SetCaption("Select Grade Levels:");
  Frame1.Move(120, 120, 2280, 5640);
  for (int i = 1; i <= kGradeBoxes; ++i) {
    ui::CheckBox& box = chkBatch.Add(i);
    box.Move(120, 240 + (i - 1) * 350, 2040, 315);
    box.SetVisible(false);
  }
  Text.SetWordWrap(true);
  Text.Move(2520, 120, 6000, 1800);
  cmdDateDown.SetCaption("<---");
  cmdDateDown.Move(2520, 2040, 720, 375);
  RestartDate.Move(3300, 2040, 1440, 375);
  cmdDateUp.SetCaption("--->");
  cmdDateUp.Move(4800, 2040, 720, 375);
  RestartText.Move(5640, 2040, 2880, 375);
  Frame2.SetCaption("Current Restart Markers");
  Frame2.Move(2520, 2520, 6000, 2280);
  CurrentMarkers.SetSorted(true);
  CurrentMarkers.SetFontName("Courier New");
  CurrentMarkers.SetFontSize(8.25);
  CurrentMarkers.Move(120, 240, 5760, 1920);
  ProgressBar.Move(2520, 4920, 6000, 255);
  cmdNewMarker.SetCaption("Set New Marker");
  cmdNewMarker.SetDefault(true);
  cmdNewMarker.Move(2520, 5340, 1920, 420);
  cmdRemoveMarkers.SetCaption("Remove All Markers");
  cmdRemoveMarkers.Move(4560, 5340, 1920, 420);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(6600, 5340, 1920, 420);
}

// A caption that does not begin with "Semester" means one-student mode. Rewording
// kRestartWindowCaption at its start would therefore switch the whole-school window over as well.
bool frmRestartMarker::OneStudent() const { return !Caption().starts_with("Semester"); }

void frmRestartMarker::WhenLoaded() {
  CentreOnScreen();
  paused_.emplace(s_);
  const std::string& codes = s_.core.kvt.GradeCodes;
  for (int i = 1; i <= kGradeBoxes; ++i) {
    // Box i stands for grade code i - 1. With six codes, boxes 1 to 6 are shown ticked, and 7 to
    // 15 are hidden and unticked so that they add no grade.
    const bool used = static_cast<std::size_t>(i) <= codes.size();
    chkBatch(i).SetVisible(used);
    chkBatch(i).SetValue(used ? ui::kChecked : ui::kUnchecked);
    if (used) chkBatch(i).SetCaption(GradeTextOf(s_, std::string(1, codes[static_cast<std::size_t>(i - 1)])));
  }
  RestartDate.SetText(s_.core.dt);
  RestartText.SetText("Restart Marker");
  ListMarkers();
  cmdRemoveMarkers.SetEnabled(!lines_.empty());
  Text.SetCaption(kExplanation);
}

// The boxes count from 1 but the vector from 0, so ticked[0] lines up with the first character of
// GradeCodes.
std::string frmRestartMarker::TickedGrades() {
  std::vector<bool> ticked;
  for (int i = 1; i <= kGradeBoxes; ++i) ticked.push_back(chkBatch(i).Value() == ui::kChecked);
  return MarkerGrades(s_.core.kvt.GradeCodes, ticked, s_.install.multiTrackSchool);
}

void frmRestartMarker::StepDate(int days) {
  const std::string code = DateCode(s_, RestartDate.Text());
  // Stepping goes through the day number, so month ends need no care here; a date that cannot be
  // read stays as typed.
  if (code != kNoDateCode) RestartDate.SetText(DateCode(s_, DayCodeOf(DayNumber(code) + days)));
  // A stepped date no longer belongs to the picked marker; with the selection cleared,
  // SetNewMarker makes a new one instead of using the old again.
  CurrentMarkers.SetListIndex(-1);
}

void frmRestartMarker::SetNewMarker() {
  const std::string day = DateCode(s_, RestartDate.Text());
  if (day == kNoDateCode) {
    Tell(s_, "Try again with a valid date.", ui::MsgIcon::Exclamation, "Invalid Date");
    return;
  }
  std::string entry;
  try {
    const int picked = CurrentMarkers.ListIndex();
    if (picked >= 0) {
      // The list box is sorted, so its row number is no index into lines_; the three-character
      // marker number links the two. If two lines share a number, the later one wins.
      const std::string number = CurrentMarkers.List(picked).substr(0, 3);
      for (const std::string& line : lines_)
        if (line.starts_with(number)) entry = MarkerEntry(line);
    }
    if (entry.empty()) {
      const std::optional<std::string> number = NextMarkerNumber(lines_);
      if (!number) {
        Tell(s_, "Every restart marker number is taken: remove the markers first.", ui::MsgIcon::Exclamation);
        return;
      }
      // The new line is added to a copy, and lines_ takes it over after the file is written. A
      // FileError from the write thus leaves lines_ and the list as they were.
      std::vector<std::string> lines = lines_;
      lines.push_back(MarkerLine(*number, day, RestartText.Text()));
      ReplaceLines(s_.fs, kRestartFile, lines);
      lines_ = lines;
      entry = MarkerEntry(lines_.back());
      CurrentMarkers.AddItem(MarkerDisplayLine(s_, lines_.back()));
      cmdRemoveMarkers.SetEnabled(!OneStudent());
    }
    if (OneStudent()) {
      // On refusal the window stays open, and the record screen is not reopened.
      if (!PutMarkerOnStudent(s_, ShownStudent(s_), entry)) return;
      RunStep(s_, s_.ports.entry.closeDirectAssign);
      OpenWindow(s_, s_.ports.recordScreen.video, ShownStudent(s_));
    } else {
      const std::string grades = TickedGrades();
      if (grades.empty()) {
        host().Beep();
        return;
      }
      // A maximum of at least 1 gives the bar a range even when there are no students.
      ProgressBar.SetMax(static_cast<double>(std::max<std::uint32_t>(1, s_.core.StudentCount)));
      PutMarkerInGrades(s_, entry, grades, [this](std::uint32_t n) { ProgressBar.SetValue(n); });
      ProgressBar.SetValue(0);
      if (IsPublisherStation(s_.core.sharing)) RunStep(s_, s_.ports.sharing.publishNow);
      if (AskYes(s_, "We recommend that you also clear infractions slips. Would you like to do that at this time?",
                 "restart Markers"))
        OpenWindow(s_, s_.ports.printing.clearDetentionSlips);
    }
  } catch (const FileError& e) {
    Tell(s_, "The restart marker was not set. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, "restart Markers");
    return;
  }
  // Reached when the marker has been placed; the failure paths above return early and keep the
  // window open.
  Unload();
}

// Ends with the window still open. After a FileError the bar is cleared and the list read again
// too, so it shows what the file holds now, not what it held before the attempt.
void frmRestartMarker::RemoveMarkers() {
  const std::string grades = TickedGrades();
  if (grades.empty()) {
    host().Beep();
    return;
  }
  try {
    ProgressBar.SetMax(static_cast<double>(std::max<std::uint32_t>(1, s_.core.StudentCount)));
    RemoveMarkersInGrades(s_, grades, [this](std::uint32_t n) { ProgressBar.SetValue(n); });
    if (IsPublisherStation(s_.core.sharing)) {
      RunStep(s_, s_.ports.sharing.publishNow);
    }
  } catch (const FileError& e) {
    Tell(s_, "The restart markers were not all removed. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical,
         "restart Markers");
  }
  ProgressBar.SetValue(0);
  ListMarkers();
}

void frmRestartMarker::ListMarkers() {
  lines_ = ReadMarkerLines(s_);
  CurrentMarkers.Clear();
  for (const std::string& line : lines_) CurrentMarkers.AddItem(MarkerDisplayLine(s_, line));
}

void ShowRestartMarker(ProgramState& s) {
  auto* window = WindowToOpen<frmRestartMarker>(s);
  if (window) window->Show();
}

void ShowRestartMarkerFor(ProgramState& s, const std::string& caption) {
  auto* window = WindowToOpen<frmRestartMarker>(s);
  if (!window) return;
  // Show comes first because loading may enable the remove button; disabling it earlier would be
  // undone by WhenLoaded.
  window->Show();
  window->SetCaption(caption);
  window->cmdRemoveMarkers.SetEnabled(false);
}

}  // namespace kvt
