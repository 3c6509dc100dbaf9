// The repair panel's buttons reach their tools from the real window.

#include <gtest/gtest.h>

#include "platform/text/ByteText.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/maintenance/UtilitiesFixture.h"

namespace kvt::test {
namespace {

class RepairPanelTools : public UtilitiesTest {
 protected:
  void StudentFile() {
    Put("maindata.dat", RecordBytes({Student("Abel Ann", ""), Student("Best Bo", "22"), Marker()}));
    Put("extend.dat", ExtensionHeaderBytes(1));
    ts.OpenDataFiles();
    s().core.registers.j = 2;
  }
};

TEST_F(RepairPanelTools, CreatePseudoIDsNumbersTheStudentsAndHidesItsButton) {
  StudentFile();
  Put("PseudoID");
  frmUtilities& w = Open();
  w.cmdDR.UserClick();
  ASSERT_TRUE(w.cmdPseudoID.Visible());
  host.AnswerMessage(ui::MsgResult::OK, "Pseudo ID numbers have been added to your student records.");
  w.cmdPseudoID.UserClick();
  EXPECT_FALSE(w.cmdPseudoID.Visible());
  const std::vector<StudentRecord> after = ReadRecords(ts, "maindata.dat");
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
  host.AnswerMessage(ui::MsgResult::Cancel, "Reset maindata marker at record # 4");
  w.cmdSetJ.UserClick();
  EXPECT_EQ(host.PendingAnswers(), 0u);
  EXPECT_EQ(ts.Read("maindata.dat"), before);
  EXPECT_FALSE(ts.Exists("fixdata.dat"));
}

}  // namespace
}  // namespace kvt::test
