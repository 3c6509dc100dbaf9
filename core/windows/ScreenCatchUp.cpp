/*
 * Runs a short modal pause. Loading puts the window beyond the screen's edge and may reload the
 * main window, activation starts the timer, and its first tick stops it, hides the window and
 * unloads it.
 */
#include "core/windows/ScreenCatchUp.h"

#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "state/ProgramState.h"
#include "core/windows/WindowNames.h"

namespace kvt {

ScreenCatchUp::ScreenCatchUp(ui::Host& host, ProgramState& s) : ui::Form(host, kName), s_(s) {
  SetCaption("ScreenCatchUp");
  Move(0, 0, 1725, 825);
  Timer1.SetInterval(72);
  Timer1.SetEnabled(false);

  OnLoad = [this] {
    SetLeft(ScreenWidth() + 100);
    ReloadMainWindow();
  };
  OnActivate = [this] { Timer1.SetEnabled(true); };
  Timer1.OnTimer = [this] {
    Timer1.SetEnabled(false);
    Hide();
    Unload();
  };
}

void RepaintPause(ProgramState& s) {
  if (s.forms && s.forms->Registered(ScreenCatchUp::kName)) s.forms->Get(ScreenCatchUp::kName).ShowModal();
}

void ScreenCatchUp::ReloadMainWindow() {
  if (reloading_ || !s_.forms) return;
  reloading_ = true;
  // Clears the flag on every way out, a throwing Load included; left set, it would turn later
  // reloads into nothing.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{reloading_};
  for (int reloads = 0; s_.core.School.empty(); ++reloads) {
    ui::Form* main = ExistingWindow(s_, kMainWindowName);
    if (!main) return;
    // Tested after School, so a third reload that fills School ends the loop without the log line.
    if (reloads == kMaxMainReloads) {
      WriteMasterLog(s_, kReloadsExhaustedNote);
      return;
    }
    if (!main->Unload()) return;  // kept open: loading again would do nothing
    main->Load();
  }
}

}  // namespace kvt
