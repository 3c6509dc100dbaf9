// "Staff Code Not Found" in a real modal window: a picture of it as it opens
// (qt-output/wrong-teach.png) and with the code to type again in the
// highlight colour (qt-output/wrong-teach-retype.png); the code typed is
// taken by Enter from the keyboard alone.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "core/settings/StaffFile.h"
#include "entry/windows/frmWrongTeach.h"
#include "platform/clock/Clock.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/Shell.h"
#include "state/InstallSettings.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

class WrongTeachRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = kvt::test::MakeTempFolder("kvt-qt-staff");
    state = EmptyDataFolderState(root);
    state->fs.ChDir("c:\\kvt\\kvt21");
    WriteLines(state->fs, "teacher.dat", {"b0bell", "k0kane", "k1kyle", "m0mary", "zzzzzz"});
    LoadStaffTable(*state);
    state->AttachUi(host);
  }
  void TearDown() override {
    EndStateAndFolder(state, root);
  }
  frmWrongTeach& Window() { return state->forms->Get<frmWrongTeach>(); }
  bool Picture(const ui::Form& w, const char* name) {
    const auto png = OutputFolder() / name;
    fs::remove(png);
    return SaveScreenshot(host, w, png) && fs::file_size(png) > 2000u;
  }

  TestHost t{"wrong-teach"};
  QtHost& host = *t.host;
  fs::path root;
  std::unique_ptr<ProgramState> state;
};

TEST_F(WrongTeachRenderTest, OpensOnTheCodeAndTakesARetypedCodeByEnter) {
  WindowProbe window;
  WidgetProbe label, combo, retype;
  bool opened = false, retyped = false;
  std::string highlighted, typedOver;
  Later(host, 20, [&] {
    frmWrongTeach& w = Window();
    window = ProbeWindow(host, w);
    label = Probe(host, w.Label1);
    combo = Probe(host, w.Combo1);
    opened = Picture(w, "wrong-teach.png");
    Click(host, w.redo);
    retyped = Picture(w, "wrong-teach-retype.png");
    const WidgetProbe box = Probe(host, w.again);
    // Right of the text, inside the frame.
    const auto inside = [&] { return PixelColor(host, w, box.x + box.width - 6, box.y + box.height / 2); };
    highlighted = inside();
    Type(host, "kyle");
    typedOver = inside();
    retype = Probe(host, w.again);
    Type(host, "\r");
  });
  const std::optional<std::string> key = ShowWrongTeach(*state, "kim");
  EXPECT_EQ(key, std::optional<std::string>("k1"));
  EXPECT_TRUE(window.visible);
  EXPECT_EQ(window.title, "Staff Code Not Found");
  EXPECT_EQ(label.text, "kim is not in your staff list");
  EXPECT_EQ(combo.text, "kane");
  EXPECT_TRUE(retype.visible);
  EXPECT_TRUE(retype.focused);
  EXPECT_EQ(retype.text, "kyle");
  EXPECT_EQ(highlighted, "#AAAAFF");
  EXPECT_EQ(typedOver, "#FFFFFF");
  EXPECT_TRUE(opened);
  EXPECT_TRUE(retyped);
}

// The window has no control box: neither Esc nor a close request from the
// window manager ends it; a listed code and OK do.
TEST_F(WrongTeachRenderTest, NeitherEscNorTheCloseBoxEndsIt) {
  WindowProbe window;
  bool openAfterEsc = false, openAfterClose = false;
  Later(host, 20, [&] {
    frmWrongTeach& w = Window();
    window = ProbeWindow(host, w);
    Type(host, "\x1b");
    RunEventsFor(20);
    openAfterEsc = w.Visible() && ProbeWindow(host, w).visible;
    CloseBox(host, w);
    RunEventsFor(20);
    openAfterClose = w.Visible() && ProbeWindow(host, w).visible;
    Click(host, w.ok);
  });
  EXPECT_EQ(ShowWrongTeach(*state, "kim"), std::optional<std::string>("k0"));
  EXPECT_TRUE(openAfterEsc);
  EXPECT_TRUE(openAfterClose);
  EXPECT_FALSE(window.closeButton);
  EXPECT_EQ(ReadLines(state->fs, "teacher.dat").size(), 5u);
}

}  // namespace
}  // namespace kvt::qt::testing
