// The detention export: who each filter clears, the marks and the count as
// the user clicks, the queue lines of an assignment with the students it
// passes over, the consequence remembered for the next opening, and the
// titles fitted with no printer installed.

#include "groups/windows/frmExport2Detention.h"

#include <gtest/gtest.h>

#include "groups/ConnectGroups.h"
#include "tests/groups/GroupsFixture.h"

namespace kvt::test {
namespace {

// Tests the detention filters on single records, then drives the export window over a list of
// members. A consequence byte is built from one bit a stage, so Stage(1) is 2 and Stage(3) is 8,
// joined with kOwesBit where detention is owed. The window tests open the form through Open, click
// its controls and read back the marks, the counts and the files. Answers to messages have to be
// queued before the click that raises them.
constexpr std::uint8_t Stage(int n) { return static_cast<std::uint8_t>(1u << n); }

TEST(DetentionFilters, WhoEachFilterClears) {
  const struct {
    const char* what;
    DetentionFilter filter;
    // Counts from 0, so choice 1 is stage 2. Choice 8 is past the stages, and there SkipLess
    // clears nobody, not even a student who owes on stage 7.
    int choice;
    std::uint8_t consequence;
    // A backslash in the first place stands for a slip waiting; SkipAny clears on it even when the
    // owing bit is off.
    const char* levelMarks;
    bool cleared;
  } cases[] = {
      {"owes: any", DetentionFilter::SkipAny, 0, Stage(1) | kOwesBit, "..4", true},
      {"a slip waiting: any", DetentionFilter::SkipAny, 0, Stage(1), "\\.4", true},
      {"owes nothing: any", DetentionFilter::SkipAny, 0, Stage(3), "..4", false},
      {"owes on stage 2, stage 2 chosen", DetentionFilter::SkipLess, 1, Stage(1) | Stage(2) | kOwesBit, "..4", true},
      {"owes on stage 3, stage 2 chosen", DetentionFilter::SkipLess, 1, Stage(3) | kOwesBit, "..4", true},
      {"owes on stage 1, stage 2 chosen", DetentionFilter::SkipLess, 1, Stage(1) | kOwesBit, "..4", false},
      {"stage 3 owing nothing", DetentionFilter::SkipLess, 1, Stage(3), "..4", false},
      {"a further consequence chosen", DetentionFilter::SkipLess, 8, Stage(7) | kOwesBit, "..4", false},
      {"no filter", DetentionFilter::DoubleScoop, 0, Stage(7) | kOwesBit, "\\.4", false},
  };
  for (const auto& c : cases) {
    StudentRecord r = RecordBuilder().ConsequenceByte(c.consequence).Build();
    r.SetLevelMarks(c.levelMarks);
    // SkipLess needs the owing bit and a stage at or above the chosen one: with stage 2 chosen,
    // owing on 2 or 3 clears, owing on 1 does not.
    EXPECT_EQ(FilterClears(c.filter, r, c.choice), c.cleared) << c.what;
  }
  EXPECT_EQ(NamesClearedText(0), "0 names cleared");
  EXPECT_EQ(NamesClearedText(1), "1 name cleared");
}

// Opens the window on three students with records, S1 to S3, and collects the names handed to the
// whoIsWho port.
class DetentionExportTest : public GroupsTest {
 protected:
  void SetUp() override {
    GroupsTest::SetUp();
    // The bar is also the separator of a queue line, so this title shows whether the assignment
    // takes it out. Table row 2 belongs to button ThisDetention(1): buttons count one less than
    // rows.
    s().core.site.ConsequenceTable[2][0] = "Stage | 2";
    s().core.site.ConsequenceTable[8][0] = "Saturday School";
    s().core.site.ConsequenceTable[9][0] = "";  // a further consequence without a title
    School({{.name = "Adams Amy", .consequence = static_cast<std::uint8_t>(Stage(2) | kOwesBit)},
            {.name = "Baker Bob", .consequence = Stage(1)},
            {.name = "Cole Cy", .consequence = static_cast<std::uint8_t>(Stage(1) | kOwesBit)}});
    t.AttachScreen();
    ConnectGroups(s());
    // Set after ConnectGroups, so this callback is the one in place whatever that call connects.
    // It reads CurrentRecord, so the student must be current when the port is called.
    s().ports.printing.whoIsWho = [this](ProgramState& st) { listed.push_back(st.core.CurrentRecord.NameTrimmed()); };
  }
  // Fills the two cells the tests need, the name in 1 and the ID in 3; the others stay as
  // MemberRow makes them.
  MemberRow Row(const std::string& name, const std::string& id) {
    MemberRow row;
    row[1] = name;
    row[3] = id;
    return row;
  }
  frmExport2Detention& Open(const std::vector<MemberRow>& rows) {
    // The bar and the line end in the group title are there on purpose: the queue line must come
    // out with blanks in their place.
    OpenExport2Detention(s(), "Roll Group: smit|late\r\n", rows);
    return s().forms->Get<frmExport2Detention>();
  }
  // Two rows are out of the ordinary: S9 matches no record, and the last row has no ID.
  std::vector<MemberRow> Members() {
    return {Row("Adams, Amy", "S1"), Row("Baker, Bob", "S2"), Row("Cole, Cy", "S3"), Row("Gone, Gus", "S9"),
            Row("Nobody, Ned", "")};
  }
  std::vector<std::string> listed;
};

TEST_F(DetentionExportTest, MarksAndTheCountFollowTheClicks) {
  frmExport2Detention& w = Open(Members());
  EXPECT_EQ(w.MyList.ListCount(), 4);  // the row without an ID is not listed
  EXPECT_EQ(w.counter.Caption(), "4");
  // The literal is split because A is a hex digit: written in one piece, the escape would run on
  // into the name.
  EXPECT_EQ(w.MyList.List(0), "\x95" "Adams, Amy");
  w.MyList.UserClickItem(0);
  w.MyList.UserClickItem(2);
  EXPECT_EQ(w.counter.Caption(), "2");
  // A blank takes the place of the mark, so the name stays in its column.
  EXPECT_EQ(w.MyList.List(0), " Adams, Amy");
  w.MyList.UserClickItem(0);
  // A second click on the same row marks it again: 4 less 2, plus 1.
  EXPECT_EQ(w.counter.Caption(), "3");
  w.Command2.UserClick();
  EXPECT_EQ(w.counter.Caption(), "0");
  w.Command1.UserClick();
  EXPECT_EQ(w.counter.Caption(), "4");
  // Button 8 belongs to table row 9, whose title is empty, so it is hidden; button 7 has row 8,
  // Saturday School.
  EXPECT_FALSE(w.ThisDetention(8).Visible());
  EXPECT_TRUE(w.ThisDetention(7).Visible());
}

TEST_F(DetentionExportTest, WithoutAPrinterTheTitlesFitTheirButtonsOnTheScreen) {
  t.host().RemovePrinters();
  const std::string longTitle = "Saturday School in the library with Mr. Abernathy-Wolcott and Mrs. Featherstonehaugh";
  s().core.site.ConsequenceTable[4][0] = longTitle;
  frmExport2Detention& w = Open(Members());
  ASSERT_TRUE(w.Loaded());
  const ui::OptionButton& cut = w.ThisDetention(3);
  ASSERT_TRUE(cut.Caption().ends_with("...")) << cut.Caption();
  const std::string kept = cut.Caption().substr(0, cut.Caption().size() - 3);
  EXPECT_TRUE(longTitle.starts_with(kept));
  EXPECT_LE(cut.TextWidth(kept), 4600);
  // Together with the line before, this proves the cut is the longest that fits: the kept text is
  // within 4600 and one character more is over. The three dots are not counted in that width.
  EXPECT_GT(cut.TextWidth(longTitle.substr(0, kept.size() + 1)), 4600);
  EXPECT_EQ(w.ThisDetention(1).Caption(), "Stage | 2");
  w.MyList.UserClickItem(0);
  EXPECT_EQ(w.counter.Caption(), "3");
}

TEST_F(DetentionExportTest, AFilterJudgesOnlyStudentsItFinds) {
  frmExport2Detention& w = Open(Members());
  w.optSkipAny.UserClick();
  // Adams and Cole owe; Gone Gus is in no record and stays as he was.
  EXPECT_EQ(w.FilterCount.Caption(), "2 names cleared");
  EXPECT_TRUE(w.Frame3.Visible());
  EXPECT_EQ(w.counter.Caption(), "2");
  // Baker has a stage but neither owes nor has a slip waiting, so the mark stays.
  EXPECT_EQ(w.MyList.List(1), "\x95" "Baker, Bob");
  EXPECT_EQ(w.MyList.List(3), "\x95" "Gone, Gus");
  w.ThisDetention(2).UserClick();  // stage 3: the filter runs again
  // Again 2 and not 0: the second run counts all the names it clears, though their marks were
  // already off.
  EXPECT_EQ(w.FilterCount.Caption(), "2 names cleared");
  w.optSkipLess.UserClick();
  // Stage 3 chosen: Adams owes on stage 2 and Cole on stage 1, both below.
  EXPECT_EQ(w.FilterCount.Caption(), "0 names cleared");
}

TEST_F(DetentionExportTest, AssigningQueuesOneWholeLineAMarkedStudent) {
  frmExport2Detention& w = Open({Row("Adams, Amy", "S1"), Row("Baker, Bob", "S2"), Row("Gone, Gus", "S9"),
                                 Row("Dots, Dan", "..\\S1")});
  w.ThisDetention(1).UserClick();
  // The question counts the marked rows, including those that turn out not to be assignable, and
  // shows the title with its bar.
  t.host().AnswerMessage(ui::MsgResult::Yes, "Assign the 4 marked students to Stage | 2");
  t.host().AnswerMessage(ui::MsgResult::OK, "These students were not assigned:\r\nGone, Gus (not in the student file)");
  w.cmdAssignNow.UserClick();
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  // Each bar, carriage return and line feed inside a field becomes one blank: "Stage | 2" gets
  // three blanks in a row, and the group title ends in two.
  const std::string queued = "Auto2x" + s().core.dj + "21|0|Stage   2|9/15/2021|Roll Group: smit late  |Automatic Assignment";
  EXPECT_EQ(t.Lines("Confirmations\\S1.txt"), std::vector<std::string>{queued});
  EXPECT_EQ(t.Lines("Confirmations\\S2.txt"), std::vector<std::string>{queued});
  EXPECT_FALSE(t.Exists("Confirmations\\S9.txt"));
  // Four rows were marked and two files stand in the folder: neither Gus nor the row whose ID is a
  // path added one.
  EXPECT_EQ(t.s().fs.List("Confirmations\\*.txt").size(), 2u);
  // Only the students who were assigned are handed on, in the order of the list.
  EXPECT_EQ(listed, (std::vector<std::string>{"Adams Amy", "Baker Bob"}));
  EXPECT_FALSE(w.Loaded());
}

TEST_F(DetentionExportTest, TheChoiceIsRememberedForTheNextOpening) {
  // The choice is kept in the extension of an empty file, so 5 selects button 5 when the window
  // opens.
  t.Write("Export2Detention.5", "");
  frmExport2Detention& w = Open(Members());
  EXPECT_TRUE(w.ThisDetention(5).Value());
  w.ThisDetention(2).UserClick();
  w.cmdCancel.UserClick();
  // Cancel stores the choice as well, and the old file goes: with two left, the next opening would
  // have two choices to pick from.
  EXPECT_EQ(t.s().fs.List("Export2Detention.*"), std::vector<std::string>{"Export2Detention.2"});
  EXPECT_TRUE(Open(Members()).ThisDetention(2).Value());
}

TEST_F(DetentionExportTest, AnEmptyListOpensNothing) {
  t.host().AnswerMessage(ui::MsgResult::OK, "There are no members in this group.");
  OpenExport2Detention(s(), "x", {});
  // Existing looks for the form without creating it. Both outcomes pass, a form never made and one
  // made but not loaded.
  const ui::Form* w = s().forms->Existing(frmExport2Detention::kName);
  EXPECT_TRUE(w == nullptr || !w->Loaded());
}

}  // namespace
}  // namespace kvt::test
