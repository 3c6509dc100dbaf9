/*
 * Asks which kind of entry to analyse, then prepares a folder of student files and opens the data
 * window on it. Continue() uses the school's shared folder if there is one, and otherwise fills
 * this station's own pull folder, which the session records in its pull flag. Each failure on the
 * way returns before the analysis window is touched.
 */
#include "analysis/windows/frmCustomPrompt.h"

#include "analysis/custom/SimulateData.h"
#include "analysis/custom/TnLFolders.h"
#include "analysis/windows/PlacedControl.h"
#include "analysis/windows/frmDataAnalysis.h"
#include "analysis/windows/frmTandL.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr Color kPromptYellow = 0xFFFFC0;
// The little bar picture: seven bars of rising height.
constexpr int kBarHeights[7] = {300, 480, 360, 660, 540, 780, 420};

}  // namespace

frmCustomPrompt::frmCustomPrompt(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Lay();
  OnLoad = [this] {
    optDataType(0).SetValue(true);
    if (const auto* analysis = ExistingWindow<frmDataAnalysis>(s_)) Move(analysis->Left() + 400, analysis->Top() + 400, Width(), Height());
  };
  cmdCancel.OnClick = [this] { Unload(); };
  cmdContinue.OnClick = [this] { Continue(); };
}

void frmCustomPrompt::Lay() {
  SetCaption("Custom Data Analysis Tool");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetBackColor(kPromptYellow);
  Move(0, 0, 4890, 3015);
  Placed(Frame1, "Select Data Type", 240, 240, 2415, 1935);
  Frame1.SetBackColor(kPromptYellow);
  // The order must follow CustomKind, because Kind() casts the button's index straight to that
  // type.
  const char* kinds[] = {"Infractions", "Minor Infractions", "Direct Assignments"};
  for (int i = 0; i < 3; ++i) {
    ui::OptionButton& option = Placed(optDataType.Add(i), kinds[i], 240, 360 + i * 480, 2055, 375);
    option.SetBackColor(kPromptYellow);
  }
  for (int i = 0; i < 7; ++i) {
    ui::Shape& bar = Bars.Add(i);
    // The bars share a base line at 1200: a height of 300 starts at top 900, one of 780 at 420.
    bar.Move(2985 + i * 225, 1200 - kBarHeights[i], 180, kBarHeights[i]);
  }
  Placed(cmdCancel, "Cancel", 2880, 1560, 1695, 375).SetCancel(true);
  Placed(cmdContinue, "Continue", 2880, 2040, 1695, 375).SetDefault(true);
}

CustomKind frmCustomPrompt::Kind() const {
  for (int i = 0; i < 3; ++i)
    if (optDataType(i).Value()) return static_cast<CustomKind>(i);
  return CustomKind::Infractions;
}

void frmCustomPrompt::Continue() {
  const CustomKind kind = Kind();
  const std::string shared = SharedTnLFolder(s_);
  CustomSession session{shared, false, kind};
  if (!s_.fs.FolderExists(FolderPathOf(shared))) {
    session = {PullTnLFolder(s_), true, kind};
    try {
      PurgePullFolder(s_);  // a pull a crash cut short left it; it is this station's alone
      MakeMarker(s_.fs, kCustomDataPullMarker);
    } catch (const FileError& e) {
      Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, "Custom Data");
      return;
    }
    // A half-built pull folder is purged, so the data window never opens on part of the students.
    if (!SimulateData(s_, session.folder, kind).complete) {
      PurgePullFolder(s_);
      return;
    }
  } else if (s_.fs.List(shared + "*.txt").empty()) {
    SimulateData(s_, shared, kind);
  }
  auto* window = WindowToOpen<frmTandL>(s_);
  if (!window) return;
  // A window still loaded from an earlier run is closed first, so Open() starts from a fresh one.
  if (window->Loaded()) window->Unload();
  window->Open(session);
  if (!window->Collected()) {
    window->Unload();
    return;
  }
  // Left until the data has been collected, so a failed pull leaves the analysis window open.
  if (session.pull) {
    if (auto* analysis = ExistingWindow<frmDataAnalysis>(s_)) analysis->Unload();
  }
}

CustomKind ChosenCustomKind(const ProgramState& s) {
  // A prompt that exists but is not loaded counts as unopened, so its buttons are not consulted.
  if (const auto* prompt = ExistingWindow<frmCustomPrompt>(s); prompt && prompt->Loaded()) return prompt->Kind();
  return CustomKind::Infractions;
}

void SimulateSchoolData(ProgramState& s) { SimulateData(s, SharedTnLFolder(s), ChosenCustomKind(s)); }

}  // namespace kvt
