// "Tell me more about" in a real modal window: only its buttons as it
// opens (qt-output/short-name.png), the list of names once First Name is
// pressed (qt-output/short-name-listed.png), and Esc choosing no student.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "core/lookup/LookupWindows.h"
#include "core/windows/frmShortName.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

TEST(ShortNameRender, OpensWithItsButtonsOnlyListsOnFirstNameAndEscChoosesNoStudent) {
  TestHost t{"short-name"};
  QtHost& host = *t.host;
  const fs::path root = kvt::test::MakeTempFolder("kvt-qt-short");
  std::unique_ptr<ProgramState> state = EmptyDataFolderState(root);
  state->AttachUi(host);
  WindowProbe asking, listing;
  bool shot = false, listedShot = false;
  Later(host, 20, [&] {
    auto& w = state->forms->Get<frmShortName>();
    asking = ProbeWindow(host, w);
    shot = SaveScreenshot(host, w, OutputFolder() / "short-name.png");
    Click(host, w.cmdFirstName);
    RunEventsFor(20);
    listing = ProbeWindow(host, w);
    listedShot = SaveScreenshot(host, w, OutputFolder() / "short-name-listed.png");
    Type(host, "\x1b");
  });
  EXPECT_EQ(AskShortName(*state, "noel").result, ShortNameResult::NothingChosen);
  EXPECT_EQ(asking.title, "Tell me more about \"noel\"");
  EXPECT_LT(asking.height, listing.height) << "no empty box under the buttons";
  EXPECT_TRUE(shot);
  EXPECT_TRUE(listedShot);
  EndStateAndFolder(state, root);
}

}  // namespace
}  // namespace kvt::qt::testing
