/*
 * Gives students in the ticked grades a fresh start entry as of one date, and on request a second
 * entry that puts them on level 1. Loading shows a box for each grade code that fits, and Continue
 * collects the ticks, asks for the date and passes each confirmed entry to GiveAll.
 */
#include "maintenance/windows/frmFreshStarts.h"

#include "core/calendar/DayCode.h"
#include "core/lookup/GradeText.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "maintenance/endofterm/HeadEntryPass.h"
#include "maintenance/endofterm/FreshStarts.h"
#include "maintenance/windows/frmRestartMarker.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

frmFreshStarts::frmFreshStarts(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("Give Students A Fresh Start");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  Move(0, 0, 5520, 6780);
  Frame1.SetCaption("Include students in grades:");
  Frame1.Move(1800, 120, 3480, 5400);
  for (int i = 0; i < kGradeBoxes; ++i) {
    ui::CheckBox& box = includeGrade.Add(i);
    box.Move(120, 240 + i * 330, 3240, 300);
    box.SetValue(ui::kChecked);
    // The boxes start ticked but hidden. WhenLoaded shows as many as there are grade codes, and
    // the order of the codes ties box to grade.
    box.SetVisible(false);
  }
  Command2.SetCaption("Continue");
  Command2.Move(1800, 5640, 1560, 420);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(3720, 5640, 1560, 420);
  ProgressBar1.Move(120, 6120, 5160, 200);
  OnLoad = [this] { WhenLoaded(); };
  Command2.OnClick = [this] { Continue(); };
  cmdCancel.OnClick = [this] { Unload(); };
}

void frmFreshStarts::WhenLoaded() {
  Move((ScreenWidth() - Width()) / 2, Top(), Width(), Height());
  const std::string& codes = s_.core.kvt.GradeCodes;
  for (std::size_t i = 0; i < codes.size() && i < kGradeBoxes; ++i) {
    includeGrade(static_cast<int>(i)).SetCaption(GradeTextOf(s_, std::string(1, codes[i])));
    includeGrade(static_cast<int>(i)).SetVisible(true);
  }
}

bool frmFreshStarts::GiveAll(const std::string& entry, const std::string& grades) {
  try {
    // The floor of 1 keeps the bar's range from being empty when there are no students.
    ProgressBar1.SetMax(static_cast<double>(std::max<std::uint32_t>(1, s_.core.StudentCount)));
    GiveGradesEntry(s_, entry, grades, [this](std::uint32_t n) { ProgressBar1.SetValue(n); });
    return true;
  } catch (const FileError& e) {
    Tell(s_, "The students were not all given the entry. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical,
         "FRESH START");
    // Students reached before the error may already have the entry. False makes Continue stop,
    // with the window still open.
    return false;
  }
}

void frmFreshStarts::Continue() {
  std::vector<bool> ticked;
  for (int i = 0; i < kGradeBoxes; ++i) ticked.push_back(includeGrade(i).Value() == ui::kChecked);
  const std::string grades = TickedGradeCodes(s_.core.kvt.GradeCodes, ticked);
  std::string answer = AskText(s_, "Use this date:", "FRESH START", s_.core.dt).value_or("");
  // A cancelled or empty answer becomes kNoDateCode, so it meets the same message as a date that
  // cannot be read.
  const std::string day = answer.empty() ? std::string(kNoDateCode) : DateCode(s_, answer);
  if (day == kNoDateCode || !MakeShortDate(s_, answer)) {
    Tell(s_, "Try again with a valid date.                     ", ui::MsgIcon::Exclamation, "Invalid Date");
    return;
  }
  {
    // The block sets how long the timers stand still: they resume on an early return as well, and
    // before publishing and unloading.
    const TimersPaused paused(s_);
    if (AskYes(s_, "GIVE ALL STUDENTS A FRESH START AS OF " + answer + "?", "FRESH START")) {
      SetCaption("Giving all students a fresh start");
      if (!GiveAll("FRESH-" + day, grades)) return;
    }
    const std::string level = AsciiUpper(s_.core.LevelWord);
    if (AskYes(s_, "WOULD YOU ALSO LIKE TO PUT ALL STUDENTS ON " + level + " 1 AS OF " + answer + "?",
               "FRESH START")) {
      SetCaption("Placing all students on " + s_.core.LevelWord + " 1");
      // The two questions are independent: No to the first still leads here. If this entry fails,
      // the fresh starts already given stay. Both prefixes are six characters long, so the day
      // code starts at the same place in either entry.
      if (!GiveAll("FORCE1" + day, grades)) return;
    }
  }
  if (IsPublisherStation(s_.core.sharing)) RunStep(s_, s_.ports.sharing.publishNow);
  Unload();
}

void ShowFreshStarts(ProgramState& s) {
  auto* window = WindowToOpen<frmFreshStarts>(s);
  if (window) window->ShowModal();
}

}  // namespace kvt
