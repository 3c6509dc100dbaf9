// The extension viewer: a record in its sixteen groups, the link inside a
// text, stepping and bounds, a trace that stops at a loop and says so, the
// look-ahead, the bookmark and the scan; it writes nothing and leaves the
// current record alone.

#include <gtest/gtest.h>

#include "analysis/ConnectAnalysis.h"
#include "analysis/windows/frmExtensions.h"
#include "tests/analysis/AnalysisFixture.h"
#include "tests/core/UiStateFixture.h"

namespace kvt::test {
namespace {

// The text helpers come first, on plain strings: a link needs four digits after "EXTE" and a
// number above 0, and the first one in a text wins. The viewer tests then open the window on a
// student ID and click its buttons, with Label3 showing the record reached. The files hold a loop
// from record 2 to 3 and back, which both linked students run into.
TEST(ExtensionView, LinksAndGroups) {
  const struct {
    const char* text;
    std::optional<std::uint32_t> link;
  } cases[] = {{"DabA1X..EXTE0012", 12}, {"no link here", std::nullopt}, {"EXTE0000", std::nullopt},
               {"EXTE12ab", std::nullopt}, {"EXTE0003 then EXTE0004", 3}};
  for (const auto& c : cases) EXPECT_EQ(LinkIn(c.text), c.link) << c.text;
  std::string record;
  // Sixteen blocks of eight equal letters, "a" to "p", so a group cut at the wrong place would
  // show mixed letters.
  for (char c = 'a'; c < 'a' + 16; ++c) record += std::string(8, c);
  const std::string grouped = InGroups(record);
  // A space follows each group, the last one included: 16 * 9 = 144 characters.
  EXPECT_EQ(grouped.size(), 16u * 9u);
  EXPECT_EQ(grouped.substr(0, 18), "aaaaaaaa bbbbbbbb ");
}

class ExtensionViewerTest : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    t.host().SetMessageResponder(nullptr);
    t.AttachScreen();
    ConnectAnalysis(s());
    Extension(2, {Inf('A', 2), "EXTE0003"});
    Extension(3, {Inf('B', 3), "EXTE0002"});  // back to 2: a loop
    // Able enters the loop at record 2 and Cole at record 3, while Baker has no link. Each test
    // opens on Able or Baker.
    School({{.name = "Able Ann", .history = {Inf('A', 1), "EXTE0002"}}, {.name = "Baker Bo"},
            {.name = "Cole Cy", .history = {Inf('C', 1), "EXTE0003"}}});
    // The IDs become 1001 to 1003 for records 1 to 3, so the answer "1001" opens Able.
    for (std::uint32_t n = 1; n <= 3; ++n) {  // IDs the look-up takes as IDs
      StudentRecord r = OnFile(n);
      r.SetStudentID(std::to_string(1000 + n));
      s().core.studentFile.Write(n, r.Bytes());
    }
    // Baker is made the program's current student, so that a viewer which moved or replaced it
    // would be noticed.
    s().core.CurrentRecord = OnFile(2);
    s().core.CurrentRecordNo = 2;
  }
  // The windows are released here, while the rest of the fixture they work with still exists.
  void TearDown() override { s().forms.reset(); }
  // The answer has to be waiting before the viewer is shown, because it asks for the student as it
  // opens.
  frmExtensions& Open(const std::string& answer) {
    t.host().AnswerInput(answer);
    ShowExtensions(s());
    return s().forms->Get<frmExtensions>();
  }
};

TEST_F(ExtensionViewerTest, TraceShowsWhatALoopingChainHoldsAndSaysItLoops) {
  // Both files are kept as they were before the viewer opens, to be compared byte for byte at the
  // end.
  const std::string main = t.Read("maindata.dat"), extend = t.Read("extend.dat");
  frmExtensions& w = Open("1001");
  EXPECT_EQ(w.Label1.Caption(), OnFile(1).Name());
  EXPECT_EQ(w.Label3.Caption(), "2");
  w.Command4.UserClick();
  EXPECT_EQ(w.Label3.Caption(), "3");
  EXPECT_EQ(w.lblChainNote.Caption(), "");
  // Record 3 links back to 2, which the trace has already shown. The viewer stays on 3, and the
  // note names the record where the loop closes.
  w.Command4.UserClick();
  EXPECT_EQ(w.Label3.Caption(), "3") << "no step back into the loop";
  EXPECT_EQ(w.lblChainNote.Caption(), LoopNotice(2));
  w.Label4.UserClick();
  EXPECT_EQ(w.Label5.Caption(), "2");
  // Nine characters: the entry of eight and the space that ends its group. The look-ahead shows
  // record 2 while the viewer itself remains on 3.
  EXPECT_EQ(w.Label6.Caption().substr(0, 9), std::string(HistoryEntry(Inf('A', 2)).Text()) + " ");
  // The look-up and the viewer leave the program's student and both files as they were.
  EXPECT_EQ(s().core.CurrentRecordNo, 2u);
  EXPECT_EQ(s().core.CurrentRecord.Name(), OnFile(2).Name());
  EXPECT_EQ(t.Read("maindata.dat"), main);
  EXPECT_EQ(t.Read("extend.dat"), extend);
}

TEST_F(ExtensionViewerTest, StepsStayInsideTheFileAndTheBookmarkReturns) {
  frmExtensions& w = Open("1002");
  EXPECT_EQ(w.Label3.Caption(), "Label3") << "no link: the design caption stays";
  w.Command3.UserClick();
  EXPECT_EQ(w.Label3.Caption(), "3");
  // Record 3 is the last in the file, so a step forward changes nothing.
  w.Command1.UserClick();
  EXPECT_EQ(w.Label3.Caption(), "3") << "past the end";
  // The first click stores the place and shows it as the button's caption; the second goes back
  // there and restores the caption.
  w.cmdMark.UserClick();
  EXPECT_EQ(w.cmdMark.Caption(), "3");
  w.Command2.UserClick();
  w.Command2.UserClick();
  // The third step back from 3 has nowhere to go: 3, 2, 1, and then it stays.
  w.Command2.UserClick();
  EXPECT_EQ(w.Label3.Caption(), "1") << "never before the header";
  w.cmdMark.UserClick();
  EXPECT_EQ(w.Label3.Caption(), "3");
  EXPECT_EQ(w.cmdMark.Caption(), "Bookmark");
}

TEST_F(ExtensionViewerTest, ScanGoesOnToTheNextStudentWithALinkAndStopsAtTheLast) {
  frmExtensions& w = Open("1002");
  // The scan begins at the first student, not at the one shown: opened on student 2, it finds
  // student 1.
  w.cmdScan.UserClick();
  EXPECT_EQ(w.ScanPointer.Text(), "1");
  EXPECT_EQ(w.Label3.Caption(), "2");
  // Student 2 has no link and is skipped, so the pointer moves from 1 to 3.
  w.cmdScan.UserClick();
  EXPECT_EQ(w.ScanPointer.Text(), "3");
  EXPECT_EQ(w.Label1.Caption(), OnFile(3).Name());
  EXPECT_EQ(w.Label3.Caption(), "3");
  // Nobody is left after student 3, so the pointer stays there and does not start over.
  w.cmdScan.UserClick();
  EXPECT_EQ(w.ScanPointer.Text(), "3");
  EXPECT_EQ(s().core.CurrentRecordNo, 2u);
}

}  // namespace
}  // namespace kvt::test
