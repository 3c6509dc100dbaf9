// The update windows in real windows, left as pictures for a person to
// look at (qt-output/downloadprompt.png, updateassistant.png,
// checkupdate.png), nothing cut off.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "maintenance/windows/frmDownLoadPrompt.h"
#include "maintenance/windows/frmUpdateAssistant.h"
#include "platform/qt/LayoutProbe.h"
#include "state/CompanionState.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"
#include "updater/windows/frmCheckUpdate.h"

namespace kvt::qt::testing {
namespace {

// Shows three update windows and checks their titles, their layout and a saved picture of each.
// The prompt and the assistant run one after the other on the fixture's sample school. The
// updater's window has no such fixture: its test builds a CompanionState by hand, attaches the
// host and then creates the window directly on that state.
class UpdateWindowsRender : public SampleSchoolWindows {
 protected:
  UpdateWindowsRender() : SampleSchoolWindows("update") {}
};

TEST_F(UpdateWindowsRender, ThePromptAndTheAssistant) {
  ProgramState& s = *state;
  frmDownLoadPrompt& prompt = s.forms->Get<frmDownLoadPrompt>();
  prompt.Show();
  RunEventsFor(20);
  const WindowProbe window = ProbeWindow(host, prompt);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, s.BasePath());
  EXPECT_TRUE(Probe(host, prompt.blueArrow).visible);
  EXPECT_FALSE(Probe(host, prompt.goldArrow).visible);
  // An empty list means no layout problem; comparing whole vectors makes a failure print the
  // problems themselves.
  EXPECT_EQ(LayoutProblems(host, prompt), std::vector<std::string>{});
  Picture(prompt, "downloadprompt.png");
  // The prompt is unloaded and events run before the assistant opens, so the two windows don't
  // overlap in the checks.
  prompt.Unload();
  RunEventsFor(20);

  frmUpdateAssistant& assistant = s.forms->Get<frmUpdateAssistant>();
  assistant.Show();
  RunEventsFor(20);
  ASSERT_TRUE(ProbeWindow(host, assistant).visible);
  EXPECT_EQ(ProbeWindow(host, assistant).title, "KVT Update Assistant");
  EXPECT_EQ(Probe(host, assistant.Label2).text, s.BasePath());
  EXPECT_EQ(LayoutProblems(host, assistant), std::vector<std::string>{});
  Picture(assistant, "updateassistant.png");
  Click(host, assistant.cmdCancel);
  RunEventsFor(20);
}

TEST(CheckUpdateRender, TheUpdatersWindow) {
  TestHost t{"checkupdate"};
  QtHost& host = *t.host;
  const std::filesystem::path root = kvt::test::MakeTempFolder("kvt-qt-updater");
  InstallSettings settings = DefaultInstallSettings(root);
  // Drive c is mapped to the temporary folder, and the fake clock starts at 10:00 on September 15,
  // 2021, so the run doesn't depend on the real date.
  settings.drives['c'] = root;
  auto state = std::make_unique<CompanionState>(root / "program", settings,
                                                std::make_unique<FakeClock>(DateTime{Date{2021, 9, 15}, 10, 0, 0}));
  state->AttachUi(host);
  {
    // The inner block destroys the window before the state it refers to is ended below.
    frmCheckUpdate w(host, *state);
    w.Show();
    const WindowProbe window = ProbeWindow(host, w);
    ASSERT_TRUE(window.visible);
    EXPECT_EQ(window.title, "CheckUpdate - Version 2.0");
    EXPECT_EQ(LayoutProblems(host, w), std::vector<std::string>{});
    ASSERT_TRUE(SavedPicture(host, w, "checkupdate.png"));
    // Stopped first, so no tick of this timer arrives while the window is closing.
    w.Timer1.SetEnabled(false);
    w.Unload();
  }
  EndStateAndFolder(state, root);
}

}  // namespace
}  // namespace kvt::qt::testing
