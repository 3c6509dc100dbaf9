#pragma once
// A window never seen: shown modal, it lets the screen repaint and ends
// the caller's wait about 72 ms later. While the configuration has not
// been read (School empty) its load first reloads the main window, which
// runs the start-up again.

#include "platform/ui/Form.h"
#include "platform/ui/Timer.h"

namespace kvt {

struct ProgramState;

class ScreenCatchUp : public ui::Form {
 public:
  static constexpr const char* kName = "ScreenCatchUp";

  // Reloads of the main window per showing; the start-up may leave School
  // empty every time (the shared folder stays out of reach).
  static constexpr int kMaxMainReloads = 3;

  ScreenCatchUp(ui::Host& host, ProgramState& s);

  ui::Timer& Timer1 = Add<ui::Timer>("Timer1");

 private:
  void ReloadMainWindow();

  ProgramState& s_;
  // A start-up run by the reload may show this window again; that showing
  // is only the pause.
  bool reloading_ = false;
};

// The pause itself: ScreenCatchUp shown modal, where it is registered.
void RepaintPause(ProgramState& s);

// The master-log line written when the reloads give up.
inline constexpr const char* kReloadsExhaustedNote =
    "ScreenCatchUp: school name still empty after reloading the main window";

}  // namespace kvt
