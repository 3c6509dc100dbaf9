// KVT started on the sample school in real windows: the main window shows
// its four groups and their buttons, and the Help box, where they are
// placed (15 twips a pixel); a picture of it is left in the build folder
// (qt-output/main-window.png) for a person to look at.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

class MainWindowRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = kvt::test::MakeTempFolder("kvt-qt-main");
    state = StartSampleSchool(host, root);
  }
  void TearDown() override {
    if (state && state->forms) state->forms->DestroyAll();
    state.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  ui::Form& Main() { return state->forms->Get("frmMain"); }

  TestHost t{"main-window"};
  QtHost& host = *t.host;
  fs::path root;
  std::unique_ptr<ProgramState> state;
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
}

}  // namespace
}  // namespace kvt::qt::testing
