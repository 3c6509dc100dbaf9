// The host hears of the end of each user action and timer tick (where the
// program tells what it kept for that moment): an action in a modal window
// before the one that opened it, never for an action refused or one that
// ended by an exception.

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/ui/HeadlessFixture.h"

namespace kvt::ui::test {
namespace {

class ActionEnd : public HeadlessTest {
 protected:
  void SetUp() override {
    host.SetAfterUserAction([this] { log.push_back("end"); });
  }
  std::vector<std::string> log;
};

TEST_F(ActionEnd, EachActionAndTickEndsOnceAndAModalOnesFirst) {
  TestForm main{host, "frmMain"}, dialog{host, "frmDialog"};
  auto& save = main.Add<CommandButton>("cmdSave");
  auto& open = main.Add<CommandButton>("cmdOpen");
  auto& ok = dialog.Add<CommandButton>("cmdOK");
  auto& tick = main.Add<Timer>("Timer1");
  save.OnClick = [this] { log.push_back("save"); };
  open.OnClick = [&] {
    log.push_back("open");
    dialog.ShowModal();
    log.push_back("back");
  };
  ok.OnClick = [&] {
    log.push_back("ok");
    dialog.Hide();
  };
  tick.OnTimer = [&] {
    log.push_back("tick");
    tick.SetEnabled(false);
  };
  host.OnModal("frmDialog", [&](Form&) { ok.UserClick(); });
  main.Show();
  save.UserClick();
  open.UserClick();
  tick.SetInterval(100);
  host.Advance(0.15);
  EXPECT_EQ(log, (std::vector<std::string>{"save", "end", "open", "ok", "end", "back", "end", "tick", "end"}));
}

TEST_F(ActionEnd, ARefusedActionOrOneEndedByAnExceptionTellsNothing) {
  TestForm main{host, "frmMain"};
  auto& off = main.Add<CommandButton>("cmdOff");
  auto& fails = main.Add<CommandButton>("cmdFails");
  off.OnClick = [this] { log.push_back("off"); };
  fails.OnClick = [this] {
    log.push_back("fails");
    throw std::runtime_error("the program ends");
  };
  host.SetMessageResponder(nullptr);
  main.Show();
  off.SetEnabled(false);
  EXPECT_ANY_THROW(off.UserClick());  // the headless host fails a refused action
  EXPECT_THROW(fails.UserClick(), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"fails"}));
}

}  // namespace
}  // namespace kvt::ui::test
