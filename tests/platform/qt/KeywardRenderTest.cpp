// KVTKeyward's two windows in real windows: the access key window on a
// data folder with its school and shared folder, and the main window with
// a user's tab open, each left as a picture (qt-output/keyward-key.png,
// keyward-users.png) for a person to look at, and nothing cut off.

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "keyward/KeywardSession.h"
#include "keyward/windows/frmKVTkeyward.h"
#include "keyward/windows/frmKeywardAccessKey.h"
#include "platform/qt/LayoutProbe.h"
#include "state/CompanionState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

void Put(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

TEST(KeywardRender, TheKeyWindowAndTheUsersWindow) {
  TestHost t{"keyward"};
  QtHost& host = *t.host;
  const fs::path root = kvt::test::MakeTempFolder("kvt-qt-keyward");
  Put(root / "data" / "kvt.dat", "FullNetworking:Synthetic High School\r\n");
  Put(root / "data" / "sharing.txt", "Publish,c:\\share\r\n");
  InstallSettings settings = DefaultInstallSettings(root);
  settings.drives['c'] = root;
  auto state = std::make_unique<CompanionState>(root / "program", settings,
                                                std::make_unique<FakeClock>(DateTime{Date{2021, 9, 15}, 10, 0, 0}));
  state->AttachUi(host);
  host.SetFileSystem(&state->fs);
  state->fs.ChDir("c:\\data");
  KeywardSession session(*state);
  {
    frmKeywardAccessKey key(host, session);
    key.Show();
    key.AccessKey.SetText("secret");
    const WindowProbe window = ProbeWindow(host, key);
    ASSERT_TRUE(window.visible);
    EXPECT_EQ(window.title, "KVT Network Administration Access Key");
    // Across the middle of the screen, a third of the way down: not at its top.
    const int screenWidth = host.ScreenWidth() / 15, screenHeight = host.ScreenHeight() / 15;
    EXPECT_NEAR(window.x + window.width / 2, screenWidth / 2, 4);
    EXPECT_GT(window.y, screenHeight / 6);
    EXPECT_EQ(Probe(host, key.Label2).text, "Synthetic High School");
    EXPECT_EQ(Probe(host, key.currentDir).text, "c:\\share");
    EXPECT_EQ(LayoutProblems(host, key), std::vector<std::string>{});
    ASSERT_TRUE(SavedPicture(host, key, "keyward-key.png"));
    key.Unload();
  }
  {
    frmKVTkeyward users(host, session);
    // The start (the pointer, the key, the table) is tested headless;
    // here only what the window shows of a table.
    users.OnLoad = nullptr;
    users.Show();
    session.rows = RowsAsRead({{"ann", "A1", "$a2id$set", "editor"}, {"bob", "B2", "B2", "subscriber"}});
    users.TabStrip.AddTab("New User");
    users.TabStrip.AddTab("ann");
    users.TabStrip.AddTab("bob");
    users.Label3.SetCaption("Sharing Path = c:\\share");
    users.TabStrip.UserChooseTab(2);
    EXPECT_EQ(Probe(host, users.UserID).text, "ann");
    EXPECT_EQ(Probe(host, users.Option6).text, "clear password");
    EXPECT_FALSE(Probe(host, users.CmdAddUser).visible);
    EXPECT_TRUE(Probe(host, users.CmdOK).visible);
    const WindowProbe window = ProbeWindow(host, users);
    ASSERT_TRUE(window.visible);
    EXPECT_EQ(window.title, "KVT Networking Administration");
    EXPECT_EQ(LayoutProblems(host, users), std::vector<std::string>{});
    ASSERT_TRUE(SavedPicture(host, users, "keyward-users.png"));
    users.Unload();
  }
  EndStateAndFolder(state, root);
}

}  // namespace
}  // namespace kvt::qt::testing
