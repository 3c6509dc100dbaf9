// The data-file check in a real window on the sample school, two of its
// files taken away: eight boxes marked " [ok]", two ticked, left as a
// picture (qt-output/testdir.png) for a person to look at.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "startup/testdir/frmTestDir.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

TEST(TestDirRender, TheTenFilesWithTheirMarksAndAPicture) {
  TestHost t{"testdir"};
  QtHost& host = *t.host;
  const fs::path root = kvt::test::MakeTempFolder("kvt-qt-testdir");
  std::unique_ptr<ProgramState> state = StartSampleSchool(host, root);
  for (const char* gone : {"flag.dat", "callhome.dat"}) {
    if (state->fs.FileExists(gone)) state->fs.Kill(gone);
  }
  {
    frmTestDir w(host, *state);
    w.Show();
    const WindowProbe window = ProbeWindow(host, w);
    ASSERT_TRUE(window.visible);
    EXPECT_EQ(window.title, "KVT verification of Data Files");
    EXPECT_EQ(Probe(host, w.Box("chkFlag")).text, "flag.dat");
    EXPECT_EQ(w.Box("chkFlag").Value(), 1);
    EXPECT_EQ(w.Box("chkTeacher").Value(), 0);
    EXPECT_EQ(Probe(host, w.Command1).text, "Reload checked files from a:drive");
    EXPECT_TRUE(Probe(host, w.ExtensionRoom).text.starts_with("extend.dat holds ")) << Probe(host, w.ExtensionRoom).text;
    ASSERT_TRUE(SavedPicture(host, w, "testdir.png", 1000));
    w.Hide();
  }
  EndStateAndFolder(state, root);
}

}  // namespace
}  // namespace kvt::qt::testing
