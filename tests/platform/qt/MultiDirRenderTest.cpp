// The folder chooser in a real window on the sample school: two folders,
// an empty row and Cancel, left as a picture (qt-output/multidir.png) for
// a person to look at.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "platform/fs/TextFile.h"
#include "core/windows/frmMultiDir.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

TEST(MultiDirRender, ButtonsInTheirRowsAndAPicture) {
  TestHost t{"multidir"};
  QtHost& host = *t.host;
  const fs::path root = kvt::test::MakeTempFolder("kvt-qt-multidir");
  std::unique_ptr<ProgramState> state = StartSampleSchool(host, root);
  WriteLines(state->fs, state->BasePath() + "MultiDir.txt",
             {"North Campus#c:\\kvt\\North\\kvt21", "a note without a folder", "South Campus#c:\\kvt\\South\\kvt21"});
  {
    frmMultiDir w(host, *state);
    w.Show();
    const WindowProbe window = ProbeWindow(host, w);
    ASSERT_TRUE(window.visible);
    EXPECT_EQ(window.title, "The Quorin Level System - Directory");
    EXPECT_FALSE(window.closeButton);
    EXPECT_EQ(Probe(host, w.LaunchDir(0)).text, "North Campus");
    EXPECT_FALSE(Probe(host, w.LaunchDir(1)).visible);
    EXPECT_EQ(Probe(host, w.LaunchDir(2)).text, "South Campus");
    EXPECT_EQ(Probe(host, w.LaunchDir(3)).text, "Cancel");
    EXPECT_TRUE(Probe(host, w.LaunchDir(3)).visible);
    EXPECT_EQ(w.Height(), 2800);
    ASSERT_TRUE(SavedPicture(host, w, "multidir.png", 1000));
    w.Unload();
  }
  EndStateAndFolder(state, root);
}

}  // namespace
}  // namespace kvt::qt::testing
