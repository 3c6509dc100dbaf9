#pragma once
// A headless host on a fake clock, for the forms model's tests.

#include <gtest/gtest.h>

#include "platform/clock/Clock.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Ui.h"

namespace kvt::ui::test {

class HeadlessTest : public ::testing::Test {
 protected:
  FakeClock clock{DateTime{{2021, 9, 13}, 8, 0, 0}};
  RecordingShell shell;
  headless::HeadlessHost host{clock, shell};
};

// A window made in a test: controls are added by the test itself.
class TestForm : public Form {
 public:
  TestForm(Host& h, std::string name) : Form(h, std::move(name)) {}
};

}  // namespace kvt::ui::test
