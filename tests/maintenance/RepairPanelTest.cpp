// Dr. KVT's counters and the flag file's count put right when the panel opens.

#include <gtest/gtest.h>

#include "maintenance/RepairCounters.h"
#include "tests/support/RecordBuilder.h"
#include "tests/maintenance/UtilitiesFixture.h"

namespace kvt::test {
namespace {

StudentRecord Named(const std::string& name) { return RecordBuilder().Name(name).Build(); }

class RepairPanel : public UtilitiesTest {
 protected:
  // Three students, the end marker, a stray marker and half a record.
  void StudentFile() {
    // Five records of 256 bytes and 128 spaces make 1408 bytes, which is 5.5 records.
    std::string bytes;
    for (const char* name : {"Able Ann", "Best Bo", "Cole Cy", "zzz zzz", "zzz zzz"}) bytes += Named(name).Bytes();
    bytes += std::string(128, ' ');
    Put("maindata.dat", bytes);
    WriteLines(s().fs, "extend.dat", {"1"});
    ts.OpenDataFiles();
    s().core.StudentCount = 3;
  }
};

TEST_F(RepairPanel, CountsRecordsTheFileLengthAndTheEndMarkers) {
  StudentFile();
  // A current record is set beforehand because the panel has to read through the file to count;
  // the last checks prove that neither the buffer nor its number is changed by it.
  s().core.CurrentRecordNo = 2;
  s().core.CurrentRecord = Named("Best Bo");
  frmUtilities& w = Open();
  w.cmdDR.UserClick();
  EXPECT_TRUE(w.frameDR.Visible());
  EXPECT_FALSE(w.frameSemester.Visible());
  EXPECT_EQ(w.jLabel.Caption(), "3");
  EXPECT_EQ(w.eofLabel.Caption(), "5.5");
  // Both the proper end marker and the stray one behind it count.
  EXPECT_EQ(w.zzzLabel.Caption(), "2");
  EXPECT_EQ(s().core.CurrentRecord.NameTrimmed(), "Best Bo");  // the buffer is left as it was
  EXPECT_EQ(s().core.CurrentRecordNo, 2u);
}

TEST_F(RepairPanel, TheFlagFileCountIsPutRightOnlyWhenItIsWrong) {
  StudentFile();
  const std::vector<std::string> flags = {"F-Female Students", "M-Male Students", "S-Sports", "C-Choir",
                                          "B-Band",            "D-Drama",         "Q-Quiz Team"};
  frmUtilities& w = Open();
  // Written after the window is open but before the panel is, so the correction must come from the
  // panel's button. The first line says 6 while seven flags follow.
  WriteLines(s().fs, "flag.dat", [&] {
    std::vector<std::string> lines{" 6"};
    lines.insert(lines.end(), flags.begin(), flags.end());
    return lines;
  }());
  w.cmdDR.UserClick();
  std::vector<std::string> expected{" 7"};
  expected.insert(expected.end(), flags.begin(), flags.end());
  EXPECT_EQ(ts.Lines("flag.dat"), expected);

  const std::string right = ts.Read("flag.dat");
  w.cmdDR.UserClick();
  EXPECT_EQ(ts.Read("flag.dat"), right);
  // A count of 0 with no flags is already right, and a file without lines has no count to correct;
  // neither gives lines to write.
  EXPECT_FALSE(RecountedFlagLines({" 0"}));
  EXPECT_FALSE(RecountedFlagLines({}));
}

using UtilitiesWindow = UtilitiesTest;

TEST_F(UtilitiesWindow, EscClosesItAsItsCloseButtonDoes) {
  frmUtilities& w = Open();
  ASSERT_TRUE(w.Loaded());
  // The key is sent with no control named, so the window itself has to act on it.
  w.UserKeyTo(nullptr, {ui::key::Escape, 0});
  EXPECT_FALSE(w.Loaded());
}

}  // namespace
}  // namespace kvt::test
