// Modal windows run a nested loop of Qt's and return when they hide or
// unload; one modal window may open another; timers tick under them; the
// program's end leaves from inside any of them.

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "platform/shell/EndProgram.h"

namespace kvt::qt::testing {
namespace {

// A small window: a button, a timer, a log of what happened.
class Box final : public ui::Form {
 public:
  Box(ui::Host& host, std::string name) : ui::Form(host, name) {
    SetCaption(name);
    SetBorderStyle(ui::kBorderFixedDialog);
    Move(0, 0, 3600, 1800);
    button = &Add<ui::CommandButton>("cmdGo");
    button->Move(120, 120, 1200, 360);
    button->SetCaption("Go");
    timer = &Add<ui::Timer>("tmrTick");
  }
  ui::CommandButton* button;
  ui::Timer* timer;
};

class ModalLoopTest : public ::testing::Test {
 protected:
  TestHost t{"modal"};
  QtHost& host = *t.host;
  Box main{host, "frmMain"}, a{host, "frmA"}, b{host, "frmB"};
  std::vector<std::string> log;
};

TEST_F(ModalLoopTest, AModalWindowOpenedFromAModalWindowReturnsToIt) {
  main.button->OnClick = [&] {
    log.push_back("A opens");
    a.ShowModal();
    log.push_back("A returned");
  };
  a.OnActivate = [&] {
    if (log.size() == 1) Later(host, 20, [&] { Click(host, *a.button); });
  };
  a.button->OnClick = [&] {
    log.push_back("B opens");
    b.ShowModal();
    log.push_back("B returned");
    a.Hide();
  };
  b.OnActivate = [&] {
    EXPECT_TRUE(ProbeWindow(host, b).modal);
    // Behind B, A and the main window take no clicks.
    Later(host, 20, [&] {
      Click(host, *main.button);
      Click(host, *a.button);
      b.Unload();
    });
  };
  main.Show();
  Click(host, *main.button);
  EXPECT_EQ(log, (std::vector<std::string>{"A opens", "B opens", "B returned", "A returned"}));
  EXPECT_FALSE(a.Visible());
  EXPECT_FALSE(b.Loaded());
  EXPECT_TRUE(host.ModalForms().empty());
  EXPECT_EQ(host.ActiveForm(), &main);
}

// The ticks themselves end each modal wait, so no count depends on how fast
// the machine is; the far bound only keeps a broken loop from hanging.
constexpr int kNeverWaitForEver = 120000;

TEST_F(ModalLoopTest, TimersTickUnderAModalWindow) {
  int ticksWhileModal = 0;
  bool gaveUp = false;
  main.timer->SetInterval(15);
  main.timer->OnTimer = [&] {
    if (a.Visible() && ++ticksWhileModal == 3) a.Unload();
  };
  main.Show();
  Later(host, kNeverWaitForEver, [&] {
    gaveUp = a.Loaded();
    a.Unload();
  });
  a.ShowModal();
  EXPECT_FALSE(gaveUp);
  EXPECT_EQ(ticksWhileModal, 3);
  EXPECT_FALSE(a.Loaded());
  main.timer->SetEnabled(false);
  // And the modal window's own timer ticks while it is open.
  int own = 0;
  a.timer->SetInterval(15);
  a.timer->OnTimer = [&] {
    if (++own == 2) a.Hide();
  };
  a.ShowModal();
  EXPECT_EQ(own, 2);
}

TEST_F(ModalLoopTest, DoEventsLetsTimersTickInsideAHandler) {
  int ticks = 0;
  main.timer->SetInterval(10);
  main.timer->OnTimer = [&] { ++ticks; };
  main.button->OnClick = [&] {
    // A busy wait of window code that lets the timers in, until they
    // have ticked (bounded only against a broken loop).
    for (int i = 0; i < kNeverWaitForEver / 10 && ticks < 3; ++i) {
      host.DoEvents();
      RunEventsFor(10);
    }
  };
  main.Show();
  Click(host, *main.button);
  EXPECT_GE(ticks, 3);
}

TEST_F(ModalLoopTest, TheProgramEndsFromInsideNestedModalWindows) {
  a.OnActivate = [&] { Later(host, 10, [&] { Click(host, *a.button); }); };
  a.button->OnClick = [&] { b.ShowModal(); };
  b.OnActivate = [&] { Later(host, 10, [&] { Click(host, *b.button); }); };
  b.button->OnClick = [&] { EndProgram("the user chose Exit", 7); };
  main.Show();
  try {
    a.ShowModal();
    FAIL() << "the program did not end";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.ExitCode(), 7);
    EXPECT_EQ(ended.Reason(), "the user chose Exit");
  }
  // Nothing runs any more once the program ends.
  int clicked = 0;
  main.button->OnClick = [&] { ++clicked; };
  Click(host, *main.button);
  EXPECT_EQ(clicked, 0);
}

TEST_F(ModalLoopTest, ModelessWindowsStayOpenBesideTheMainWindow) {
  main.Show();
  a.Show();
  b.Show();
  EXPECT_TRUE(ProbeWindow(host, main).visible);
  EXPECT_TRUE(ProbeWindow(host, a).visible);
  EXPECT_TRUE(ProbeWindow(host, b).visible);
  EXPECT_FALSE(ProbeWindow(host, a).modal);
  EXPECT_TRUE(ProbeWindow(host, a).dialog);  // a fixed dialog border
  int clicked = 0;
  main.button->OnClick = [&] { ++clicked; };
  Click(host, *main.button);
  EXPECT_EQ(clicked, 1);
  a.Unload();
  EXPECT_FALSE(ProbeWindow(host, a).exists);
  EXPECT_TRUE(ProbeWindow(host, b).visible);
}

TEST_F(ModalLoopTest, RunEndsWhenTheLastFormUnloads) {
  main.Show();
  a.Show();
  Later(host, 10, [&] { a.Unload(); });
  Later(host, 30, [&] { main.Unload(); });
  host.Run();
  EXPECT_FALSE(main.Loaded());
  EXPECT_FALSE(a.Loaded());
}

}  // namespace
}  // namespace kvt::qt::testing
