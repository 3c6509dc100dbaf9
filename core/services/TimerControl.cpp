/*
 * Switches two timers of the main window by name. The window is looked up afresh at each call, so
 * no pointer to it outlives a call, and a timer that is not found is passed over.
 */
#include "core/services/TimerControl.h"

#include <string_view>

#include "core/services/PortCalls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Timer.h"
#include "state/ProgramState.h"
#include "core/windows/WindowNames.h"

namespace kvt {
namespace {

ui::Timer* MainWindowTimer(ProgramState& s, std::string_view name) {
  ui::Form* main = ExistingWindow(s, kMainWindowName);
  return main ? main->FindAs<ui::Timer>(name) : nullptr;
}

void SetMainWindowTimer(ProgramState& s, std::string_view name, bool on) {
  if (ui::Timer* t = MainWindowTimer(s, name)) t->SetEnabled(on);
}

}  // namespace

void StopTimers(ProgramState& s) {
  SetMainWindowTimer(s, "NetWorkTimer", false);
  SetMainWindowTimer(s, "WebTimer", false);
}

void StartNetworking(ProgramState& s) {
  // Stands before the return below, so a station with an empty NetUserStatus still gets its web
  // timer back.
  if (s.core.WebTimerWasOn) SetMainWindowTimer(s, "WebTimer", true);
  if (s.core.sharing.NetUserStatus.empty()) return;
  // Stamped before the timer is enabled, so its first tick does not count the pause as idle time.
  StampLastActivity(s);
  SetMainWindowTimer(s, "NetWorkTimer", true);
}

void StopWebTimer(ProgramState& s) { SetMainWindowTimer(s, "WebTimer", false); }

void StampLastActivity(ProgramState& s) { s.core.LastActivityTime = s.clock->Now().SecondsSinceMidnight(); }

}  // namespace kvt
