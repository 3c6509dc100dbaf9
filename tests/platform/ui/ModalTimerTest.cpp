// Modal windows run through their drivers; timers tick with the fake
// clock, in time order, also under modal windows.

#include <string>
#include <vector>

#include "tests/platform/ui/HeadlessFixture.h"

namespace kvt::ui::test {
namespace {

// Checks how modal windows and timers share one fake clock. Advance moves the clock by seconds and
// fires the timers that fall due on the way, while ShowModal runs the driver registered under the
// form's name, which has to close the window before it returns. Drivers may call Advance or click
// further buttons themselves, so ticks and nested windows interleave inside a single click. Stamp
// puts the host's milliseconds before each entry, so one log comparison checks both order and
// time.
class ModalTimers : public HeadlessTest {
 protected:
  std::vector<std::string> log;
  std::string Stamp(const std::string& what) { return std::to_string(host.NowMs()) + " " + what; }
  Timer& AddTimer(Form& f, const std::string& name, int ms) {
    auto& t = f.Add<Timer>(name);
    t.SetInterval(ms);
    // f and t are references, so the captures mean the form and the timer themselves and stay good
    // after AddTimer returns, as long as those two live.
    t.OnTimer = [this, &f, &t] { log.push_back(Stamp(f.Name() + "." + t.Name())); };
    return t;
  }
};

TEST_F(ModalTimers, TicksFireInTimeOrderAcrossTimers) {
  TestForm f{host, "frmMain"};
  AddTimer(f, "T1", 300);
  AddTimer(f, "T2", 500);
  f.Show();
  host.Advance(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"300 frmMain.T1", "500 frmMain.T2", "600 frmMain.T1", "900 frmMain.T1",
                                           "1000 frmMain.T2"}));
  EXPECT_EQ(clock.Now().second, 1);
}

TEST_F(ModalTimers, ThreeNestedModalWindowsWithTimersTickingUnderThem) {
  TestForm main{host, "frmMain"}, a{host, "frmA"}, b{host, "frmB"}, c{host, "frmC"};
  AddTimer(main, "NetWorkTimer", 1000);
  AddTimer(a, "TimerA", 400);
  auto& openA = main.Add<CommandButton>("cmdA");
  auto& openB = a.Add<CommandButton>("cmdB");
  auto& openC = b.Add<CommandButton>("cmdC");
  // ShowModal returns only once its window is closed, so the innermost handler logs first: C, then
  // B, then A.
  openA.OnClick = [&] { a.ShowModal(); log.push_back(Stamp("A closed")); };
  openB.OnClick = [&] { b.ShowModal(); log.push_back(Stamp("B closed")); };
  openC.OnClick = [&] { c.ShowModal(); log.push_back(Stamp("C closed")); };
  host.OnModal("frmA", [&](Form& f) {
    // Brings the clock to 500, past frmA's first tick at 400. The further second in frmC's driver
    // then ends at 1500.
    host.Advance(0.5);
    openB.UserClick();
    f.Unload();
  });
  host.OnModal("frmB", [&](Form& f) {
    openC.UserClick();
    f.Hide();
  });
  host.OnModal("frmC", [&](Form& f) {
    // Under three modal windows the main window's and frmA's timers tick.
    host.Advance(1.0);
    EXPECT_THROW(openA.UserClick(), headless::RefusedUserAction);  // behind the modal windows
    EXPECT_EQ(host.ModalForms().size(), 3u);
    f.Unload();
  });
  main.Show();
  openA.UserClick();
  EXPECT_EQ(log, (std::vector<std::string>{"400 frmA.TimerA", "800 frmA.TimerA", "1000 frmMain.NetWorkTimer",
                                           "1200 frmA.TimerA", "1500 C closed", "1500 B closed",
                                           "1500 A closed"}));
  EXPECT_TRUE(host.ModalForms().empty());
  EXPECT_EQ(host.ActiveForm(), &main);
  // frmA is unloaded: its timer stopped; the main window's goes on.
  log.clear();
  // Runs from 1500 to 2500. TimerA would have ticked at 1600, 2000 and 2400 if it were still
  // going.
  host.Advance(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"2000 frmMain.NetWorkTimer"}));
}

TEST_F(ModalTimers, ATickDoesNotStartAgainWhileItsHandlerShowsAModalWindow) {
  TestForm main{host, "frmMain"}, q{host, "frmQuestion"};
  auto& slow = AddTimer(main, "Slow", 1000);
  AddTimer(main, "Fast", 250);
  int slowTicks = 0;
  // Replaces the logging handler from AddTimer. The first tick stays inside ShowModal until the
  // driver is done; later ticks only log.
  slow.OnTimer = [&] {
    if (++slowTicks > 1) return log.push_back(Stamp("slow"));
    log.push_back(Stamp("slow starts"));
    q.ShowModal();
    log.push_back(Stamp("slow ends"));
  };
  host.OnModal("frmQuestion", [&](Form& f) {
    // Takes the clock from 1000 to 3200. Fast keeps ticking, starting with its own tick for 1000,
    // which was still waiting when Slow's handler opened the window.
    host.Advance(2.2);  // Slow is due twice meanwhile, but its tick still runs
    f.Hide();
  });
  main.Show();
  host.Advance(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"250 frmMain.Fast", "500 frmMain.Fast", "750 frmMain.Fast",
                                           "1000 slow starts", "1000 frmMain.Fast", "1250 frmMain.Fast",
                                           "1500 frmMain.Fast", "1750 frmMain.Fast", "2000 frmMain.Fast",
                                           "2250 frmMain.Fast", "2500 frmMain.Fast", "2750 frmMain.Fast",
                                           "3000 frmMain.Fast", "3200 slow ends"}));
  // The held-up tick runs once, late, and is not made up for.
  log.clear();
  host.Advance(1.5);
  std::vector<std::string> late;
  for (const auto& l : log)
    if (l.ends_with(" slow")) late.push_back(l);
  // The next tick counts from the late one, 3200 + 1000 = 4200, not from the old rhythm of whole
  // seconds.
  EXPECT_EQ(late, (std::vector<std::string>{"3200 slow", "4200 slow"}));
}

TEST_F(ModalTimers, ANoticeThatClosesItselfWithItsTimer) {
  // Like the self-closing notice: beeps on load and unload, gone after 4 s.
  TestForm notice{host, "frmQuicky"};
  auto& t = notice.Add<Timer>("Timer1");
  t.SetInterval(4000);
  t.OnTimer = [&] { notice.Unload(); };
  notice.OnLoad = [&] { host.Beep(); };
  notice.OnUnload = [&](int&) { host.Beep(); };
  host.OnModal("frmQuicky", host.TimersCloseIt(10));
  notice.ShowModal();
  EXPECT_FALSE(notice.Loaded());
  // The clock stands at the tick that unloaded the form.
  EXPECT_EQ(host.NowMs(), 4000);
  EXPECT_EQ(host.Beeps(), 2);
  EXPECT_EQ(shell.beeps, 2);
}

TEST_F(ModalTimers, TimersRestartStopAndDoNotRunUnloadedOrDisabled) {
  TestForm f{host, "frmMain"};
  auto& t = AddTimer(f, "Timer1", 1000);
  t.SetEnabled(false);
  host.Advance(5);  // not loaded, and disabled
  f.Show();
  host.Advance(2);
  EXPECT_TRUE(log.empty());
  t.SetEnabled(true);  // counts from now (7000)
  host.Advance(0.6);
  // Without this restart the timer would have ticked at 8000, in the middle of the next wait.
  t.SetEnabled(true);  // enabling again restarts the count (7600)
  host.Advance(0.6);
  t.SetInterval(300);  // a new interval restarts it too (8200)
  // 8200 + 300 gives the only tick, at 8500. The five seconds after the unload add none.
  host.Advance(0.3);
  f.Unload();
  host.Advance(5);
  EXPECT_EQ(log, (std::vector<std::string>{"8500 frmMain.Timer1"}));
}

TEST_F(ModalTimers, DoEventsLetsABusyWaitEnd) {
  TestForm f{host, "frmMain"};
  int ticks = 0;
  auto& t = f.Add<Timer>("Timer1");
  t.SetInterval(50);
  t.OnTimer = [&] { ++ticks; };
  f.Show();
  const double until = clock.Timer() + 0.2;
  while (clock.Timer() < until) host.DoEvents();
  EXPECT_EQ(ticks, 4);
}

TEST_F(ModalTimers, AModalWindowNeedsADriverThatClosesIt) {
  TestForm f{host, "frmAsk"};
  EXPECT_THROW(f.ShowModal(), headless::ModalFailure);
  // A failed ShowModal must also take the form off the list of modal windows, or later user
  // actions would find it still in the way.
  EXPECT_FALSE(f.IsModal());
  EXPECT_TRUE(host.ModalForms().empty());
  // Unloaded between the attempts, so that the next ShowModal starts from a closed form.
  f.Unload();
  host.OnModal("frmAsk", [](Form&) {});
  EXPECT_THROW(f.ShowModal(), headless::ModalFailure);  // still open afterwards
  f.Unload();
  host.OnModal("frmAsk", [](Form& form) { form.Hide(); });
  // Hiding is enough to end a modal window; it need not be unloaded.
  f.ShowModal();
  EXPECT_TRUE(host.ModalForms().empty());
}

TEST_F(ModalTimers, AFormUnloadedInItsLoadIsNotShown) {
  TestForm f{host, "frmGone"};
  f.OnLoad = [&] { f.Unload(); };
  f.ShowModal();  // no driver needed: it never opened
  EXPECT_FALSE(f.Loaded());
}

}  // namespace
}  // namespace kvt::ui::test
