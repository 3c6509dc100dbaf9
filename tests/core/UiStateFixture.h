#pragma once
// A fresh program state with the headless screen attached and the shared
// windows registered; the host runs on the state's fake clock and beeps
// into the state's recording shell.

#include <gtest/gtest.h>

#include <string>

#include "core/windows/SharedWindows.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Ui.h"
#include "tests/support/TestState.h"

namespace kvt::test {

class UiStateTest : public ::testing::Test {
 protected:
  UiStateTest() {
    ts.AttachScreen();
    RegisterSharedWindows(s());
  }
  // The windows go before the host they report to.
  ~UiStateTest() override { s().forms.reset(); }

  ProgramState& s() { return ts.s(); }
  RecordingShell& shell() { return dynamic_cast<RecordingShell&>(*ts.s().shell); }
  int Shown(const std::string& form) const {
    int n = 0;
    for (const auto& e : host.Events())
      if (e.kind == headless::HostEvent::Kind::Shown && e.text == form) ++n;
    return n;
  }

  TestState ts;
  headless::HeadlessHost& host = ts.host();
};

// A stand-in main window with the two background timers as designed:
// disabled, 1 s and 6 s.
class TestMainWindow : public ui::Form {
 public:
  explicit TestMainWindow(ui::Host& h) : ui::Form(h, "frmMain") {
    NetWorkTimer.SetInterval(1000);
    NetWorkTimer.SetEnabled(false);
    WebTimer.SetInterval(6000);
    WebTimer.SetEnabled(false);
  }
  ui::Timer& NetWorkTimer = Add<ui::Timer>("NetWorkTimer");
  ui::Timer& WebTimer = Add<ui::Timer>("WebTimer");
};

}  // namespace kvt::test
