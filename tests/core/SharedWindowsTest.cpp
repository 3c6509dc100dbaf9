// The shared windows on the headless host: the self-closing notice, the
// spinner, the wait window and the repaint pause.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/services/MasterLog.h"
#include "core/services/Text.h"
#include "core/windows/RepaintPace.h"
#include "core/services/UserTalk.h"
#include "core/windows/WaitWindow.h"
#include "platform/fs/FileError.h"
#include "core/windows/DrawnPicture.h"
#include "core/windows/NoticePicture.h"
#include "core/windows/ScreenCatchUp.h"
#include "core/windows/SharedWindows.h"
#include "core/windows/frmQuicky.h"
#include "core/windows/frmSpinner.h"
#include "core/windows/frmWait.h"
#include "platform/fs/TextFile.h"
#include "tests/core/UiStateFixture.h"

namespace kvt::test {
namespace {

using SharedWindows = UiStateTest;

const std::string kNotice = "Please contact Ms. Office about updating your software to include this feature.";

TEST_F(SharedWindows, TheNoticeClosesItselfAfterFourSecondsBeepingAtOpenAndClose) {
  s().install.supportContact = "Ms. Office";
  FeatureNotAvailable(s());
  auto& notice = s().forms->Get<frmQuicky>();
  ASSERT_TRUE(notice.Visible());
  EXPECT_FALSE(notice.IsModal());
  EXPECT_EQ(notice.Label1.Caption(), kNotice);
  EXPECT_EQ(notice.Caption(), "Please Note");
  EXPECT_EQ(shell().beeps, 1);
  host.Advance(3.99);
  EXPECT_TRUE(notice.Visible());
  EXPECT_EQ(shell().beeps, 1);
  host.Advance(0.01);
  EXPECT_FALSE(notice.Loaded());
  EXPECT_EQ(shell().beeps, 2);
}

TEST_F(SharedWindows, ASecondNoticeWaitsUntilTheFirstIsGone) {
  s().install.supportContact = "Ms. Office";
  FeatureNotAvailable(s());
  host.Advance(2);
  s().install.supportContact = "Mr. Other";
  FeatureNotAvailable(s());
  auto& notice = s().forms->Get<frmQuicky>();
  EXPECT_EQ(notice.Label1.Caption(), kNotice);
  EXPECT_EQ(Shown("frmQuicky"), 1);
  EXPECT_EQ(shell().beeps, 1);
  host.Advance(2);  // the first notice's 4 s, not restarted by the second call
  EXPECT_FALSE(notice.Loaded());
  FeatureNotAvailable(s());
  EXPECT_EQ(Shown("frmQuicky"), 2);
  EXPECT_EQ(notice.Label1.Caption(), "Please contact Mr. Other about updating your software to include this feature.");
}

TEST_F(SharedWindows, OkClosesTheNoticeAtOnce) {
  FeatureNotAvailable(s());
  auto& notice = s().forms->Get<frmQuicky>();
  notice.Command1.UserClick();  // "OK"
  EXPECT_FALSE(notice.Loaded());
  EXPECT_EQ(shell().beeps, 2);
  host.Advance(5);
  EXPECT_EQ(shell().beeps, 2);  // its timer went with it
}

// The notice's picture is a sign the program draws into its folder once.
TEST_F(SharedWindows, TheNoticeShowsThePictureTheProgramDrew) {
  const std::string file = s().BasePath() + kNoticePictureFile;
  FeatureNotAvailable(s());
  auto& notice = s().forms->Get<frmQuicky>("frmQuicky");
  ASSERT_TRUE(s().fs.FileExists(file));
  EXPECT_EQ(notice.Image1.GetPicture().file, s().fs.Resolve(file));
  EXPECT_EQ(notice.Image1.Width(), 480);  // 32 pixels: the picture's place on the form
  EXPECT_EQ(notice.Image1.Height(), 480);
}

// Where the program folder takes no such file the notice still shows its
// message, without the picture.
TEST_F(SharedWindows, TheNoticeShowsItsMessageWhenThePictureCannotBeWritten) {
  s().fs.MkDir(s().BasePath() + kNoticePictureFile);  // a folder in the file's place
  FeatureNotAvailable(s());
  auto& notice = s().forms->Get<frmQuicky>("frmQuicky");
  EXPECT_TRUE(notice.Visible());
  EXPECT_TRUE(notice.Image1.GetPicture().Empty());
  EXPECT_EQ(notice.Label1.Caption(), NotAvailableText(s()));
}

// A drawn picture is a BMP of its pixels, bottom row first, rows padded to
// four bytes.
TEST(DrawnPicture, SquareBitmapStoresItsPixelsBottomUpInPaddedRows) {
  const std::string bmp = SquareBitmap(3, [](int x, int y) { return y == 0 && x == 0 ? 0x112233u : 0xFFFFFFu; });
  ASSERT_EQ(bmp.size(), 54u + 3 * 12);  // 9 bytes a row, padded to 12
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(static_cast<unsigned char>(bmp[18]), 3);  // width
  EXPECT_EQ(static_cast<unsigned char>(bmp[22]), 3);  // height
  const std::size_t topRow = 54 + 2 * 12;  // the last row stored
  EXPECT_EQ(bmp.substr(topRow, 3), "\x33\x22\x11");  // blue, green, red
  EXPECT_EQ(bmp.substr(54, 3), "\xFF\xFF\xFF");
  EXPECT_EQ(bmp.substr(54 + 9, 3), std::string(3, '\0'));
}

TEST_F(SharedWindows, AModalNoticeEndsTheCallersWaitAfterFourSeconds) {
  auto& notice = s().forms->Loaded<frmQuicky>();
  notice.Label1.SetCaption("Saved.");
  host.OnModal("frmQuicky", host.TimersCloseIt(10));
  notice.ShowModal();
  EXPECT_FALSE(notice.Loaded());
  EXPECT_EQ(host.NowMs(), 4000);
}

// A modal notice asked for while one is still up (a timer's retry while
// the first caller waits): the one notice shows the newer text for its
// full 4 s, and each caller waits until it has closed.
TEST_F(SharedWindows, AModalNoticeOverAModalNoticeShowsTheNewerTextAndBothCallersWait) {
  s().forms->Register("frmMain", [this] { return std::make_unique<TestMainWindow>(host); });
  auto& main = s().forms->Get<TestMainWindow>("frmMain");
  std::optional<long long> secondBack;
  main.NetWorkTimer.OnTimer = [&] {
    if (secondBack) return;
    main.NetWorkTimer.SetEnabled(false);
    ShowNoticeModal(s(), "Second");
    secondBack = host.NowMs();
  };
  main.Show();
  main.NetWorkTimer.SetEnabled(true);
  std::vector<std::string> captions;
  host.OnModal("frmQuicky", [&](ui::Form& f) {
    captions.push_back(s().forms->Get<frmQuicky>().Label1.Caption());
    host.TimersCloseIt(10)(f);
  });
  ShowNoticeModal(s(), "First");
  EXPECT_EQ(captions, (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(secondBack, 5000);  // its own 4 s from the timer's second
  EXPECT_EQ(host.NowMs(), 5000);  // the first caller waited for it too
  EXPECT_FALSE(s().forms->Get<frmQuicky>().Loaded());
  EXPECT_TRUE(host.ModalForms().empty());
}

TEST_F(SharedWindows, AModalNoticeOverAShownNoticeTakesItsPlaceAndWaits) {
  ShowNotice(s(), "First");
  host.Advance(3);
  auto& notice = s().forms->Get<frmQuicky>();
  std::string seen;
  host.OnModal("frmQuicky", [&](ui::Form& f) {
    seen = notice.Label1.Caption();
    EXPECT_TRUE(notice.IsModal());
    host.TimersCloseIt(10)(f);
  });
  ShowNoticeModal(s(), "Second");
  EXPECT_EQ(seen, "Second");
  EXPECT_EQ(host.NowMs(), 7000);  // 4 s from the second, not 1 s left of the first
  EXPECT_FALSE(notice.Loaded());
}

TEST_F(SharedWindows, TheSpinnerTurnsEveryTenthOfASecondAndStopsAfterThreeSeconds) {
  auto& spinner = s().forms->Get<frmSpinner>();
  std::vector<int> frames;
  host.OnModal("frmSpinner", [&](ui::Form&) {
    // The frames lie on one another, low on the screen.
    for (int i = 1; i < frmSpinner::kFrames; ++i) {
      EXPECT_EQ(spinner.Spinner(i).Left(), spinner.Spinner(0).Left());
      EXPECT_EQ(spinner.Spinner(i).Top(), spinner.Spinner(0).Top());
    }
    EXPECT_EQ(spinner.Left(), (host.ScreenWidth() - spinner.Width()) / 2);
    EXPECT_EQ(spinner.Top(), host.ScreenHeight() - 3 * spinner.Height());
    for (int tick = 0; tick <= 9; ++tick) {
      int shown = 0;
      for (int i = 0; i < frmSpinner::kFrames; ++i) shown += spinner.Spinner(i).Visible() ? 1 : 0;
      EXPECT_EQ(shown, 1) << "tick " << tick;
      frames.push_back(spinner.ShownFrame().value_or(-1));
      host.Advance(0.1);
    }
    EXPECT_TRUE(host.AdvanceUntil([&] { return !spinner.Loaded(); }, 5));
  });
  spinner.ShowModal();
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1}));
  EXPECT_FALSE(spinner.Loaded());
  EXPECT_EQ(host.NowMs(), 3000);
}

TEST_F(SharedWindows, TheSpinnerStandsStillWithNoFrameShown) {
  auto& spinner = s().forms->Loaded<frmSpinner>();
  spinner.Spinner(0).SetVisible(false);
  spinner.Show();
  host.Advance(0.5);
  EXPECT_FALSE(spinner.ShownFrame().has_value());
  host.Advance(3);
  EXPECT_FALSE(spinner.Loaded());
}

TEST_F(SharedWindows, TheWaitWindowIsCentredOnTheScreen) {
  auto& wait = s().forms->Get<frmWait>();
  wait.Show();
  EXPECT_EQ(wait.Width(), 7110);
  EXPECT_EQ(wait.Height(), 1800);
  EXPECT_EQ(wait.Left(), (host.ScreenWidth() - 7110) / 2);
  EXPECT_EQ(wait.Top(), (host.ScreenHeight() - 1800) / 2);
  EXPECT_FALSE(wait.ProgressBar2.Visible());
  EXPECT_TRUE(wait.ProgressBar1.Visible());
  EXPECT_EQ(wait.Caption(), "Please wait while computer performs these tasks:");
}

std::vector<std::string> Printed(const frmWait& wait) {
  std::vector<std::string> texts;
  for (const auto& run : wait.Surface().Page().texts) texts.push_back(run.text);
  return texts;
}

TEST_F(SharedWindows, TheWaitHandleDrivesTheWaitWindow) {
  auto handle = std::make_unique<WaitWindow>(s(), "  Building student list.", 40);
  auto& wait = s().forms->Get<frmWait>();
  ASSERT_TRUE(wait.Visible());
  EXPECT_FALSE(wait.IsModal());
  EXPECT_EQ(Printed(wait), (std::vector<std::string>{"  Building student list."}));
  EXPECT_EQ(wait.ProgressBar1.Max(), 40);
  handle->Progress(12);
  EXPECT_EQ(wait.ProgressBar1.Value(), 12);
  handle->Progress(41);  // one past the end holds at the end
  EXPECT_EQ(wait.ProgressBar1.Value(), 40);
  ts.clock().Advance(kRepaintInterval);
  handle->Caption(" 17");
  EXPECT_EQ(wait.Caption(), " 17");
  PrintInOpenWait(s(), "  Doe, Jane recovered");
  EXPECT_EQ(Printed(wait), (std::vector<std::string>{"  Doe, Jane recovered"}));
  {
    // A second user reuses the shown window from a fresh start.
    WaitWindow second(s(), "Searching for records with blank names.", 0);
    EXPECT_EQ(Printed(wait), (std::vector<std::string>{"Searching for records with blank names."}));
    EXPECT_EQ(wait.ProgressBar1.Value(), 0);
    EXPECT_EQ(wait.ProgressBar1.Max(), 1);  // an empty file still gets a range
  }
  {
    // A task that cannot tell how far it is shows its line without a bar.
    WaitWindow line(s(), "Printing Report");
    EXPECT_EQ(Printed(wait), (std::vector<std::string>{"Printing Report"}));
    EXPECT_FALSE(wait.ProgressBar1.Visible());
    WaitWindow next(s(), "Scanning data", 5);
    EXPECT_TRUE(wait.ProgressBar1.Visible());
  }
  EXPECT_FALSE(wait.Loaded());
  // Closed: the other calls leave it closed.
  handle->Progress(1);
  PrintInOpenWait(s(), "late");
  CaptionOpenWait(s(), "late");
  handle.reset();
  EXPECT_FALSE(wait.Loaded());
}

TEST_F(SharedWindows, TheWaitWindowRepaintsAtABoundedRateAndShowsTheLatestProgress) {
  WaitWindow handle(s(), "  Building student list.", 16000);
  auto& wait = s().forms->Get<frmWait>("frmWait");
  int repaints = 0;
  double shown = wait.ProgressBar1.Value();
  // Ten records a millisecond for a second of the program's clock.
  for (std::size_t n = 1; n < 10000; ++n) {
    handle.Progress(n);
    if (wait.ProgressBar1.Value() != shown) {
      ++repaints;
      shown = wait.ProgressBar1.Value();
      EXPECT_EQ(shown, static_cast<double>(n)) << "a repaint shows the latest value";
    }
    if (n % 10 == 0) ts.clock().Advance(0.001);
  }
  EXPECT_GE(repaints, 19);
  EXPECT_LE(repaints, 22);
  // The caption is paced with the bar: the latest comes with the next repaint.
  ts.clock().Advance(kRepaintInterval);
  handle.Caption(" 1");
  EXPECT_EQ(wait.Caption(), " 1");
  handle.Caption(" 2");
  EXPECT_EQ(wait.Caption(), " 1");
  ts.clock().Advance(kRepaintInterval);
  handle.Progress(15000);
  EXPECT_EQ(wait.Caption(), " 2");
  EXPECT_EQ(wait.ProgressBar1.Value(), 15000);
  handle.Progress(16000);
  EXPECT_EQ(wait.ProgressBar1.Value(), 16000) << "the end of the bar is shown at once";

  // A fresh task shows its first step at once, however soon it comes.
  WaitWindow next(s(), "Searching for records with blank names.", 10);
  next.Progress(3);
  EXPECT_EQ(wait.ProgressBar1.Value(), 3);
  next.Progress(4);
  EXPECT_EQ(wait.ProgressBar1.Value(), 3);
  ts.clock().Advance(kRepaintInterval);
  next.Progress(5);
  EXPECT_EQ(wait.ProgressBar1.Value(), 5);
}

TEST_F(SharedWindows, TheWaitWindowClosesWhenTheTaskThrows) {
  EXPECT_THROW(
      {
        WaitWindow wait(s(), "  Scanning Data Files", 3);
        ASSERT_TRUE(s().forms->Get("frmWait").Visible());
        throw FileError(ErrDiskNotReady, "maindata.dat");
      },
      FileError);
  EXPECT_FALSE(s().forms->Get("frmWait").Loaded());
}

TEST(WaitWindowWithoutScreen, DoesNothing) {
  TestState ts;
  WaitWindow wait(ts.s(), "  Building student list.", 4);
  wait.Progress(2);
  wait.Caption("x");
  EXPECT_FALSE(ts.s().forms);
}

TEST_F(SharedWindows, ScreenCatchUpEndsTheCallersWaitAfter72MsUnseen) {
  s().core.School = "Lincoln High";
  auto& pause = s().forms->Get<ScreenCatchUp>();
  int left = 0;
  host.OnModal("ScreenCatchUp", [&](ui::Form& f) {
    left = f.Left();
    host.TimersCloseIt(1)(f);
  });
  pause.ShowModal();
  EXPECT_EQ(left, host.ScreenWidth() + 100);
  EXPECT_FALSE(pause.Loaded());
  EXPECT_EQ(host.NowMs(), 72);
  // The next showing starts again from the design: the timer off until
  // the window is activated.
  pause.Load();
  EXPECT_FALSE(pause.Timer1.Running());
}

// A main window whose load is the start-up: it counts its loads, gets the
// school name at load `schoolAtLoad` (0 = never) and, as the sharing step
// does, shows the repaint pause while the name is still empty.
class StartUpMain : public TestMainWindow {
 public:
  StartUpMain(ui::Host& h, ProgramState& s, int schoolAtLoad, bool pauseInLoad) : TestMainWindow(h) {
    OnLoad = [this, &s, schoolAtLoad, pauseInLoad] {
      ++loads;
      if (loads == schoolAtLoad) s.core.School = "Lincoln High";
      if (pauseInLoad && s.core.School.empty()) s.forms->Get("ScreenCatchUp").ShowModal();
    };
  }
  int loads = 0;
};

struct ReloadCase {
  int schoolAtLoad;
  bool pauseInLoad;
  int loads;
  bool logged;
};

class ScreenCatchUpReloads : public UiStateTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ScreenCatchUpReloads, ReloadTheMainWindowWhileTheSchoolIsUnknownAtMostThreeTimes) {
  const ReloadCase c = GetParam();
  s().forms->Register("frmMain", [this, c] {
    return std::make_unique<StartUpMain>(host, s(), c.schoolAtLoad, c.pauseInLoad);
  });
  host.OnModal("ScreenCatchUp", host.TimersCloseIt(1));
  auto& main = s().forms->Get<StartUpMain>("frmMain");
  if (c.pauseInLoad) {
    main.Load();
  } else {
    main.Load();
    s().forms->Get("ScreenCatchUp").ShowModal();
  }
  EXPECT_EQ(main.loads, c.loads);
  EXPECT_TRUE(main.Loaded());
  EXPECT_FALSE(s().forms->Get("ScreenCatchUp").Loaded());
  EXPECT_TRUE(host.ModalForms().empty());
  const bool logged = s().fs.FileExists(MasterLogPath(s())) &&
                      ReadAll(s().fs, MasterLogPath(s())).find(kReloadsExhaustedNote) != std::string::npos;
  EXPECT_EQ(logged, c.logged);
}

INSTANTIATE_TEST_SUITE_P(SharedWindows, ScreenCatchUpReloads,
                         ::testing::Values(ReloadCase{1, false, 1, false},  // known: no reload
                                           ReloadCase{2, false, 2, false}, ReloadCase{4, false, 4, false},
                                           ReloadCase{0, false, 4, true},  // 3 reloads, then the log
                                           ReloadCase{3, true, 3, false},  // the start-up shows it again
                                           ReloadCase{0, true, 4, true}));

TEST_F(SharedWindows, ScreenCatchUpWithoutAMainWindowIsOnlyThePause) {
  host.OnModal("ScreenCatchUp", host.TimersCloseIt(1));
  s().forms->Get("ScreenCatchUp").ShowModal();
  EXPECT_EQ(host.NowMs(), 72);
  EXPECT_FALSE(s().fs.FileExists(MasterLogPath(s())));
}

TEST_F(SharedWindows, TheUserIsToldAndAskedThroughTheHost) {
  host.AnswerMessage(ui::MsgResult::OK, "Saved");
  Tell(s(), "Saved.");
  host.AnswerMessage(ui::MsgResult::OK);
  Tell(s(), "Disk full", ui::MsgIcon::Critical, "Backup");
  host.AnswerMessage(ui::MsgResult::No);
  ui::MessageRequest question{"Delete it?", ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 2, "Delete"};
  EXPECT_EQ(Ask(s(), question), ui::MsgResult::No);
  ASSERT_EQ(host.Messages().size(), 3u);
  EXPECT_EQ(host.Messages()[0].request.buttons, ui::MsgButtons::OK);
  EXPECT_EQ(host.Messages()[1].request.icon, ui::MsgIcon::Critical);
  EXPECT_EQ(host.Messages()[1].request.title, "Backup");
  EXPECT_EQ(host.Messages()[2].request.buttons, ui::MsgButtons::YesNoCancel);
  EXPECT_EQ(host.Messages()[2].request.defaultButton, 2);
}

TEST(SharedWindowRegistry, NeedsTheScreenAttached) {
  TestState ts;
  EXPECT_THROW(RegisterSharedWindows(ts.s()), std::logic_error);
}

TEST(UserTalk, TypedTextComesBackAndCancelIsNothing) {
  TestState ts;
  ts.host().AnswerInput("abc", "pass code");
  ts.host().CancelInput();
  EXPECT_EQ(AskMasked(ts.s(), "Please enter your pass code."), "abc");
  EXPECT_EQ(AskText(ts.s(), "Name?"), std::nullopt);
  ASSERT_EQ(ts.host().Inputs().size(), 2u);
  EXPECT_TRUE(ts.host().Inputs()[0].request.masked);
  EXPECT_FALSE(ts.host().Inputs()[1].request.masked);
}

TEST(UserTalk, ABoxNobodyExpectedFailsTheTest) {
  TestState ts;
  EXPECT_THROW(Tell(ts.s(), "Surprise"), headless::UnexpectedDialog);
}

TEST(UserTalk, WithoutAHostIsAFaultOfTheCaller) {
  TestState ts;
  ts.s().host = nullptr;
  EXPECT_THROW(Tell(ts.s(), "Nobody reads this"), std::logic_error);
}

}  // namespace
}  // namespace kvt::test
