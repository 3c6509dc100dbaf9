/*
 * Checks how students with unpublished edits are marked again at start-up. MarkPendingRecords
 * looks for the station's batch file in the shared folder: if it is there, the students listed in
 * MyWork.txt get the mark E, and if it is gone, the list is deleted. A station that is not an
 * editor, a user ID that cannot serve as a file name or a missing shared folder must leave both
 * records and list alone. The fixture sets up records, sharing values and list; each test then
 * varies one of these and reads the marks back from the student file.
 */
#include <gtest/gtest.h>

#include "core/settings/EditorMarks.h"
#include "tests/support/RecordBuilder.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

class EditorMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(t.root() / "shared" / "Alt");
    std::string bytes;
    // The ID 1002 is there twice, to show which of two records with the same ID gets the mark.
    for (const char* id : {"1001", "1002", "1002"}) bytes += test::RecordBuilder().StudentID(id).Build().Bytes();
    bytes += test::RecordBuilder().Name("zzz zzz").Build().Bytes();
    t.Write("maindata.dat", bytes);
    t.OpenDataFiles();
    // The closing `zzz zzz` record is in the file but not in the count.
    t.s().core.StudentCount = 3;
    SharingValues& net = t.s().core.sharing;
    net.SetSharedFolder("c:\\shared\\");
    net.NetUserStatus = "Edit";
    net.NetUserID = "ed1";
    // The list holds a padded ID, an ID no record has and an empty line; none of them may stop the
    // IDs around it from being handled.
    t.Write("MyWork.txt", "1002\r\n 1001 \r\n9999\r\n\r\n");
    t.s().startup.StartUpLogOn = true;
  }
  std::string Marks() {
    std::string marks;
    // Record numbers start at 1, and the marks come from the file, so a change held only in memory
    // would not show.
    for (std::uint32_t k = 1; k <= 3; ++k) marks += StudentRecord(t.s().core.studentFile.Read(k)).ChangeMark();
    return marks;
  }

  test::TestState t;
  // The lines of the start-up trace so far.
  std::vector<std::string> Trace() { return t.LinesIfAny(t.s().BasePath() + "StartUp.log"); }
};

TEST_F(EditorMarks, PendingStudentsGetTheEditorMark) {
  t.Write("c:\\shared\\Alt\\ed1.put", "x\r\n");
  // The run has to visit other records, so it must put the current record number back afterwards.
  t.s().core.CurrentRecordNo = 2;
  MarkPendingRecords(t.s());
  EXPECT_EQ(Marks(), "EEC");  // only the first record of an ID
  EXPECT_EQ(t.s().core.CurrentRecordNo, 2u);
  EXPECT_TRUE(t.Exists("MyWork.txt"));
  const std::vector<std::string> trace = Trace();
  EXPECT_EQ(trace, (std::vector<std::string>{"Testing to see if we are an Editor", "YES we are an Editor"}));
}

// The folder exists but holds no batch for ed1, so nothing is pending: the marks stay at C and the
// list is removed.
TEST_F(EditorMarks, WithoutPendingBatchTheListGoes) {
  MarkPendingRecords(t.s());
  EXPECT_EQ(Marks(), "CCC");
  EXPECT_FALSE(t.Exists("MyWork.txt"));
}

TEST_F(EditorMarks, OtherStationsAndUnsafeNamesTouchNothing) {
  // Batch files exist for some of the refused names too, so those rows fail on the name and not
  // for want of a file.
  t.Write("c:\\shared\\Alt\\ed1.put", "x\r\n");
  t.Write("c:\\shared\\Alt\\CON.put", "x\r\n");
  t.Write("c:\\shared\\Alt\\ed\r\n1.put", "x\r\n");
  // The status must be exactly `Edit`, case included. The IDs tried are a path upwards, an empty
  // one, a subfolder, a device name, one with a line end and one of 5000 characters. The rows
  // share one fixture, which works because none may change anything.
  for (const auto& [status, id] : std::vector<std::pair<std::string, std::string>>{
           {"publish", "ed1"}, {"edit", "ed1"}, {"Edit", "..\\ed1"}, {"Edit", ""}, {"Edit", "Alt/ed1"},
           {"Edit", "CON"}, {"Edit", "ed\r\n1"}, {"Edit", std::string(5000, 'e')}}) {
    t.s().core.sharing.NetUserStatus = status;
    t.s().core.sharing.NetUserID = id;
    MarkPendingRecords(t.s());
    EXPECT_EQ(Marks(), "CCC") << status << " " << id;
    EXPECT_TRUE(t.Exists("MyWork.txt")) << status << " " << id;
  }
}

// A folder that cannot be reached does not show that the batch is gone, so unlike the test without
// a batch the list must stay.
TEST_F(EditorMarks, NoSharedFolderSkipsTheTest) {
  t.s().core.sharing.SetSharedFolder("c:\\gone\\");
  MarkPendingRecords(t.s());
  const std::vector<std::string> trace = Trace();
  EXPECT_EQ(trace, (std::vector<std::string>{"Testing to see if we are an Editor",
                                             "Skip test network folder is not there"}));
  EXPECT_TRUE(t.Exists("MyWork.txt"));
}

TEST(MyWorkList, IdsAreTrimmedAndEmptyLinesDropped) {
  // `A-7` stays in, so an ID need not be a number.
  EXPECT_EQ(MyWorkIds({" 1001 ", "", "   ", "A-7"}), (std::vector<std::string>{"1001", "A-7"}));
}

}  // namespace
}  // namespace kvt
