// sharing.txt read alike in each form its writers leave it.

#include "core/settings/SharingFile.h"

#include <gtest/gtest.h>

#include "core/services/MasterLog.h"
#include "data/SharingValues.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

struct SharingCase {
  const char* what;
  std::vector<std::string> lines;
  std::string role, folder, sharingPath;
};

// Role and folder may share a line, split at the comma, or take a line each. Blanks around a field
// go, but its upper and lower case stay. `folder` is kept as typed, while SharingPath() adds the
// closing backslash where a folder lacks one and stays "" where there is no folder.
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

// The shared folder takes its one backslash where it is set; a station
// that works alone keeps "", never "\" alone.
TEST(SharingFile, TheSharedFolderIsKeptWithOneBackslash) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"X", "X\\"},
      {"X\\", "X\\"},
      {"", ""},
      {"\\\\server\\share", "\\\\server\\share\\"},
  };
  for (const auto& [set, kept] : cases) {
    SharingValues sharing;
    sharing.SetSharedFolder(set);
    EXPECT_EQ(sharing.SharedFolder(), kept) << set;
  }
}

// The empty first field decides, even though a folder follows it: the file is removed, the removal
// is logged and the call returns true. With "Publish" in that field the same call returns false
// and leaves the file.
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
  // A file that is not there gives no value at all, unlike an empty one, which parses to empty
  // fields.
  EXPECT_FALSE(ReadSharingFile(t.s(), "missing.txt").has_value());
}

}  // namespace
}  // namespace kvt::test

namespace kvt::test {
namespace {

// The start-up's pubseq.dat where none is: cut anywhere, the file is
// missing or whole; one already there (another station's) stays.
TEST(CreateWholeUnlessThere, CutAnywhereLeavesNoFileOrTheWholeOneAndNeverReplaces) {
  const std::string bytes = "1\r\n08-09-21\r\n";
  // Each round stops the write at its n-th fault point in a fresh state. The first n that is not
  // reached means the write ran to its end, and that is the loop's way out.
  for (std::uint64_t n = 1;; ++n) {
    TestState t;
    const bool reached = EndsAtFaultPoint(n, [&] { CreateWholeUnlessThere(t.s().fs, "pubseq.dat", bytes, ".PC1.new"); });
    if (t.Exists("pubseq.dat")) {
      EXPECT_EQ(t.Read("pubseq.dat"), bytes) << n;
    }
    if (!reached) {
      EXPECT_EQ(t.Read("pubseq.dat"), bytes);
      break;
    }
  }
  TestState t;
  t.Write("pubseq.dat", "BC7\r\n08-09-21\r\n");
  EXPECT_FALSE(CreateWholeUnlessThere(t.s().fs, "pubseq.dat", bytes, ".PC1.new"));
  EXPECT_EQ(t.Read("pubseq.dat"), "BC7\r\n08-09-21\r\n");
  // Another station's file appears between the look and the rename.
  TestState u;
  // At the third fault point the call has already found no pubseq.dat, so only its last step can
  // notice the other station's file. It must then return false, keep "BC8" and clear its own work
  // file. The 3 depends on the order of steps inside the call and must follow it if they change.
  fault_points::ArmCall(3, [&] { WriteAll(u.s().fs, "pubseq.dat", "BC8\r\n08-09-21\r\n"); });
  EXPECT_FALSE(CreateWholeUnlessThere(u.s().fs, "pubseq.dat", bytes, ".PC1.new"));
  fault_points::Disarm();
  EXPECT_EQ(u.Read("pubseq.dat"), "BC8\r\n08-09-21\r\n");
  EXPECT_FALSE(u.Exists("pubseq.dat.PC1.new"));
}

}  // namespace
}  // namespace kvt::test
