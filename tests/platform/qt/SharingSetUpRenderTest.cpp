// The working-directory window as the sharing-path set-up prepares it from
// sharing.txt, in a real window, left as a picture
// (qt-output/sharing-setup.png) for a person to look at.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "core/services/PortCalls.h"
#include "platform/fs/TextFile.h"
#include "startup/firstlaunch/frmWorkingDirectoryFixed.h"
#include "startup/sharingsetup/ConnectSharingSetUp.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

// Writes a sharing.txt, runs the set-up step that reads it, then shows the window that step
// prepared and compares its controls with the file's one line. The ports must be connected before
// the step is run, and the folder and file must exist by then.
TEST(SharingSetUpRender, ThePreparedWindowShowsThePublisherAndItsSharedFolder) {
  TestHost t{"sharingsetup"};
  QtHost& host = *t.host;
  const fs::path root = kvt::test::MakeTempFolder("kvt-qt-sharingsetup");
  std::unique_ptr<ProgramState> state = EmptyDataFolderState(root);
  state->AttachUi(host);
  ConnectSharingSetUp(*state);
  // Made one level at a time, parent first.
  state->fs.MkDir("c:\\share");
  state->fs.MkDir("c:\\share\\SchoolA");
  // The part before the comma selects the publisher option and the rest, closing backslash
  // included, appears unchanged in Label1.
  WriteLines(state->fs, "sharing.txt", {"Publish,c:\\share\\SchoolA\\"});
  RunStep(*state, state->ports.sharing.setSharingPath);
  {
    // Fetched from the form store after the step has run, so this is the window the step filled
    // in. The test shows it itself.
    auto& w = state->forms->Get<frmWorkingDirectoryFixed>();
    w.Show();
    const WindowProbe window = ProbeWindow(host, w);
    ASSERT_TRUE(window.visible);
    EXPECT_EQ(window.title, "File Sharing Set Up");
    EXPECT_EQ(Probe(host, w.Label1).text, "c:\\share\\SchoolA\\");
    EXPECT_TRUE(Probe(host, w.cmdOstrel).visible);
    EXPECT_FALSE(Probe(host, w.Command1).visible);
    EXPECT_TRUE(w.optPub.Value());
    ASSERT_TRUE(SavedPicture(host, w, "sharing-setup.png", 1000));
    w.Unload();
  }
  EndStateAndFolder(state, root);
}

}  // namespace
}  // namespace kvt::qt::testing
