/*
 * Rolls the data files or the program back to an earlier copy, undoes a data roll back, or makes
 * today's set anew. Clicking an option copies its caption to the main button, and RollBack works
 * from that caption, so its wording is data as well as display. After a data roll back, an undo or
 * a new set the window unloads; unless it was modal, the files are then reopened or the window is
 * shown afresh. It also supplies the set list for the lost record search.
 */
#include "maintenance/windows/frmRollBack.h"

#include <algorithm>

#include "core/calendar/DayCode.h"
#include "core/records/OpenFiles.h"
#include "core/records/WeekdaySets.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/ProgramFiles.h"
#include "core/services/SchoolMode.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "maintenance/rollback/DataRollBack.h"
#include "maintenance/rollback/RollBackSets.h"
#include "maintenance/rollback/SoftwareRollBack.h"
#include "maintenance/windows/frmLostRecordSearch.h"
#include "maintenance/windows/frmUtilities.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kCaption = "Dr. KVT - Data Roll Back ";
// Doubles as the mark for "nothing chosen": the handlers compare the button's caption with it
// before acting.
constexpr const char* kUnchosen = "Roll Back Button";
constexpr const char* kButtonLead = "Roll Back to: ";
constexpr const char* kVersionLead = "KVT Version Dated: ";
constexpr int kOptionTop = 480;
constexpr int kOptionStep = 360;

}  // namespace

frmRollBack::frmRollBack(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Layout();
  OnLoad = [this] { WhenLoaded(); };
  OnActivate = [this] {
    PlaceOptions();
    // Opened modal by the start-up over a damaged or empty student file:
    // a new set would back that file up over today's good one.
    cmdOverWrite.SetEnabled(!IsModal());
    cmdSearch.SetEnabled(!IsModal());
  };
  OnUnload = [this](int&) {
    // Counterpart of ShowRollBackFromUtilities, which hides the utilities window but leaves it
    // loaded.
    if (auto* utilities = ExistingWindow<frmUtilities>(s_); utilities && utilities->Loaded()) utilities->Show();
  };
  optRollBack.Handle(&ui::OptionButton::OnClick,
                     [this](int i) { cmdRollBack.SetCaption(kButtonLead + optRollBack(i).Caption()); });
  optSoftware.Handle(&ui::OptionButton::OnClick,
                     [this](int i) { cmdRollBack.SetCaption("Roll Back to: " + optSoftware(i).Caption()); });
  cmdRollBack.OnClick = [this] { RollBack(); };
  chkRollBackSoftware.OnClick = [this] {
    // Software mode is one-way while the window is open, because SoftwareMode hides this very
    // check box.
    if (chkRollBackSoftware.Value() == ui::kChecked) SoftwareMode();
  };
  cmdOverWrite.OnClick = [this] { OverWriteAsked(); };
  cmdUndo.OnClick = [this] { UndoAsked(); };
  cmdSearch.OnClick = [this] { Search(); };
  cmdCancel.OnClick = [this] { Unload(); };
}

void frmRollBack::Layout() {
  SetCaption(kCaption);
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  Move(0, 0, 6480, 6420);
  Label1.SetCaption(" 1 - Choose a roll back date here");
  Label1.Move(120, 120, 6000, 300);
  for (int i = 0; i < kRollBackOptions; ++i) {
    ui::OptionButton& option = optRollBack.Add(i);
    option.Move(360, kOptionTop + i * kOptionStep, 5760, 315);
    option.SetVisible(false);
  }
  fraSoftware.Move(120, 420, 6120, 2460);
  fraSoftware.SetVisible(false);
  for (int i = 0; i < static_cast<int>(kSoftwarePlaces); ++i) {
    ui::OptionButton& option = optSoftware.Add(i);
    option.Move(240, 240 + i * kOptionStep, 5640, 315);
    option.SetVisible(false);
  }
  lblSoftware.SetWordWrap(true);
  lblSoftware.Move(120, 3000, 6120, 600);
  lblSoftware.SetVisible(false);
  SupportOnly.SetCaption("Roll Back Support Files Only");
  SupportOnly.Move(360, 3120, 3600, 315);
  chkRollBackSoftware.SetCaption("Roll Back Software");
  chkRollBackSoftware.Move(360, 3480, 3600, 315);
  Label2.SetCaption("2 - Click this button to roll back data");
  Label2.Move(120, 3900, 6000, 300);
  cmdRollBack.SetCaption(kUnchosen);
  cmdRollBack.Move(360, 4260, 5760, 495);
  cmdUndo.SetCaption("Undo Roll Back");
  cmdUndo.SetEnabled(false);
  cmdUndo.Move(360, 4920, 2760, 420);
  cmdOverWrite.SetCaption("Create new roll back for this time.");
  cmdOverWrite.Move(3240, 4920, 2880, 420);
  cmdSearch.SetCaption("Search");
  cmdSearch.Move(360, 5460, 2760, 420);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(3240, 5460, 2880, 420);
  hiddenCheck.SetVisible(false);
  hiddenCheck.Move(0, 0, 200, 200);
}

void frmRollBack::WhenLoaded() {
  CentreOnScreen();
  StopTimers(s_);
  list_ = RollBackItems(s_);
  if (const std::optional<std::string> day = RollBackMarkerDay(s_.fs)) {
    markerDay_ = *day;
    cmdUndo.SetCaption("Undo " + DateCode(s_, *day) + "'s Roll Back");
    cmdUndo.SetEnabled(true);
  }
  // The list may be longer than the row of options; sets past the last option are not shown.
  const int shown = std::min<int>(static_cast<int>(list_.size()), kRollBackOptions);
  for (int i = 0; i < shown; ++i) {
    optRollBack(i).SetCaption(OptionCaption(list_[static_cast<std::size_t>(i)]));
    optRollBack(i).SetVisible(true);
    // Each option is selected in turn, so the last one, which PlaceOptions puts at the top, ends
    // up chosen.
    optRollBack(i).SetValue(true);
  }
  PlaceOptions();
}

// Newest at the top.
void frmRollBack::PlaceOptions() {
  // Rows advance only for visible options, so hidden ones leave no gap. With five shown, index 4
  // is at 480, index 3 at 840 and index 0 at 1920.
  int row = 0;
  for (int i = kRollBackOptions - 1; i >= 0; --i) {
    if (!optRollBack(i).Visible()) continue;
    optRollBack(i).SetTop(kOptionTop + row++ * kOptionStep);
  }
}

void frmRollBack::RollBack() {
  if (chkRollBackSoftware.Value() == ui::kChecked) {
    const std::string caption = cmdRollBack.Caption();
    // The version date is the last eight characters of the caption. The length test keeps size() -
    // 8 from wrapping round, and the unchosen caption needs its own test because, at 16
    // characters, it would pass and yield "k Button".
    if (caption.size() < 8 || caption == kUnchosen) return;
    RollBackSoftware(s_, caption.substr(caption.size() - 8));
    return;
  }
  RollBackDataAsked();
}

void frmRollBack::RollBackDataAsked() {
  const std::string caption = cmdRollBack.Caption();
  if (caption == kUnchosen) {
    host().Beep();
    return;
  }
  const bool supportOnly = SupportOnly.Value() == ui::kChecked;
  const std::string question = "Are you sure you want to " + caption + "?\r\n\r\n" +
                               (supportOnly ? " [Support Files Only - Not Student Data]"
                                            : " [All Files - Including Student Data]");
  if (Ask(s_, question, ui::MsgButtons::YesNo, ui::MsgIcon::Question, "Dr. KVT - Roll Back Data") !=
      ui::MsgResult::Yes)
    return;
  const DataRollBack r{SetNameOfCaption(caption), supportOnly, caption, question};
  // Sources are checked before anything is replaced, so an abort here leaves the data alone and
  // the window open.
  if (const std::optional<std::string> missing = MissingRollBackSource(s_, r)) {
    Tell(s_, *missing, ui::MsgIcon::None, "Roll Back Aborted");
    return;
  }
  try {
    RollBackData(s_, r);
    Tell(s_, "Your data has been rolled back.", ui::MsgIcon::None, "Data Roll Back");
  } catch (const FileError& e) {
    Tell(s_, "The roll back met an error. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, "Data Roll Back");
  }
  // The mode is read while the window is still up, since it is needed after Unload. Success and
  // FileError both come through here, so the files are reopened either way.
  const bool modal = IsModal();
  Unload();
  // A modal caller ends the program: the next start opens the files.
  if (!modal) ReopenAfterRollBack(s_);
}

void frmRollBack::SoftwareMode() {
  SetCaption("Dr. KVT - Roll Back Software Version");
  for (ui::Control* gone : std::initializer_list<ui::Control*>{&chkRollBackSoftware, &SupportOnly, &cmdUndo, &cmdSearch,
                                                               &cmdOverWrite, &Label1})
    gone->SetVisible(false);
  for (int i = 0; i < kRollBackOptions; ++i) optRollBack(i).SetVisible(false);
  Label2.SetCaption("2 - Click this button to roll back software");
  // Shared copies are fetched before the versions are listed below, so that newly fetched ones can
  // be among the choices.
  FetchSharedCopies(s_);
  lblSoftware.SetCaption(
      "Select a software version date from the list above and then click the Roll Back button below. Your current "
      "version is in gray.");
  lblSoftware.SetVisible(true);
  fraSoftware.SetVisible(true);
  const SoftwareChoices c = ChooseSoftware(ProgramCopyVersions(s_), kVersionDate);
  versions_ = c.versions;
  const int count = static_cast<int>(c.versions.size());
  // Clears any data set picked earlier, whose caption RollBack would otherwise read as a software
  // version.
  cmdRollBack.SetCaption(kUnchosen);
  // From the bottom place upward, keeping their order.
  for (int k = 0; k < count; ++k) {
    // Three versions fill the last three places in order. The count must not exceed
    // kSoftwarePlaces, or the first index would be negative.
    ui::OptionButton& place = optSoftware(static_cast<int>(kSoftwarePlaces) - count + k);
    place.SetCaption(kVersionLead + c.versions[static_cast<std::size_t>(k)]);
    place.SetVisible(true);
    // The running version is listed but cannot be picked; this is the gray entry the label speaks
    // of.
    place.SetEnabled(k != c.running);
    if (k == c.chosen) place.SetValue(true);
  }
  if (c.chosen < 0) {
    cmdRollBack.SetVisible(false);
    Tell(s_, "There are no older versions available.", ui::MsgIcon::None, "Dr. KVT");
  }
}

void frmRollBack::UndoAsked() {
  // markerDay_ is filled at load only when a roll back marker exists, so empty means there is
  // nothing to undo.
  if (markerDay_.empty()) return;
  const std::string missing = MissingOldCopies(s_);
  const std::string date = DateCode(s_, markerDay_);
  // Every old copy has to be there before the undo starts; otherwise it stops with no file
  // touched.
  if (!missing.empty()) {
    Tell(s_, "The roll back cannot be undone: " + missing + " not found. Nothing has been changed.",
         ui::MsgIcon::Exclamation, "Undo Data Roll Back");
    return;
  }
  try {
    UndoRollBack(s_, date, cmdUndo.Caption());
    Tell(s_, "The " + date + " version of your data has been restored.", ui::MsgIcon::None, "Undo Data Roll Back");
  } catch (const FileError& e) {
    Tell(s_, "The undo met an error. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, "Undo Data Roll Back");
  }
  const bool modal = IsModal();
  Unload();
  if (!modal) ReopenAfterRollBack(s_);
}

void frmRollBack::OverWriteAsked() {
  if (Ask(s_, "This will over-write today's back up\r\nAre you sure this is what you want?", ui::MsgButtons::YesNo,
          ui::MsgIcon::Exclamation, "Dr. KVT") != ui::MsgResult::Yes)
    return;
  try {
    // The marker of today's weekday set is deleted before the daily back up runs. If the delete
    // fails, the method returns and no back up is started.
    if (const std::optional<std::string> stamp = FindSetMarker(s_.fs, WeekdaySetName(s_.clock->Today())))
      s_.fs.Kill(*stamp);
  } catch (const FileError& e) {
    Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, "Dr. KVT");
    return;
  }
  RunStep(s_, s_.ports.startup.dailyBackUp);
  {
    // The inner braces limit the lent school mode to OpenFiles; it ends before the window is
    // unloaded and shown again.
    const LentSchoolMode quiet(s_, SchoolMode::SkipCheck);
    OpenFiles(s_);
  }
  const bool modal = IsModal();
  Unload();
  // Showing the window again runs WhenLoaded, which reads the sets afresh. Unload has just brought
  // the utilities window back, and this call hides it once more.
  if (!modal) ShowRollBackFromUtilities(s_);
}

void frmRollBack::Search() {
  // Hidden rather than unloaded, because the search reads this window's set list and captions. The
  // tick in hiddenCheck tells the search's Cancel to show it again.
  Hide();
  hiddenCheck.SetValue(ui::kChecked);
  ShowLostRecordSearch(s_);
}

void ShowRollBack(ProgramState& s) {
  if (auto* window = WindowToOpen<frmRollBack>(s)) window->ShowModal();
}

void ShowRollBackFromUtilities(ProgramState& s) {
  if (auto* utilities = ExistingWindow<frmUtilities>(s); utilities && utilities->Loaded()) utilities->Hide();
  if (auto* window = WindowToOpen<frmRollBack>(s)) window->Show();
}

}  // namespace kvt
