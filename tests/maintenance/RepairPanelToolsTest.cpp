// The repair panel's buttons reach their tools from the real window.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/services/ChangeRequests.h"
#include "maintenance/repairs/DdrsSwitch.h"
#include "platform/text/ByteText.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/maintenance/UtilitiesFixture.h"

namespace kvt::test {
namespace {

class RepairPanelTools : public UtilitiesTest {
 protected:
  void StudentFile() {
    // Ann has no ID and Bo has 22, which shows both cases at once: a missing number is given, an
    // existing one is kept.
    Put("maindata.dat", RecordBytes({Student("Abel Ann", ""), Student("Best Bo", "22"), Marker()}));
    Put("extend.dat", ExtensionHeaderBytes(1));
    ts.OpenDataFiles();
    s().core.StudentCount = 2;
  }
};

TEST_F(RepairPanelTools, CreatePseudoIDsNumbersTheStudentsAndHidesItsButton) {
  StudentFile();
  // The file has to stand before the window opens and the panel is shown, as the button's
  // visibility is checked right after.
  Put("PseudoID");
  frmUtilities& w = Open();
  w.cmdDR.UserClick();
  ASSERT_TRUE(w.cmdPseudoID.Visible());
  host.AnswerMessage(ui::MsgResult::OK, "Pseudo ID numbers have been added to your student records.");
  w.cmdPseudoID.UserClick();
  EXPECT_FALSE(w.cmdPseudoID.Visible());
  const std::vector<StudentRecord> after = ReadRecords(ts, "maindata.dat");
  // The first number given is 40001; Bo's 22 must come through untouched.
  EXPECT_EQ(Trim(after[0].StudentID()), "40001");
  EXPECT_EQ(Trim(after[1].StudentID()), "22");
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(RepairPanelTools, TheRebuildingToolsAskFirstAndCancelledChangeNothing) {
  StudentFile();
  const std::string before = ts.Read("maindata.dat");
  frmUtilities& w = Open();
  w.cmdDR.UserClick();
  EXPECT_EQ(w.Command2.Caption(), "Remove Blank Names");
  EXPECT_EQ(w.cmdSetJ.Caption(), "Reset end of file marker");
  host.AnswerMessage(ui::MsgResult::Cancel, "Remove blank names?");
  w.Command2.UserClick();
  // Two students and the marker fill records 1 to 3, so the question offers the record after them,
  // 4.
  host.AnswerMessage(ui::MsgResult::Cancel, "Reset maindata marker at record # 4");
  w.cmdSetJ.UserClick();
  EXPECT_EQ(host.PendingAnswers(), 0u);
  EXPECT_EQ(ts.Read("maindata.dat"), before);
  // Cancel must come before the rebuilding starts, so not even its work file may appear.
  EXPECT_FALSE(ts.Exists("fixdata.dat"));
}

struct DdrsSwitchCase {
  const char* status;
  bool switches;
};

// The Publisher and a Subscriber switch the rescue for every station and
// log it; an Editor's station changes and shows nothing.
TEST_F(RepairPanelTools, TheRecordRescueSwitchesOnlyForThePublisherAndASubscriber) {
  std::filesystem::create_directories(ts.root() / "shared");
  s().core.sharing.SetSharedFolder("c:\\shared\\");
  const std::string off = "c:\\shared\\ddrs.off";
  // The Subscriber's round comes first and takes its own ddrs.off away again, so the Editor's
  // round starts without the file.
  for (const DdrsSwitchCase& c : {DdrsSwitchCase{"Subscribe", true}, DdrsSwitchCase{"Edit", false}}) {
    SCOPED_TRACE(c.status);
    s().core.sharing.NetUserStatus = c.status;
    if (c.switches) host.AnswerMessage(ui::MsgResult::OK, "Distributed Data Recovery System is turned off");
    // In all four calls of this loop the result equals whether ddrs.off stands afterwards, also
    // when the station was not allowed to change it.
    EXPECT_EQ(TurnDdrsOff(s()), c.switches);
    EXPECT_EQ(ts.Exists(off), c.switches);
    if (c.switches) {
      EXPECT_EQ(ts.Lines(off), (std::vector<std::string>{"9/15/2021"}));
      host.AnswerMessage(ui::MsgResult::OK, "Distributed Data Recovery System is turned on");
      EXPECT_FALSE(TurnDdrsOn(s()));
      EXPECT_FALSE(ts.Exists(off));
      const std::vector<std::string> log = ts.Lines(PublisherLogPath(s()));
      ASSERT_EQ(log.size(), 2u);
      EXPECT_TRUE(Contains(log[0], "DDRS turned off in Dr. KVT")) << log[0];
      EXPECT_TRUE(Contains(log[1], "DDRS turned on in Dr. KVT")) << log[1];
      // The log is emptied so that the Editor's round can prove it writes nothing at all.
      ts.Write(PublisherLogPath(s()), "");
    } else {
      // Another day's date marks the file as written elsewhere; a station that may not switch has
      // to leave it.
      ts.Write(off, "9/14/2021\r\n");
      EXPECT_TRUE(TurnDdrsOn(s())) << "the file another station wrote stays";
      EXPECT_TRUE(ts.Exists(off));
      EXPECT_EQ(ts.Read(PublisherLogPath(s())), "");
    }
    // Also catches a message that was expected but never shown, as its prepared answer would be
    // left over.
    EXPECT_EQ(host.PendingAnswers(), 0u);
  }
}

// Unlike the test before, this one goes through the panel's buttons: the On button must appear and
// vanish with each switch, without the panel being opened again.
TEST_F(RepairPanelTools, ThePublishersPanelShowsTheOnButtonWhileTheRescueIsOff) {
  StudentFile();
  std::filesystem::create_directories(ts.root() / "shared");
  s().core.sharing.SetSharedFolder("c:\\shared\\");
  s().core.sharing.NetUserStatus = "Publish";
  frmUtilities& w = Open();
  w.cmdDR.UserClick();
  EXPECT_FALSE(w.cmdDDRSon.Visible());
  host.AnswerMessage(ui::MsgResult::OK, "Distributed Data Recovery System is turned off");
  w.cmdDDRSoff.UserClick();
  EXPECT_TRUE(w.cmdDDRSon.Visible());
  host.AnswerMessage(ui::MsgResult::OK, "Distributed Data Recovery System is turned on");
  w.cmdDDRSon.UserClick();
  EXPECT_FALSE(w.cmdDDRSon.Visible());
  EXPECT_FALSE(ts.Exists("c:\\shared\\ddrs.off"));
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(RepairPanelTools, SynchronizeCommentsRunsTheSharingStepOnlyWithASharedFolder) {
  StudentFile();
  int runs = 0;
  // The port is replaced by a counter, so the test sees whether the step is started and not what
  // it does.
  s().ports.sharing.synchComments = [&](ProgramState&) { ++runs; };
  frmUtilities& w = Open();
  w.cmdDR.UserClick();
  w.cmdSynchComments.UserClick();
  EXPECT_EQ(runs, 0);
  // The folder is set while the panel is already open, so the button has to look at it on each
  // press.
  s().core.sharing.SetSharedFolder("c:\\shared\\");
  w.cmdSynchComments.UserClick();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace kvt::test
