// The start-up's check of the web engine, with the sharing subsystem as the
// program connects it: last year's htmlpath rewritten for this year once
// the web folder is there, the engine switched off for every station when
// it is not.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sharing/ConnectSharing.h"
#include "startup/StartUpSequence.h"
#include "startup/StartUpSharing.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

// Runs WebEngineStep on a shared folder whose htmlpath file names a year and a web folder, then
// checks the file, the sharing settings and the messages shown. The fixture connects the sharing
// subsystem, prepares the shared folder and records each prompt in told, while this screen keeps
// nothing but the window caption. What the step does depends on whether the named web folder
// exists, so a test arranges that before calling it.
class CaptionOnlyScreen : public StartUpScreen {
 public:
  void CentreWindow() override {}
  std::string WindowCaption() const override { return caption; }
  void SetWindowCaption(const std::string& c) override { caption = c; }
  int ScreenWidthTwips() const override { return 0; }
  int ScreenHeightTwips() const override { return 0; }
  std::string PrinterFontName() const override { return {}; }
  void UseTardyCaption() override {}
  void SetVersionIdent(const std::string&, bool) override {}
  void SetNoticeText(const std::string&) override {}
  void ShowNotice() override {}
  void DisableContactHome() override {}
  std::string caption = "KVT - Publisher";
};

class WebEngineStepTest : public ::testing::Test {
 protected:
  WebEngineStepTest() {
    ConnectSharing(s());
    std::filesystem::create_directories(t.root() / "share");
    s().core.sharing.SetSharedFolder("c:\\share\\");
    s().core.sharing.HostName = "OFFICE1";
    // Answers OK at once and keeps the prompt, so the tests can count the messages a step showed.
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      told.push_back(q.prompt);
      return ui::MsgResult::OK;
    });
  }
  ProgramState& s() { return t.s(); }
  TestState t;
  CaptionOnlyScreen screen;
  std::vector<std::string> told;
};

TEST_F(WebEngineStepTest, LastYearsConfigurationIsRewrittenForThisYear) {
  // Has to exist before the step runs; without it the step would take the switch-off path of the
  // next test.
  std::filesystem::create_directories(t.root() / "web");
  t.Write("c:\\share\\htmlpath", "kvt20\r\nc:\\web\r\n");
  WebEngineStep(s(), screen);
  EXPECT_EQ(t.Lines("c:\\share\\htmlpath"), (Lines{"kvt21", "c:\\web"}));
  EXPECT_TRUE(s().core.sharing.WebEngineOn);
  // The file holds c:\web without a final backslash, while the setting carries one.
  EXPECT_EQ(s().core.sharing.WebPath, "c:\\web\\");
  EXPECT_TRUE(s().fs.List("c:\\share\\*.tmp").empty()) << "no work file left behind";
  EXPECT_TRUE(told.empty());
}

TEST_F(WebEngineStepTest, AMissingWebFolderSwitchesTheEngineOffUntilTheSiteEditorTurnsItOn) {
  // The year is already this year's, so the missing folder is the sole reason for the switch-off.
  t.Write("c:\\share\\htmlpath", "kvt21\r\nc:\\gone\r\n");
  WebEngineStep(s(), screen);
  EXPECT_FALSE(s().core.sharing.WebEngineOn);
  ASSERT_EQ(told.size(), 1u);
  // The configuration is kept under another name instead of being lost. With htmlpath gone, the
  // second step below has nothing to complain about and told stays at one.
  EXPECT_FALSE(t.Exists("c:\\share\\htmlpath"));
  EXPECT_TRUE(t.Exists("c:\\share\\htmlpath.txt"));
  WebEngineStep(s(), screen);
  EXPECT_EQ(told.size(), 1u) << "the next start finds the engine not configured";
}

}  // namespace
}  // namespace kvt::test
