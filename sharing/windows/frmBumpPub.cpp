/*
 * Lets the user settle a Publisher seat held under another name. ShowSeatHandOver gives the window
 * both names through Prepare and shows it modal; loading places it and Fill writes the names into
 * its labels. The five choices are labels that act as buttons, with hover and click handlers wired
 * in the constructor. Three of them pass the stored names on to the seat functions, the downgrade
 * unloads the window so that the caller goes on, and cancel ends the program.
 */
#include "sharing/windows/frmBumpPub.h"

#include <utility>

#include "core/services/PortCalls.h"
#include "core/services/ProgramFiles.h"
#include "core/windows/WindowNames.h"
#include "platform/shell/EndProgram.h"
#include "platform/ui/Colors.h"
#include "sharing/housework/MainWindowItems.h"
#include "sharing/seat/SeatChoices.h"
#include "sharing/stations/SharingConfig.h"
#include "sharing/stations/StationMarkers.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kHelpAtRest = "Move your mouse over buttons on left to view help here.";
const FontSpec kChoiceFont{"MS Sans Serif", 9.75, true};

}  // namespace

frmBumpPub::frmBumpPub(ui::Host& h, ProgramState& s) : ui::Form(h, kName), s_(s) {
  Design();
  // Fill reads seat_ and holder_, so Prepare has to set them before the window loads.
  OnLoad = [this] {
    SetLeft((ScreenWidth() - Width()) / 2);
    // Puts the window's middle a third of the way down: on a screen 12000 high, a height of 6000
    // gives a top of 4000 - 3000 = 1000.
    SetTop(ScreenHeight() / 3 - Height() / 2);
    Fill();
  };
  const std::pair<ui::Label*, const char*> choices[] = {
      {&cmdIsMe,
       "Click this button if something went wrong and your program ended but networking thinks you are still "
       "running it."},
      {&cmdOtherHost,
       "Click this button if you are sure you quit working at another computer. Otherwise go close the program on "
       "that machine and try again."},
      {&cmdBumpPub, "Click this button only if you know this publisher is no longer running KVT."},
      {&cmdDownGrade,
       "Click this button if you would like to continue to launch the program and view data but not as a "
       "publisher."},
      {&cmdCancel, "Click this button to end the program now."},
  };
  for (const auto& choice : choices) {
    ui::Label* label = choice.first;
    // The label pointer and the text are captured by value, because the choices array is gone once
    // the constructor returns, long before the mouse moves.
    choice.first->OnMouseMove = [this, label, text = std::string(choice.second)](int, int, int, int) {
      Hover(label, text);
    };
  }
  // Over the bare window no label equals nullptr, so Hover turns all five black again.
  OnMouseMove = [this](int, int, int, int) { Hover(nullptr, kHelpAtRest); };
  // This choice and the next do the same work; they differ only in the situation they describe to
  // the user.
  cmdIsMe.OnClick = [this] { ReclaimSeat(s_, seat_, holder_); };
  cmdOtherHost.OnClick = [this] { ReclaimSeat(s_, seat_, holder_); };
  cmdBumpPub.OnClick = [this] { BumpSeatHolder(s_, seat_, holder_); };
  // Unloading ends the modal showing, and ShowSeatHandOver then returns true.
  cmdDownGrade.OnClick = [this] { Unload(); };
  cmdCancel.OnClick = [] { EndProgram("seat hand-over cancelled", 0); };
}

void frmBumpPub::Design() {
  SetCaption("Bump Publisher?");
  SetBorderStyle(ui::kBorderFixedDialog);
  // Without a control box the window has no close button, so the user leaves through one of the
  // choices.
  SetControlBox(false);
  SetShowInTaskbar(false);
  Move(0, 0, 7560, 6000);
  const FontSpec bold{"MS Sans Serif", 8.25, true};
  CurrentUser.Move(240, 240, 1500, 255);
  CurrentUser.SetFont(bold);
  Label1.SetCaption(" is currently logged on as Publisher");
  Label1.Move(1740, 240, 3600, 255);
  Label2.SetCaption("at a computer named: ");
  Label2.Move(240, 540, 1800, 255);
  OtherHost.Move(2040, 540, 3000, 255);
  OtherHost.SetFont(bold);
  Label6.SetCaption("Your UserID:");
  Label6.Move(240, 960, 1080, 255);
  OurGal.Move(1320, 960, 1500, 255);
  OurGal.SetFont(bold);
  Label7.SetCaption("Your computer name:");
  Label7.Move(2820, 960, 1680, 255);
  ThisHost.Move(4500, 960, 2800, 255);
  ThisHost.SetFont(bold);
  Label5.SetCaption("Version Date:");
  Label5.Move(240, 1260, 1080, 255);
  Version.Move(1320, 1260, 1500, 255);
  Label4.SetCaption("Sharing Path:");
  Label4.Move(240, 1560, 1080, 255);
  Path.Move(1320, 1560, 5980, 255);
  PubList.Move(5040, 1920, 2280, 1230);
  Label3.SetCaption("Choose one of the following:");
  Label3.Move(240, 1920, 3600, 255);
  const std::pair<ui::Label*, const char*> choices[] = {{&cmdIsMe, "This is me! Sign me on."},
                                                        {&cmdOtherHost, "This was me at another computer."},
                                                        {&cmdBumpPub, "Bump the publisher and sign me on."},
                                                        {&cmdDownGrade, "Sign me on as a"},
                                                        {&cmdCancel, "Cancel, I wll try again."}};
  // The rows start at 2280, 2700, 3120, 3540 and 3960; the last ends at 4260, above the help panel
  // at 4500.
  int top = 2280;
  for (const auto& [choice, caption] : choices) {
    choice->SetCaption(caption);
    choice->SetFont(kChoiceFont);
    choice->Move(480, top, 4440, 300);
    top += 420;
  }
  help.SetCaption(kHelpAtRest);
  help.SetBorderStyle(1);
  help.Move(240, 4500, 7080, 975);
}

void frmBumpPub::Prepare(std::string seat, std::string holder) {
  seat_ = std::move(seat);
  holder_ = std::move(holder);
}

void frmBumpPub::Fill() {
  Path.SetCaption(s_.core.sharing.SharedFolder());
  Version.SetCaption(RunningVersionDate(s_));
  OurGal.SetCaption(seat_);
  ThisHost.SetCaption(GetHostName(s_));
  CurrentUser.SetCaption(holder_);
  const std::shared_ptr<const FontMetrics> metrics = host().Metrics();
  const auto widthOf = [&](const ui::Label& label) {
    return static_cast<int>(metrics->TextWidth(label.Font(), label.Caption())) + 60;
  };
  // Each label is sized before its right-hand neighbour is moved, since the neighbour's left edge
  // is taken from that width. A user name measured at 900 gets a width of 960, and Label1 then
  // starts at 240 + 960 = 1200.
  CurrentUser.SetWidth(widthOf(CurrentUser));
  Label1.SetLeft(CurrentUser.Left() + CurrentUser.Width());
  OurGal.SetWidth(widthOf(OurGal));
  Label7.SetLeft(OurGal.Left() + OurGal.Width());
  ThisHost.SetLeft(Label7.Left() + Label7.Width());
  // The other computer's name is read from the holder's seat marker, so it is looked up by holder_
  // and not by the seat this station wants.
  OtherHost.SetCaption(MarkerHost(s_, MarkerFile(holder_, MarkerKind::Seat)));
  cmdDownGrade.SetCaption("Sign me on as a subscriber.");
  PubList.Clear();
  for (const std::string& name : ListedMarkers(s_, MarkerKind::Seat)) PubList.AddItem(name);
  // No entry is selected: the list only informs, and none of the choices reads it.
  PubList.SetListIndex(-1);
}

void frmBumpPub::Hover(ui::Label* choice, const std::string& text) {
  for (ui::Label* label : {&cmdIsMe, &cmdOtherHost, &cmdBumpPub, &cmdDownGrade, &cmdCancel}) {
    label->SetForeColor(label == choice ? ui::Rgb(255, 0, 0) : ui::Rgb(0, 0, 0));
  }
  help.SetCaption(text);
}

bool ShowSeatHandOver(ProgramState& s, const std::string& seat, const std::string& holder) {
  frmBumpPub* window = WindowToOpen<frmBumpPub>(s);
  if (!window) return false;
  window->Prepare(seat, holder);
  window->ShowModal();
  return true;
}

}  // namespace kvt
