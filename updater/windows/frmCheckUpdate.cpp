/*
 * Loading the form centres it and sets the timer interval; the tick then runs the copy, tells of
 * unconfirmed saves and ends the program, all in one pass.
 */
#include "updater/windows/frmCheckUpdate.h"

#include "platform/shell/EndProgram.h"
#include "state/CompanionState.h"
#include "updater/UpdaterWork.h"

namespace kvt {

namespace {
constexpr const char* kCaption = "CheckUpdate - Version 2.0";
}  // namespace

frmCheckUpdate::frmCheckUpdate(ui::Host& host, CompanionState& s) : Form(host, kName), s_(s) {
  SetCaption(kCaption);
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  Move(0, 0, 6000, 1800);
  Label1.SetCaption("Please wait while we update your Quorin Level Software");
  Label1.SetFontSize(13.5);
  Label1.SetAlignment(2);
  Label1.SetWordWrap(true);
  Label1.Move(240, 300, 5400, 900);
  OnLoad = [this] {
    CentreOnScreen();
    Timer1.SetInterval(kWaitMs);
  };
  Timer1.OnTimer = [this] { Carry(); };
}

void frmCheckUpdate::Carry() {
  // Off before the work starts, so no later tick can begin a second carry.
  Timer1.SetEnabled(false);
  // Asked before CarryProgram, which removes KvtPush.txt; afterwards a push would look like a
  // pull.
  if (PushAsked(s_)) Label1.SetCaption("Please wait while we send a copy of your updated program to the other users.");
  const UpdaterResult result = CarryProgram(s_);
  // The program ends in this tick: no action's end would tell them.
  TellUnconfirmedSaves(s_, kCaption);
  // Refused and Failed pass 0 too; only the text differs.
  EndProgram(result.why.empty() ? "updater done" : result.why, 0);
}

}  // namespace kvt
