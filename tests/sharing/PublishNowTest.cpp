// Publishing from the Publisher station: what it writes, whom it marks,
// and when it does nothing.

#include "sharing/publish/PublishNow.h"

#include <gtest/gtest.h>

#include "core/services/MasterLog.h"
#include "core/services/SchoolMode.h"
#include "tests/support/SharingStations.h"

namespace kvt::test {
namespace {

// Runs PublishNow on one station joined to a shared folder as Publisher and judges it by the files
// left in the data folder and the share. The fixture writes three students and opens the data
// files, so PublishNow starts from a working station. The web and request ports are replaced by
// counters, which show whether a run got as far as those steps. Each test changes one condition
// first, such as the status word, a marker file or the closing mode, then calls PublishNow and
// looks at both folders.
class PublishNowTest : public ::testing::Test {
 protected:
  // Baker Bob is given no student ID on purpose, so that a publication has one to fill in. The
  // data set must be on disk before OpenDataFiles, and the status word is set after Join so that
  // it is the one the tests run with.
  void SetUp() override {
    front.Join(share.front, true);
    front.s().core.sharing.NetUserStatus = "publish";
    students = {SampleStudent("Able Ann", "1001", "BA"), SampleStudent("Baker Bob", "", "BB"),
                SampleStudent("Cole Cy", "1003", "BB")};
    WriteDataSet(front.t, students, "F1");
    front.t.OpenDataFiles();
    front.s().ports.sharing.publishWeb = [this](ProgramState&) { ++webRuns; };
    front.s().ports.sharing.checkForRequests = [this](ProgramState&) { ++requestRuns; };
  }
  // rfind with position 0 is a prefix test, so "maindata.BC1.kvt21" counts as a publication while
  // "FullHouse.kvt21" and the marker files do not.
  std::vector<std::string> Published() {
    std::vector<std::string> names;
    for (const std::string& n : share.Names()) {
      if (n.rfind("maindata.", 0) == 0) names.push_back(n);
    }
    return names;
  }

  SharedFolder share = SharedFolder::Local();
  Station front{"FRONT-PC"};
  std::vector<StudentRecord> students;
  int webRuns = 0, requestRuns = 0;
};

TEST_F(PublishNowTest, NothingHappensOffThePublisherOrWhileAStudentIsWorkedOn) {
  struct Case {
    const char* what;
    std::function<void(ProgramState&)> set;
  };
  const std::vector<Case> cases = {
      {"an Editor", [](ProgramState& s) { s.core.sharing.NetUserStatus = "Edit"; }},
      {"a Subscriber", [](ProgramState& s) { s.core.sharing.NetUserStatus = "Subscribe"; }},
      {"a station that does not share", [](ProgramState& s) { s.core.sharing.NetUserStatus.clear(); }},
      {"an archive year open", [](ProgramState& s) { s.core.dataYear = ArchivedData(2019); }},
      {"a record open", [](ProgramState& s) { s.recordScreen.shown.student.recordNo = 2; }},
  };
  for (const Case& c : cases) {
    // The fixture is set up again for each case, but webRuns is not set back, so a web run in one
    // case also fails those after it.
    SetUp();
    c.set(front.s());
    PublishNow(front.s());
    EXPECT_TRUE(Published().empty()) << c.what;
    EXPECT_FALSE(front.t.Exists("FullHouse.dat")) << c.what;
    EXPECT_EQ(webRuns, 0) << c.what;
    // Drops the role and the archive year before the next case. The open record lives in
    // recordScreen, outside core, so this line does not undo it; that case stands last for this
    // reason to hold.
    front.s().core = CoreState{};
  }
}

TEST_F(PublishNowTest, ThePublisherListsItsStudentsMarksTheStationsAndPublishes) {
  WriteAll(front.s().fs, share.front + "Lib.act", "LIB-PC\r\n");
  WriteAll(front.s().fs, share.front + "Desk.act", "DESK-PC\r\n");
  WriteAll(front.s().fs, share.front + "Desk.tkl", "OLD\r\n");
  front.t.Write("myID.txt", "FrontDesk\r\n");
  front.s().core.WebTimerWasOn = true;
  PublishNow(front.s());

  // IDs are padded to ten characters, one line for each student and none for the end marker. Baker
  // Bob had no ID and is listed with a new one.
  EXPECT_EQ(front.t.Lines("FullHouse.dat"), (std::vector<std::string>{"1001      ", "QX2BC     ", "1003      "}));
  // The second record is Baker Bob's: the new ID must be in the student file too, not just in the
  // list.
  EXPECT_EQ(StudentRecord(front.t.Read("maindata.dat").substr(StudentRecord::kLength, StudentRecord::kLength)).StudentID(),
            "QX2BC     ");
  EXPECT_EQ(ReadAll(front.s().fs, share.front + "FullHouse.kvt21"), front.t.Read("FullHouse.dat"));
  EXPECT_EQ(Published(), std::vector<std::string>{"maindata.BC1.kvt21"});
  for (const char* name : {"Lib.tkl", "Desk.tkl"}) EXPECT_TRUE(front.t.Exists(share.front + name)) << name;
  // Desk.tkl held "OLD" before the run; it now holds the line of Desk.act, so an existing mark is
  // overwritten.
  EXPECT_EQ(ReadLines(front.s().fs, share.front + "Desk.tkl"), std::vector<std::string>{"DESK-PC"});
  for (const std::string& n : share.Names()) EXPECT_EQ(n.find(".act"), std::string::npos) << n;
  EXPECT_FALSE(front.t.Exists("myID.txt"));
  EXPECT_FALSE(front.s().core.WebTimerWasOn);
  EXPECT_TRUE(front.s().core.studentFile.IsOpen());
  EXPECT_EQ(webRuns, 1);
}

TEST_F(PublishNowTest, WaitingRequestsAreAppliedOnlyWithMoreThanFiveStudentsAndNeverInALoop) {
  WriteAll(front.s().fs, share.front + "Lib.req", "Request\r\n");
  PublishNow(front.s());
  EXPECT_EQ(requestRuns, 0);  // three students and the marker

  std::vector<StudentRecord> six;
  for (const char* name : {"Aa A", "Bb B", "Cc C", "Dd D", "Ee E", "Ff F"}) six.push_back(SampleStudent(name, "1", "BA"));
  // The open file is closed before the set is replaced and opened again, so that the second run
  // counts six students and not the three of the first.
  front.s().core.studentFile.Close();
  WriteDataSet(front.t, six, "F2");
  front.t.OpenDataFiles();
  PublishNow(front.s());
  EXPECT_EQ(requestRuns, 1);  // the processor left the file waiting: no second try
}

TEST_F(PublishNowTest, TheBareSeatWordPublishesWithoutTheListOrTheMarks) {
  // "pub" still names the Publisher, so the data is published, but the student list and the
  // station marks go with the longer word "publish".
  front.s().core.sharing.NetUserStatus = "pub";
  front.t.Write("myID.txt", "FrontDesk\r\n");
  WriteAll(front.s().fs, share.front + "FrontDesk.pub", "FRONT-PC\r\n");
  WriteAll(front.s().fs, share.front + "Lib.act", "LIB-PC\r\n");
  PublishNow(front.s());
  EXPECT_FALSE(front.t.Exists("FullHouse.dat"));
  EXPECT_TRUE(front.t.Exists(share.front + "Lib.act"));
  EXPECT_TRUE(front.t.Exists("myID.txt"));
  EXPECT_EQ(Published(), std::vector<std::string>{"maindata.BC1.kvt21"});
}

TEST_F(PublishNowTest, ABumpedSeatEndsTheProgramWithoutPublishing) {
  front.s().core.sharing.NetUserStatus = "pub";
  front.t.Write("myID.txt", "FrontDesk\r\n");
  // Only the field before the comma reaches the message: "Office2,more" is told as Office2. The
  // .off file is removed as the program ends.
  WriteAll(front.s().fs, share.front + "FrontDesk.off", "Office2,more\r\n");
  EXPECT_TRUE(EndReason([&] { PublishNow(front.s()); }).has_value());
  ASSERT_EQ(front.told.size(), 1u);
  EXPECT_EQ(front.told[0],
            "A user at Office2 has bumped you off as Publisher. KVT is shutting down without publishing your work!");
  EXPECT_FALSE(front.t.Exists(share.front + "FrontDesk.off"));
  EXPECT_TRUE(Published().empty());
}

TEST_F(PublishNowTest, ClosingDownPublishesButLeavesTheFilesClosedAndTheWebAlone) {
  // A named object, so that the closing mode lasts through the PublishNow call below.
  const LentSchoolMode closing(front.s(), SchoolMode::ShutDown);
  PublishNow(front.s());
  EXPECT_EQ(Published(), std::vector<std::string>{"maindata.BC1.kvt21"});
  EXPECT_FALSE(front.s().core.studentFile.IsOpen());
  EXPECT_EQ(webRuns, 0);
}

TEST_F(PublishNowTest, AnEmptySharingFileMeansNoSharingAndAFailedCopyNoWebPages) {
  // The word before the comma is empty although a folder follows it, and that alone makes the file
  // count as empty.
  front.t.Write("sharing.txt", "," + share.front + "\r\n");
  PublishNow(front.s());
  EXPECT_FALSE(front.t.Exists("sharing.txt"));
  EXPECT_NE(front.t.Read(MasterLogPath(front.s())).find("sharing.txt was empty so it was deleted by subPublishNow"),
            std::string::npos);
  EXPECT_TRUE(Published().empty());

  // The first half deleted sharing.txt, so the station has to join again before the failed copy
  // can be tried.
  front.Join(share.front, true);
  front.s().core.studentFile.Close();
  front.t.Write("NoPub.txt", "09-15-21\r\n");
  PublishNow(front.s());
  EXPECT_TRUE(Published().empty());
  // The test closed the file itself just above, so PublishNow must have opened it even though the
  // copy failed.
  EXPECT_TRUE(front.s().core.studentFile.IsOpen());
  EXPECT_EQ(webRuns, 0);
}

TEST_F(PublishNowTest, TheWebTimerPublishesThenWritesThePagesWhenThereIsAWebFolder) {
  front.s().core.sharing.WebPath = "c:\\web\\";
  WebTimerTick(front.s());
  EXPECT_EQ(Published(), std::vector<std::string>{"maindata.BC1.kvt21"});
  // One run comes from the publication and one from the timer tick itself.
  EXPECT_EQ(webRuns, 2);
}

}  // namespace
}  // namespace kvt::test
