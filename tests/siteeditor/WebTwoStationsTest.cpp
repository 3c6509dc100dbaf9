// Two stations working the web engine's settings in one shared folder at
// the same moment, over a local folder and over the network share (where
// the other station's htmlpath may be seen a second late): switching on
// keeps one htmlpath, a folder set by one stands, and both switching off
// leaves it parked once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "siteeditor/web/WebSettings.h"
#include "tests/support/TestState.h"
#include "tests/support/PrivateShare.h"
#include "tests/support/TempFolder.h"

namespace kvt::test {
namespace {

std::string ServerFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return in ? bytes.str() : std::string("(none)");
}

void BothStations(const std::filesystem::path& front, const std::filesystem::path& back,
                  const std::filesystem::path& server) {
  TestState a, b;
  a.s().core.sharing.SetSharedFolder(front.string() + "\\");
  a.s().core.sharing.HostName = "FRONT";
  b.s().core.sharing.SetSharedFolder(back.string() + "\\");
  b.s().core.sharing.HostName = "BACK";
  const auto neverOld = [](const std::string&) { return false; };
  EXPECT_EQ(SwitchWebOn(a.s(), neverOld), WebSwitchOn::DefaultFolder);
  // The other station may not see the new htmlpath yet: it must not write over it.
  EXPECT_EQ(SwitchWebOn(b.s(), neverOld), WebSwitchOn::Configured);
  EXPECT_EQ(ServerFile(server / "htmlpath"), "kvt21\r\n" + a.s().core.sharing.SharedFolder() + "html\r\n");

  std::filesystem::create_directories(server / "pages");
  SetWebPath(b.s(), back.string() + "\\pages");
  EXPECT_EQ(ServerFile(server / "htmlpath"), "kvt21\r\n" + back.string() + "\\pages\\\r\n");

  SwitchWebOff(a.s());
  SwitchWebOff(b.s());  // parked already by the other station: no failure
  EXPECT_FALSE(std::filesystem::exists(server / "htmlpath"));
  EXPECT_EQ(ServerFile(server / "htmlpath.txt"), "kvt21\r\n" + back.string() + "\\pages\\\r\n");
  EXPECT_EQ(b.s().core.sharing.WebPath, "");
  EXPECT_FALSE(b.s().core.sharing.WebEngineOn);
}

TEST(WebTwoStations, OverALocalFolder) {
  const std::filesystem::path shared = MakeTempFolder("kvt-web-shared");
  BothStations(shared, shared, shared);
  std::error_code ec;
  std::filesystem::remove_all(shared, ec);
}

TEST(WebTwoStations, OverTheNetworkShare) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  BothStations(folder.stationA, folder.stationB, folder.server);
}

}  // namespace
}  // namespace kvt::test
