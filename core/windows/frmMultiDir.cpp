/*
 * Offers the folders of a list as buttons, with a Cancel button beside them. The hooks supply the
 * list and report what was read and what was clicked, so the window itself knows nothing of the
 * program state. Loading fills the buttons; a click on a folder stores it and hides the window,
 * and ChooseFolderIn then reads it and unloads. Cancel, or an empty choice, ends the program.
 */
#include "core/windows/frmMultiDir.h"

#include <utility>
#include <vector>

#include "core/services/PortCalls.h"
#include "core/services/StartUpTrace.h"
#include "core/windows/MultiDirLayout.h"
#include "core/windows/WindowNames.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kMultiDirWidth = 5985;

// With the file in neither place the result is an empty list, not an error.
std::vector<std::string> MultiDirListLines(ProgramState& s) {
  const std::string inProgramFolder = s.BasePath() + "MultiDir.txt";
  const std::string path = s.fs.FileExists(inProgramFolder) ? inProgramFolder : "MultiDir.txt";
  return s.fs.FileExists(path) ? ReadLines(s.fs, path) : std::vector<std::string>{};
}

// The hooks hold a reference to the state, so the state must outlive the window that keeps them.
MultiDirHooks MainProgramHooks(ProgramState& s) {
  MultiDirHooks hooks;
  hooks.readList = [&s] { return MultiDirListLines(s); };
  hooks.listed = [&s](const std::vector<std::string>& lines) {
    if (!s.startup.StartUpLogOn) return;
    Trace(s, Rule(38));
    Trace(s, "MultiDir.txt contains:");
    for (std::size_t i = 0; i < lines.size() && i < kMultiDirPlaces; ++i) {
      Trace(s, ZoneLine().Join(" ").Zone(lines[i]).Text());
    }
  };
  hooks.chosen = [&s](const std::string& caption, const std::string& folder) {
    Trace(s, "User has clicked " + caption);
    if (caption == kMultiDirCancel) return;
    s.startup.DataPath = folder;
    Trace(s, "DataPath = " + folder);
    Trace(s, Rule(38));
    // Without a main window only DataPath is set and no title is shown.
    if (ui::Form* main = ExistingWindow(s, kMainWindowName)) {
      if (auto* title = main->FindAs<ui::Label>("MultiTitle")) title->SetCaption(caption);
    }
  };
  return hooks;
}

}  // namespace

frmMultiDir::frmMultiDir(ui::Host& host, ProgramState& s) : frmMultiDir(host, MainProgramHooks(s)) {}

frmMultiDir::frmMultiDir(ui::Host& host, MultiDirHooks hooks) : Form(host, kName), hooks_(std::move(hooks)) {
  SetCaption("The Quorin Level System - Directory");
  SetControlBox(false);
  SetBackColor(ui::FromBgr(0x00FFFFFF));
  Move(0, 0, kMultiDirWidth, 1300);
  for (int i = 0; i < 8; ++i) {
    ui::CommandButton& button = LaunchDir.Add(i);
    button.Move(1680, kLaunchDirTops[i], 2535, 375);
    button.SetCaption(kMultiDirCancel);
    button.SetVisible(false);
  }
  for (int i = 0; i < kMultiDirPlaces; ++i) {
    ui::TextBox& target = Target.Add(i);
    // The left edge, 5985 + 600 = 6585, lies beyond the window's width: the boxes stay out of
    // sight and only hold the folder of the button with the same index.
    target.Move(kMultiDirWidth + 600, 240 + 480 * i, 1200, 285);
  }
  OnLoad = [this] { FillFromList(); };
  LaunchDir.Handle(&ui::CommandButton::OnClick, [this](int i) { Clicked(i); });
}

void frmMultiDir::FillFromList() {
  const std::vector<std::string> lines = hooks_.readList();
  const MultiDirLayout layout = LayOutMultiDir(lines);
  hooks_.listed(lines);
  for (std::size_t i = 0; i < layout.places.size(); ++i) {
    const MultiDirPlace& place = layout.places[i];
    // A place without a button is passed over but keeps its index, so button i always belongs to
    // places[i].
    if (!place.button) continue;
    const int index = static_cast<int>(i);
    LaunchDir(index).SetCaption(place.caption);
    Target(index).SetText(place.folder);
    LaunchDir(index).SetVisible(true);
  }
  LaunchDir(layout.cancelIndex).SetCaption(kMultiDirCancel);
  LaunchDir(layout.cancelIndex).SetVisible(true);
  // The height comes first because the centring below uses it: on a screen 12000 high, a window
  // 3000 high gets top 4000 - 1500 = 2500, its middle a third of the way down.
  Move(Left(), Top(), Width(), layout.heightTwips);
  Move((ScreenWidth() - Width()) / 2, ScreenHeight() / 3 - Height() / 2);
}

void frmMultiDir::Clicked(int index) {
  const std::string caption = LaunchDir(index).Caption();
  if (caption == kMultiDirCancel) {
    hooks_.chosen(caption, "");
    EndProgram("Cancel", 0);
  }
  // Target has kMultiDirPlaces boxes; a button past them gives an empty folder.
  chosen_ = index < kMultiDirPlaces ? Target(index).Text() : "";
  hooks_.chosen(caption, chosen_);
  Hide();
}

std::string ChooseFolderIn(frmMultiDir& window) {
  window.Unload();
  window.ShowModal();
  // A click only hides the window, so it is still loaded here; the folder is copied before Unload.
  std::string chosen = window.Loaded() ? window.Chosen() : "";
  window.Unload();
  // Left without a choice (the window closed from outside, or none to
  // show): as Cancel.
  if (chosen.empty()) EndProgram("Cancel", 0);
  return chosen;
}

}  // namespace kvt
