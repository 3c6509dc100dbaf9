// sharing.txt read alike in each form its writers leave it.

#include "core/settings/SharingFile.h"

#include <gtest/gtest.h>

#include "core/services/MasterLog.h"
#include "tests/core/TestState.h"

namespace kvt::test {
namespace {

struct SharingCase {
  const char* what;
  std::vector<std::string> lines;
  std::string role, folder, sharingPath;
};

TEST(SharingFile, EveryWritersFormReadsAlike) {
  const std::vector<SharingCase> cases = {
      {"set-up window: one line", {"Publish,S:\\kvtshare\\"}, "Publish", "S:\\kvtshare\\", "S:\\kvtshare\\"},
      {"log-on: two lines", {"Publish", "S:\\kvtshare"}, "Publish", "S:\\kvtshare", "S:\\kvtshare\\"},
      {"password change: lower case", {"subscribe", "\\\\server\\share"}, "subscribe", "\\\\server\\share",
       "\\\\server\\share\\"},
      {"blanks around the fields", {" Edit , S:\\x "}, "Edit", "S:\\x", "S:\\x\\"},
      {"a word alone", {"Publish"}, "Publish", "", ""},
      {"an empty first field", {",S:\\x"}, "", "S:\\x", "S:\\x\\"},
      {"nothing at all", {}, "", "", ""},
  };
  for (const SharingCase& c : cases) {
    const SharingFile file = ParseSharingFile(c.lines);
    EXPECT_EQ(file.roleWord, c.role) << c.what;
    EXPECT_EQ(file.folder, c.folder) << c.what;
    EXPECT_EQ(file.SharingPath(), c.sharingPath) << c.what;
  }
}

TEST(SharingFile, AnEmptyFirstFieldTakesTheFileAwayWithALogLine) {
  TestState t;
  t.Write("sharing.txt", ",S:\\share\\\r\n");
  EXPECT_TRUE(DropEmptySharingFile(t.s(), "and deleted by sub OpenFiles"));
  EXPECT_FALSE(t.Exists("sharing.txt"));
  const std::vector<std::string> log = t.Lines(MasterLogPath(t.s()));
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("sharing.txt was empty and deleted by sub OpenFiles"), std::string::npos);

  t.Write("sharing.txt", "Publish,S:\\share\\\r\n");
  EXPECT_FALSE(DropEmptySharingFile(t.s(), "and deleted by sub OpenFiles"));
  EXPECT_TRUE(t.Exists("sharing.txt"));
  EXPECT_FALSE(ReadSharingFile(t.s(), "missing.txt").has_value());
}

}  // namespace
}  // namespace kvt::test
