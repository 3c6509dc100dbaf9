// The copy engine's window in a real window, half-way through a run (the
// student file copied, the extension file going), left as a picture
// (qt-output/copy-data-files.png) for a person to look at.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "sharing/ConnectSharing.h"
#include "sharing/windows/frmCopyDataFiles.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

TEST(CopyDataFilesRender, ThePhasesTheFoldersAndTheProgressShow) {
  TestHost t{"copydatafiles"};
  QtHost& host = *t.host;
  const fs::path root = kvt::test::MakeTempFolder("kvt-qt-copydatafiles");
  std::unique_ptr<ProgramState> state = EmptyDataFolderState(root);
  state->AttachUi(host);
  ConnectSharing(*state);
  {
    auto& w = state->forms->Get<frmCopyDataFiles>();
    w.Show();
    w.Timer1.SetEnabled(false);  // the look only: no run
    w.Label1.SetBackColor(ui::Rgb(255, 224, 192));
    w.Label2.SetBackColor(ui::Rgb(128, 255, 128));
    w.Label5.SetCaption("from: c:\\kvt\\kvt21\\");
    w.Label6.SetCaption("to: \\\\office\\kvtshare\\");
    w.ProgressBar1.SetValue(5);
    const WindowProbe window = ProbeWindow(host, w);
    ASSERT_TRUE(window.visible);
    EXPECT_EQ(window.title, "Copy Data Files");
    EXPECT_EQ(Probe(host, w.Label1).text, " Copying Main Data Files");
    EXPECT_EQ(Probe(host, w.Label4).text, "Please wait.");
    ASSERT_TRUE(SavedPicture(host, w, "copy-data-files.png", 1000));
    w.Unload();
  }
  EndStateAndFolder(state, root);
}

}  // namespace
}  // namespace kvt::qt::testing
