/*
 * Lets the user edit the list of locations and hands the result to the entry window. Loading fills
 * List1 from the stored list; adding and removing change just List1 until Finish writes it,
 * refills the loaded entry window's own list and unloads. ShowEditLocations always starts the
 * window afresh, optionally dressed as step 3 of the time window's set-up, from where "Back"
 * returns to that window. The two windows share one place on the screen through
 * TakeTnlWindowPlace, and ConnectTimeAndLocationWindows registers the factories that make them.
 */
#include "entry/tnl/frmEditLocations.h"

#include <memory>

#include "core/services/UserTalk.h"
#include "core/services/PortCalls.h"
#include "entry/tnl/TnlHelpPane.h"
#include "entry/tnl/TimeSettings.h"
#include "entry/tnl/frmTimeLocation.h"
#include "entry/windows/frmInfractions.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kLocationFrameCaption = "Location Settings:";
constexpr const char* kPickListRefused =
    "A location cannot hold a tab or a line break. Please type it on one line, without tabs.";

// The right and bottom edges are outside. A button at left 3480 with width 2160 is hit for x from
// 3480 to 5639, not at 5640. x, y and the control's position must be in the same container's
// coordinates.
bool TnlOver(const ui::Control& c, int x, int y) {
  return x >= c.Left() && x < c.Left() + c.Width() && y >= c.Top() && y < c.Top() + c.Height();
}

}  // namespace

// `other` may be null. Its position is read before it is hidden, and `opening` keeps its own width
// and height.
void TakeTnlWindowPlace(ui::Form& opening, ui::Form* other) {
  if (other && other->Loaded() && other->Visible()) {
    opening.Move(other->Left(), other->Top(), opening.Width(), opening.Height());
    other->Hide();
  } else {
    opening.CentreOnScreen();
  }
}

// Gives null when the window does not exist, is not loaded or is of another type, so callers must
// test the result before they refill its lists.
frmInfractions* LoadedEntryWindow(ProgramState& s) {
  ui::Form* w = ExistingWindow(s, frmInfractions::kName);
  return w && w->Loaded() ? dynamic_cast<frmInfractions*>(w) : nullptr;
}

frmEditLocations::frmEditLocations(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("Edit Location Settings");
  SetBorderStyle(ui::kBorderFixedDialog);
  SetMaxButton(false);
  Move(0, 0, 9360, 5610);
  LayOutTnlHelpPane(fraHelp, lblHelpFixed, lblHelp);
  fraLocations.SetCaption(kLocationFrameCaption);
  fraLocations.Move(3240, 120, 5880, 4860);
  List1.Move(240, 360, 3000, 4260);
  cmdAddLocation.SetCaption("Add Location");
  cmdAddLocation.Move(3480, 360, 2160, 420);
  cmdRemoveLocation.SetCaption("Remove Location");
  cmdRemoveLocation.Move(3480, 960, 2160, 420);
  cmdRemoveLocation.SetEnabled(false);
  cmdEditTimeTable.SetCaption("Back");
  cmdEditTimeTable.Move(3480, 3600, 2160, 420);
  cmdEditTimeTable.SetVisible(false);
  cmdPopulate.SetCaption("Finish");
  cmdPopulate.Move(3480, 4200, 2160, 420);
  WireHelp();

  OnLoad = [this] { Loading(); };
  // The button is enabled just while an item is selected; the frame's help handler reads this
  // state to explain the gray button.
  List1.OnClick = [this] { cmdRemoveLocation.SetEnabled(List1.ListIndex() >= 0); };
  cmdAddLocation.OnClick = [this] { AddLocation(); };
  cmdRemoveLocation.OnClick = [this] {
    if (List1.ListIndex() >= 0) List1.RemoveItem(List1.ListIndex());
  };
  cmdPopulate.OnClick = [this] { Finish(); };
  cmdEditTimeTable.OnClick = [this] { BackToTimes(); };
}

void frmEditLocations::WireHelp() {
  const auto help = [this](ui::Control& c, std::string text) {
    c.OnMouseMove = [this, text](int, int, int, int) { lblHelp.SetCaption(text); };
  };
  help(cmdAddLocation, "Click here to add a new item to your list of locations.");
  help(cmdRemoveLocation, "First select an item in the list on the left. Then click here to remove it.");
  help(cmdEditTimeTable, "Click here to save this list and then edit your Time Settings.");
  help(cmdPopulate, "When you are finished, click here to save your Locations List.");
  help(List1,
       "A list of your current locations is displayed here.\r\rUse the top button on the right to add more items "
       "to this list.\r\rIf you would like to remove an item, click on it here first. Then click the 'Remove' "
       "button on the right.");
  // The gray button is recognised by position from the frame's own mouse move. Anywhere else on
  // the frame the help text is emptied, so the text of the control last pointed at does not
  // linger.
  const auto frames = [this](int, int, int x, int y) {
    lblHelp.SetCaption(!cmdRemoveLocation.Enabled() && TnlOver(cmdRemoveLocation, x, y)
                           ? "This button is gray because you must first select an item in the list on the left."
                           : "");
  };
  fraLocations.OnMouseMove = frames;
  fraHelp.OnMouseMove = [this](int, int, int, int) { lblHelp.SetCaption(""); };
}

// Refills the list from storage, so additions and removals that were not finished are gone when
// the window is opened again. The folder is ensured before the list is read.
void frmEditLocations::Loading() {
  TakeTnlWindowPlace(*this, ExistingWindow(s_, frmTimeLocation::kName));
  EnsureTimesAndLocationsFolder(s_);
  List1.Clear();
  for (const std::string& place : ReadLocationList(s_)) List1.AddItem(place);
  List1.SetListIndex(-1);
}

void frmEditLocations::ShowAsStep3() {
  cmdEditTimeTable.SetVisible(true);
  fraLocations.SetCaption(std::string("Step 3: ") + kLocationFrameCaption);
}

// A cancelled question and an empty answer both leave the list as it is. Text that IsPickListText
// refuses is reported and dropped, and the user has to start the addition again. Nothing is
// written here.
void frmEditLocations::AddLocation() {
  const std::optional<std::string> place = AskText(s_, "Enter location here:");
  if (!place || place->empty()) return;
  if (!IsPickListText(*place)) {
    Tell(s_, kPickListRefused, ui::MsgIcon::Exclamation, "Edit Location Settings");
    return;
  }
  List1.AddItem(*place);
}

void frmEditLocations::Finish() {
  std::vector<std::string> places;
  for (int i = 0; i < List1.ListCount(); ++i) places.push_back(List1.List(i));
  // Written before the entry window refills its list, and the window unloads last because the
  // places come from List1.
  WriteLocationList(s_, places);
  if (frmInfractions* entry = LoadedEntryWindow(s_)) entry->FillLocationList();
  List1.SetListIndex(-1);
  Unload();
}

void frmEditLocations::BackToTimes() {
  // ShowTimeLocation shows a loaded window as it was left, so the time window is unloaded first to
  // make it start anew.
  if (ui::Form* times = ExistingWindow(s_, frmTimeLocation::kName)) times->Unload();
  Hide();
  ShowTimeLocation(s_);
  // Pressing "Next" in code skips step 1 and lands the user on step 2, the step that led here.
  if (auto* times = ExistingWindow<frmTimeLocation>(s_)) times->cmdNext1.RaiseClick();
}

void ShowEditLocations(ProgramState& s, bool step3) {
  auto* w = WindowToOpen<frmEditLocations>(s);
  if (!w) return;
  w->Unload();
  w->Load();
  // Done between Load and Show, so the window first appears with its step 3 caption and "Back"
  // button.
  if (step3) w->ShowAsStep3();
  w->Show();
}

void ConnectTimeAndLocationWindows(ProgramState& s) {
  s.ports.entry.showTimeLocation = ShowTimeLocation;
  // Without a window registry just the port above is connected.
  if (!s.forms) return;
  // The factories hold `s` by reference and read s.host when a window is made, so `s` must outlive
  // the registry's use of them and the host must be set by then.
  s.forms->Register<frmTimeLocation>([&s] { return std::make_unique<frmTimeLocation>(*s.host, s); });
  s.forms->Register<frmEditLocations>([&s] { return std::make_unique<frmEditLocations>(*s.host, s); });
}

}  // namespace kvt
