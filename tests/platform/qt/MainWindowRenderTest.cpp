// KVT started on the sample school in real windows: the main window shows
// its four groups and their buttons, and the Help box, where they are
// placed (15 twips a pixel); a picture of it is left in the build folder
// (qt-output/main-window.png) for a person to look at.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "core/windows/SharedWindows.h"
#include "platform/clock/Clock.h"
#include "platform/print/Printer.h"
#include "platform/qt/TitleRoom.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/Shell.h"
#include "startup/KvtProgram.h"
#include "startup/MainHelp.h"
#include "startup/frmMain.h"
#include "state/InstallSettings.h"
#include "state/ProgramState.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

class MainWindowRenderTest : public SampleSchoolWindows {
 protected:
  MainWindowRenderTest() : SampleSchoolWindows("main") {}

  void SetUp() override {
    SampleSchoolWindows::SetUp();
    shell = dynamic_cast<RecordingShell*>(state->shell.get());
  }
  ui::Form& Main() { return state->forms->Get("frmMain"); }
  frmMain& Window() { return static_cast<frmMain&>(Main()); }
  void TickHelp() {
    Click(host, Window().chkHelp);
    RunEventsFor(10);
  }
  std::string HelpShown() { return Probe(host, Window().help).text; }
  std::string HelpFor(const std::string& control) {
    std::string text = MainHelpText(control, state->core.LevelWord, state->install.makerWebAddress);
    for (char& c : text)
      if (c == '\r') c = '\n';  // a label shows each line end as a new line
    return text;
  }

  RecordingShell* shell = nullptr;
};

TEST_F(MainWindowRenderTest, GroupsAndButtonsAtTheirPlaces) {
  ui::Form& main = Main();
  const WindowProbe w = ProbeWindow(host, main);
  ASSERT_TRUE(w.exists);
  EXPECT_TRUE(w.visible);
  EXPECT_EQ(w.title, "KVT Quorin Level System version date: 08-09-21 - Synthetic High School");
  ExpectWidgets(host, main, {
      {"Frame1", "QGroupBox", 8, 152, 105, 113, "Students: "},
      {"cmdReport", "QPushButton", 16, 168, 89, 25, "Student Record"},
      {"Command11", "QPushButton", 16, 200, 89, 25, "Groups"},
      {"Command10", "QPushButton", 16, 232, 89, 25, "Add Student"},
      {"Frame2", "QGroupBox", 128, 152, 113, 113, "Daily: "},
      {"Command6", "QPushButton", 136, 168, 97, 25, "Clear Slips"},
      {"TimeOuts", "QPushButton", 136, 200, 97, 25, "Minor Infractions"},
      {"Infractions", "QPushButton", 136, 232, 97, 25, "Infractions"},
      {"Frame3", "QGroupBox", 256, 152, 265, 113, "Print: "},
      {"Command3", "QPushButton", 264, 168, 97, 25, "Detention Slips"},
      {"Command4", "QPushButton", 264, 200, 97, 25, "Attendance Lists"},
      {"Command7", "QPushButton", 264, 232, 97, 25, "30 Day Reports"},
      {"Command9", "QPushButton", 376, 168, 137, 25, "Contact Home Requests"},
      {"Command5", "QPushButton", 376, 200, 137, 25, "Quorin Level Lists"},
      {"cmdSlipMaker", "QPushButton", 376, 232, 137, 25, "Slip Maker"},
      {"Frame4", "QGroupBox", 536, 152, 105, 113, "Utilities: "},
      {"Command13", "QPushButton", 544, 168, 89, 25, "Data Analysis"},
      {"cmdUtilities", "QPushButton", 544, 200, 89, 25, "Utilities"},
      {"Command1", "QPushButton", 544, 232, 89, 25, "Close"},
      {"chkHelp", "QCheckBox", 8, 272, 49, 17, "Help"},
  });
  // Help and Guide wait for the Help box; the subscriber note is hidden.
  for (const char* hidden : {"help", "cmdGuide", "Label3"}) {
    EXPECT_FALSE(Probe(host, *main.Find(hidden)).visible) << hidden;
  }
}

TEST_F(MainWindowRenderTest, ScreenshotIsWrittenUnderTheBuildFolder) {
  const auto png = OutputFolder() / "main-window.png";
  fs::remove(png);
  ASSERT_TRUE(SaveScreenshot(host, Main(), png));
  ASSERT_TRUE(fs::exists(png));
  EXPECT_GT(fs::file_size(png), 2000u);
  // With Help ticked, and the notice over it.
  TickHelp();
  MoveMouse(host, Window().cmdReport);
  EXPECT_TRUE(SaveScreenshot(host, Main(), OutputFolder() / "main-window-help.png"));
  FeatureNotAvailable(*state);  // as a button of work not built yet shows it
  RunEventsFor(10);
  EXPECT_TRUE(SaveScreenshot(host, state->forms->Get("frmQuicky"), OutputFolder() / "not-available-notice.png"));
}

bool Dark(unsigned rgb) { return ((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) < 3 * 110; }
constexpr unsigned kWhite = 0xFFFFFF;

// Each frame is a group box: its border line runs through its caption, well
// above its first button, which stands wholly inside it.
TEST_F(MainWindowRenderTest, FramesHaveTheirCaptionOnTheBorderAndTheirButtonsInside) {
  frmMain& w = Window();
  const DrawnImage image = DrawnWindow(host, Main());
  // Command6 "Clear Slips", Command3 "Detention Slips", Command13 "Data Analysis".
  const std::pair<ui::Frame*, ui::CommandButton*> frames[] = {
      {&w.Frame1, &w.cmdReport}, {&w.Frame2, &w.Command6}, {&w.Frame3, &w.Command3}, {&w.Frame4, &w.Command13}};
  for (const auto& [frame, first] : frames) {
    const WidgetProbe f = Probe(host, *frame), b = Probe(host, *first);
    // The top border: the first row that differs from the frame's back, on
    // a column right of the caption.
    const int x = f.x + f.width - 6;
    const unsigned back = image.At(x, f.y);
    int border = -1;
    for (int y = f.y; y < f.y + f.height && border < 0; ++y)
      if (image.At(x, y) != back) border = y;
    ASSERT_GE(border, 0) << frame->Name();
    EXPECT_LT(border + 2, b.y) << frame->Name() << ": the first button straddles the border";
    // The caption's letters reach above and below the line.
    bool above = false, below = false;
    for (int cx = f.x + 8; cx < f.x + 30; ++cx) {
      for (int y = f.y; y < border; ++y) above = above || Dark(image.At(cx, y));
      for (int y = border + 1; y < border + 8; ++y) below = below || Dark(image.At(cx, y));
    }
    EXPECT_TRUE(above && below) << frame->Name() << ": the caption is not on the border";
  }
}

// With Help ticked the Utilities frame and the help box end inside the
// window, their right edges drawn, as far from the right edge as the
// Students frame is from the left one.
TEST_F(MainWindowRenderTest, UtilitiesAndHelpBoxFitInsideTheWindow) {
  TickHelp();
  const WindowProbe window = ProbeWindow(host, Main());
  // 9825 twips less the fixed border, 15 twips a pixel, or wider for the
  // caption with the school's name.
  EXPECT_EQ(window.width, std::max(649, TitleRoom(window.title, 0)));
  const DrawnImage image = DrawnWindow(host, Main());
  const int leftMargin = Probe(host, Window().Frame1).x;
  ASSERT_GT(leftMargin, 0);
  for (const ui::Control* c : {static_cast<ui::Control*>(&Window().Frame4), static_cast<ui::Control*>(&Window().help)}) {
    const WidgetProbe p = Probe(host, *c);
    ASSERT_TRUE(p.visible) << c->Name();
    EXPECT_GE(window.width - (p.x + p.width), leftMargin) << c->Name() << " touches the right edge";
    ASSERT_GE(image.width, p.x + p.width);
    EXPECT_NE(image.At(p.x + p.width - 2, p.y + p.height / 2), kWhite) << c->Name();
  }
}

// Pointing at a button puts that button's help in the box, once; pointing
// at the window's own surface puts the window's text back.
TEST_F(MainWindowRenderTest, MouseMovesShowTheHelpOfTheControlUnderThePointer) {
  frmMain& w = Window();
  TickHelp();
  int moves = 0;
  auto original = w.cmdReport.OnMouseMove;
  w.cmdReport.OnMouseMove = [&](int b, int sh, int x, int y) {
    ++moves;
    original(b, sh, x, y);
  };
  MoveMouse(host, w.cmdReport);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(HelpShown(), HelpFor("cmdReport"));
  MoveMouse(host, w.cmdUtilities);  // inside the Utilities frame
  EXPECT_EQ(HelpShown(), HelpFor("cmdUtilities"));
  MoveMouse(host, w.Command13);  // "Data Analysis"
  EXPECT_EQ(HelpShown(), HelpFor("Command13"));
  MoveMouse(host, w, 4, 300);
  EXPECT_EQ(HelpShown(), HelpFor("frmMain"));
  EXPECT_EQ(moves, 1);
}

// The banner shows the program, the school and its year, on a drawn band.
TEST_F(MainWindowRenderTest, TheBannerIsDrawn) {
  std::string texts;
  for (const auto& run : Window().Picture1.Surface().Page().texts) texts += run.text + "|";
  EXPECT_NE(texts.find("KVT|"), std::string::npos) << texts;
  EXPECT_NE(texts.find("Synthetic High School|"), std::string::npos) << texts;
  EXPECT_NE(texts.find("School year 2021-2022|"), std::string::npos) << texts;
  const WidgetProbe banner = Probe(host, Window().Picture1);
  const DrawnImage image = DrawnWindow(host, Main());
  EXPECT_EQ(image.At(banner.x + banner.width / 2, banner.y + 8), 0x1F3A5Fu);
  // The band runs from edge to edge: no strip of the window's white beside it.
  ASSERT_GT(banner.x, 2);
  for (const int x : {0, banner.x / 2, banner.x, image.width - 1})
    for (const int y : {2, 60, 110}) EXPECT_EQ(image.At(x, y), 0x1F3A5Fu) << x << "," << y;
  // Below the band the window's white, the sharing-mode labels on it.
  EXPECT_EQ(image.At(banner.x / 2, 125), kWhite);
  EXPECT_EQ(image.At(banner.x + banner.width - 4, 125), kWhite);
}

// A notice opens centred over the window that raised it.
TEST_F(MainWindowRenderTest, TheNotAvailableNoticeOpensOverTheMainWindow) {
  FeatureNotAvailable(*state);  // raised while the main window is active
  RunEventsFor(10);
  ui::Form& notice = state->forms->Get("frmQuicky");
  const WindowProbe over = ProbeWindow(host, Main()), n = ProbeWindow(host, notice);
  ASSERT_TRUE(n.visible);
  EXPECT_NEAR(n.x + n.width / 2, over.x + over.width / 2, 3);
  EXPECT_NEAR(n.y + n.height / 2, over.y + over.height / 2, 20);  // title bars aside
  // Its picture, left of the message: the blue of the sign's disc, its
  // white letter in the middle.
  const WidgetProbe picture = Probe(host, *notice.Find("Image1"));
  ASSERT_TRUE(picture.visible);
  EXPECT_EQ(picture.width, 32);
  const DrawnImage drawn = DrawnWindow(host, notice);
  EXPECT_EQ(drawn.At(picture.x + 8, picture.y + 16), 0x2F6FD0u);
  EXPECT_EQ(drawn.At(picture.x + 15, picture.y + 20), kWhite);
  notice.Unload();
}

// A modal notice asked for while one is up, from inside the first one's
// wait: the one window shows the newer text, modal, and OK there lets both
// callers go on.
TEST_F(MainWindowRenderTest, ASecondModalNoticeTakesTheWindowOfTheFirst) {
  ui::Form& notice = state->forms->Get("frmQuicky");
  std::vector<std::string> log;
  WindowProbe shown;
  std::string text;
  Later(host, 10, [&] {
    Later(host, 10, [&] {
      shown = ProbeWindow(host, notice);
      text = Probe(host, *notice.Find("Label1")).text;
      EXPECT_TRUE(SaveScreenshot(host, notice, OutputFolder() / "second-modal-notice.png"));
      Click(host, *notice.Find("Command1"));
    });
    ShowNoticeModal(*state, "A network file is being held by another user, please wait one moment");
    log.push_back("second back");
  });
  ShowNoticeModal(*state, "First notice");
  log.push_back("first back");
  EXPECT_EQ(log, (std::vector<std::string>{"second back", "first back"}));
  EXPECT_TRUE(shown.visible);
  EXPECT_TRUE(shown.modal);
  EXPECT_EQ(text, "A network file is being held by another user, please wait one moment");
  EXPECT_FALSE(notice.Loaded());
  EXPECT_TRUE(host.ModalForms().empty());
}

// Guide without a browser says so and gives the address, in a box over the
// main window.
TEST_F(MainWindowRenderTest, GuideWithoutABrowserTellsTheAddress) {
  TickHelp();
  shell->acceptOpen = false;
  BoxProbe told;
  Later(host, 10, [&] {
    told = ProbeBox();
    AnswerBox("OK");
  });
  Click(host, Window().cmdGuide);
  ASSERT_TRUE(told.open);
  EXPECT_NE(told.text.find("No web browser could be started"), std::string::npos) << told.text;
  EXPECT_NE(told.text.find("https://kvt.example/data/OnLineGuide/guide.htm"), std::string::npos) << told.text;
  const WindowProbe over = ProbeWindow(host, Main());
  EXPECT_NEAR(told.x + told.width / 2, over.x + over.width / 2, 3);
}

// After a key the focused button carries the style's focus mark.
TEST_F(MainWindowRenderTest, TheFocusedButtonShowsTheFocusMark) {
  Type(host, "\t");
  const ui::Control* focused = Main().ActiveControl();
  ASSERT_NE(focused, nullptr);
  ASSERT_TRUE(Probe(host, *focused).focused);
  const DrawnImage marked = DrawnControl(host, *focused);
  EXPECT_TRUE(SaveScreenshot(host, Main(), OutputFolder() / "main-window-focus.png"));
  Type(host, "\t");
  ASSERT_NE(Main().ActiveControl(), focused);
  EXPECT_FALSE(marked == DrawnControl(host, *focused)) << focused->Name() << " looks the same with and without the focus";
}

// Once start-up knows the data folder, PDF printouts go to Printouts in it.
TEST_F(MainWindowRenderTest, PrintoutsGoToTheDataFolder) {
  Printer& printer = host.printer();
  printer.Print("A page");
  printer.EndDoc();
  const fs::path folder = root / "kvt" / "kvt21" / "Printouts";
  ASSERT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(fs::is_empty(folder));
}

}  // namespace
}  // namespace kvt::qt::testing

namespace kvt::qt::testing {
namespace {

// InArchive.txt names last year's folder with its whole data set: the main
// window opens with the archive banner over the Print group.
class ArchiveBannerRender : public SampleSchoolWindows {
 protected:
  ArchiveBannerRender() : SampleSchoolWindows("archive") {}
  void SetUp() override {
    root = kvt::test::MakeTempFolder("kvt-qt-archive");
    state = StartSampleSchool(host, root, [this](ProgramState& s) {
      std::filesystem::create_directories(root / "kvt" / "kvt20");
      kvt::test::CopySampleSchool(root / "kvt" / "kvt20");
      WriteLines(s.fs, "c:\\kvt\\kvt21\\InArchive.txt", {"c:\\kvt\\kvt20"});
    });
  }
};

TEST_F(ArchiveBannerRender, TheBannerCoversThePrintGroup) {
  frmMain& w = static_cast<frmMain&>(state->forms->Get("frmMain"));
  const WidgetProbe banner = Probe(host, w.Frame5), print = Probe(host, w.Frame3);
  ASSERT_TRUE(banner.visible);
  EXPECT_EQ(banner.x, print.x);
  EXPECT_EQ(banner.y, print.y);
  const std::string text = Probe(host, w.Label2).text;
  EXPECT_NE(text.find("2020-2021]\nclose this program and relaunch KVT"), std::string::npos) << text;
  const DrawnImage image = DrawnWindow(host, w);
  EXPECT_EQ(image.At(banner.x + 4, banner.y + banner.height - 4), 0xC0C0C0u);
  Picture(w, "main-window-archive.png");
}

}  // namespace
}  // namespace kvt::qt::testing
