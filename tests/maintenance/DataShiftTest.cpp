// Check for Data Shift: which histories are shifted, the staff code put
// back as its key, and the check over a file writing only after a Yes.

#include <gtest/gtest.h>

#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "recordscreen/ConnectRecordScreen.h"
#include "recordscreen/historyeditor/frmEditHistory.h"
#include "maintenance/repairs/DataShift.h"
#include "platform/text/ByteText.h"
#include "tests/support/DataFolderFixture.h"

namespace kvt {
namespace {

// Pads to 176 characters, which is 22 entries of 8. The entries passed in must not exceed 176
// characters, because the subtraction is unsigned and would wrap.
std::string Slashed(const std::string& entries) { return entries + std::string(176 - entries.size(), '/'); }

// Entries of 8: date 4, staff key 2, code 2.
const std::string kGood = "0914aa01";
// Ten characters instead of eight: "0915", then "smi " where the two-character key belongs, then
// "02". Whatever follows it stands two places too far right.
const std::string kWithCode = "0915smi 02";  // written with the 4-character code

// Counting from 1, a free slot begins at 1, 9, 17 and so on, and the first "/" must stand on one
// of these. The 18 characters of kWithCode + kGood put it at 19, and "0914a" puts it at 6, so both
// are shifted. The EXT00001 case fills 72 characters and puts it at 73, which is a boundary. A
// full history has no "/" to judge by.
TEST(DataShift, ShiftedOnlyWhenTheFirstSlashStandsOffItsBoundary) {
  const std::vector<std::pair<std::string, bool>> cases{
      {Slashed(""), false},
      {Slashed(kGood + kGood), false},
      {std::string(176, 'x'), false},  // full: 22 entries, no "/"
      {Slashed(std::string(64, 'a') + "EXT00001"), false},
      {Slashed(kWithCode + kGood), true},
      {Slashed("0914a"), true},
  };
  for (const auto& [history, shifted] : cases) EXPECT_EQ(IsShiftedHistory(history), shifted) << history;
  EXPECT_FALSE(IsRepairableShift(Slashed("0914a"))) << "inside the first entry's place";
  EXPECT_TRUE(IsRepairableShift(Slashed(kWithCode + kGood)));
}

TEST(DataShift, TheCodeBecomesItsKeyAndTheSlashReturnsToItsBoundary) {
  // Each row is a key and its code. The last row's code "0914" is also the date in kGood, so a
  // search running past the empty code would wrongly find a match in the xyzw case below.
  const StaffRows staff{{"ab", "jon*"}, {"aa", "smi"}, {"ac", ""}, {"ad", "0914"}};
  const std::optional<std::string> fixed = UnshiftedHistory(Slashed(kWithCode + kGood), staff);
  ASSERT_TRUE(fixed);
  // Replacing "smi " by "aa" shortens the text by two characters, and two slashes at the end
  // restore the fixed length.
  EXPECT_EQ(fixed->size(), 176u);
  EXPECT_EQ(fixed->substr(0, 16), "0915aa02" + kGood);
  EXPECT_EQ(FirstSlashAt(*fixed), 17u);
  EXPECT_FALSE(IsShiftedHistory(*fixed));
  EXPECT_EQ(UnshiftedHistory(Slashed("0915xyzw02" + kGood), staff), std::nullopt)
      << "no code found; rows after an empty code are not searched";
  EXPECT_TRUE(UnshiftedHistory(Slashed("0915jon*02" + kGood), staff)) << "the first row is searched too";
}

class DataShiftCheck : public ::testing::Test {
 protected:
  // The staff table is set after OpenFiles, so the check works with just these two rows whatever
  // opening the files put there.
  void Open(const std::vector<StudentRecord>& records) {
    folder.Write(records);
    ASSERT_EQ(folder.Run([&] { OpenFiles(t.s()); }), "");
    t.s().core.StaffTable = {{"aa", "smi"}, {"zz", "zzzz"}};
  }
  test::TestState t;
  test::DataFolder folder{t};
};

StudentRecord WithHistory(const std::string& name, const std::string& history) {
  StudentRecord r = test::Student(name);
  r.SetHistory(history);
  return r;
}

TEST_F(DataShiftCheck, WritesEachRepairAfterAYesFromItsOwnHistoryAlone) {
  Open({WithHistory("Abel Ann", Slashed(kWithCode + kGood)), WithHistory("Best Bo", Slashed(kGood)),
        WithHistory("Cole Cy", Slashed("0916smi 03")), WithHistory("Dunn Di", std::string(176, 'x')), test::Marker()});
  ReadCurrentRecord(t.s(), 1);  // the record screen shows the first
  // Two answers for four students: only Abel and Cole have a shifted history. Best's is on its
  // boundary and Dunn's is full, so neither raises a question.
  folder.answers = {ui::MsgResult::Yes, ui::MsgResult::No};
  EXPECT_EQ(folder.Run([&] { CheckForDataShift(t.s()); }), "");
  ASSERT_EQ(folder.asked.size(), 2u);
  EXPECT_TRUE(Contains(folder.asked[0].prompt, "Did this repair the data?"));
  const std::vector<StudentRecord> after = folder.Records();
  EXPECT_EQ(after[0].History(), Slashed("0915aa02" + kGood));
  EXPECT_EQ(after[1].History(), Slashed(kGood));
  EXPECT_EQ(after[2].History(), Slashed("0916smi 03")) << "No writes nothing";
  EXPECT_EQ(after[3].History(), std::string(176, 'x'));
  EXPECT_EQ(folder.told.back(),
            "Please use EDIT HISTORY on the student record to delete the corupted entries for this student.");
  EXPECT_EQ(t.s().core.CurrentRecordNo, 1u) << "the screen's student stays";
  // The check goes through the whole file while the screen holds student 1. If the buffer kept the
  // old bytes, it would still carry the shifted history that the file no longer has.
  EXPECT_EQ(t.s().core.CurrentRecord.Bytes(), after[0].Bytes()) << "with its repair";
}

TEST_F(DataShiftCheck, AFileWithoutShiftsSaysSo) {
  Open({WithHistory("Abel Ann", Slashed(kGood)), WithHistory("Dunn Di", std::string(176, 'x')), test::Marker()});
  EXPECT_EQ(folder.Run([&] { CheckForDataShift(t.s()); }), "");
  EXPECT_TRUE(folder.asked.empty());
  EXPECT_EQ(folder.told, (std::vector<std::string>{"No data shifts were found"}));
}

TEST_F(DataShiftCheck, TheHistoryEditorShowsTheRepairBesideTheQuestionAndCloses) {
  t.AttachScreen();
  ConnectRecordScreen(t.s());
  Open({WithHistory("Abel Ann", Slashed(kWithCode + kGood)), test::Marker()});
  bool editorShown = false;
  std::string caption;
  std::size_t rows = 0;
  t.host().SetMessageResponder([&](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
    // Plain notices are answered first, so the values captured below come from the repair
    // question. The editor has to be inspected here, while the question is open, because it is
    // closed again by the time the check returns.
    if (q.buttons == ui::MsgButtons::OK) return ui::MsgResult::OK;
    if (auto* editor = ExistingWindow<frmEditHistory>(t.s())) {
      editorShown = editor->Visible();
      caption = editor->Caption();
      rows = editor->Rows().size();
    }
    return ui::MsgResult::No;
  });
  EXPECT_EQ(folder.Run([&] { CheckForDataShift(t.s()); }), "");
  EXPECT_TRUE(editorShown);
  EXPECT_EQ(caption, test::Student("Abel Ann").Name());
  // The shifted text is 18 characters long and would spread over three rows of 8, while the
  // repaired 16 characters make two.
  EXPECT_EQ(rows, 2u) << "the repaired history's two entries, not the shifted three";
  const auto* editor = ExistingWindow<frmEditHistory>(t.s());
  // Unloaded and merely hidden both count as closed.
  EXPECT_TRUE(editor == nullptr || !editor->Visible());
  EXPECT_EQ(folder.Records()[0].History(), Slashed(kWithCode + kGood)) << "No writes nothing";
}

}  // namespace
}  // namespace kvt
