/*
 * Lets the user pick the data folder the program works in, from the entries of MultiDir.txt. The
 * constructor builds hidden buttons with matching text boxes, and OnLoad then fills them from the
 * layout, so one index stands for the same entry in both arrays. A click copies the folder behind
 * the button into the start-up state and hides the window, while Cancel ends the program.
 */
#include "startup/newyear/frmMultiDir.h"

#include <vector>

#include "core/services/PortCalls.h"
#include "core/services/StartUpTrace.h"
#include "core/windows/WindowNames.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "startup/newyear/MultiDirLayout.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kMultiDirWidth = 5985;

std::vector<std::string> MultiDirListLines(ProgramState& s) {
  const std::string inProgramFolder = s.BasePath() + "MultiDir.txt";
  // The program folder's copy wins; otherwise the name is tried in the current folder, and with
  // neither file the list is empty.
  const std::string path = s.fs.FileExists(inProgramFolder) ? inProgramFolder : "MultiDir.txt";
  return s.fs.FileExists(path) ? ReadLines(s.fs, path) : std::vector<std::string>{};
}

}  // namespace

frmMultiDir::frmMultiDir(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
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
    // Placed to the right of the window's width, so the boxes hold the folders without being seen.
    target.Move(kMultiDirWidth + 600, 240 + 480 * i, 1200, 285);
  }
  OnLoad = [this] { FillFromList(); };
  LaunchDir.Handle(&ui::CommandButton::OnClick, [this](int i) { Clicked(i); });
}

void frmMultiDir::FillFromList() {
  const std::vector<std::string> lines = MultiDirListLines(s_);
  const MultiDirLayout layout = LayOutMultiDir(lines);
  if (s_.startup.StartUpLogOn) {
    Trace(s_, Rule(38));
    Trace(s_, "MultiDir.txt contains:");
    for (std::size_t i = 0; i < layout.places.size(); ++i) Trace(s_, ZoneLine().Join(" ").Zone(lines[i]).Text());
  }
  for (std::size_t i = 0; i < layout.places.size(); ++i) {
    const MultiDirPlace& place = layout.places[i];
    // An entry without a button leaves its index unused, so later entries keep their own numbers.
    if (!place.button) continue;
    const int index = static_cast<int>(i);
    LaunchDir(index).SetCaption(place.caption);
    Target(index).SetText(place.folder);
    LaunchDir(index).SetVisible(true);
  }
  LaunchDir(layout.cancelIndex).SetCaption(kMultiDirCancel);
  LaunchDir(layout.cancelIndex).SetVisible(true);
  Move(Left(), Top(), Width(), layout.heightTwips);
  // Needs the final height: with a screen 12000 high and a window 3000 high, the top is 4000 -
  // 1500 = 2500.
  Move((ScreenWidth() - Width()) / 2, ScreenHeight() / 3 - Height() / 2);
}

void frmMultiDir::Clicked(int index) {
  const std::string caption = LaunchDir(index).Caption();
  Trace(s_, "User has clicked " + caption);
  if (caption == kMultiDirCancel) EndProgram("Cancel", 0);
  // Buttons past the last folder place have no text box to read.
  chosen_ = index < kMultiDirPlaces ? Target(index).Text() : "";
  s_.startup.DataPath = chosen_;
  Trace(s_, "DataPath = " + chosen_);
  Trace(s_, Rule(38));
  if (ui::Form* main = ExistingWindow(s_, kMainWindowName)) {
    if (auto* title = main->FindAs<ui::Label>("MultiTitle")) title->SetCaption(caption);
  }
  Hide();
}

}  // namespace kvt
