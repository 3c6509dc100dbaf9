// The day's queue: how each line is formed, who is passed over, the
// back-on-level-One line and better.tmp, and the confirmation queue with
// its files of students that are gone.

#include "printing/queue/BuildQueue.h"

#include <gtest/gtest.h>

#include "core/services/Text.h"
#include "platform/fs/TextFile.h"
#include "printing/queue/QueueLine.h"
#include "tests/printing/PrintingFixture.h"

namespace kvt::test {
namespace {

// Puts students and confirmation files in place, runs BuildQueue with chosen options and checks
// the queue lines, the records written back, better.tmp and the notices. Tests begin with these
// options, which tick the grade and stage boxes except number 0, and then change the one thing
// under test. grades[0] has to stay off because it admits grades outside the codes and would hide
// the effect of a grade filter. Line forms and the reasons for passing a student over are tables
// run through parameterized tests; the confirmation queue has its own fixture, in which one
// student owes a slip and the other can be queued only through a file.
QueueOptions AllTicked() {
  QueueOptions o;
  o.grades.fill(true);
  o.grades[0] = false;
  o.stages.fill(true);
  o.stages[0] = false;
  return o;
}

// One row of input and the exact queue line it gives. A line is four letters of staff name, one
// character for the stage, one for the grade, then the record tag: "smitcx1012" is staff smit,
// stage 3, not sorted by grade, record 12.
struct LineCase {
  const char* what;
  int stage;           // progressive infractions; 0: only the non-progressive mark
  char grade;
  bool sortByGrade;
  // True takes the staff member from the roll key, false from the advisor key.
  bool byRoll;
  bool atSignOption;   // "s" among the special options
  bool otherStaff;     // "Print Advisor on list" / "Print Roll on list"
  const char* rollKey;
  const char* line;
};

class QueueLineTest : public PrintingTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(QueueLineTest, LineOfAStudentInRecordTwelve) {
  const LineCase& c = GetParam();
  RecordBuilder b = Owing(c.stage);
  b.Grade(c.grade).RollKey(c.rollKey);
  StudentRecord r = b.Build();
  // Advisor key "ac" gives jone while roll key "ab" gives smit, so the line shows which of the two
  // keys was used.
  r.SetAdvisorKey("ac");
  // With no progressive stage owed, the backslash in the first level mark is the one reason left
  // to queue the student.
  if (c.stage == 0) {
    r.SetConsequenceByte(0);
    r.SetLevelMarks("\\.4");
    r.SetHistory(HistoryEntry(Inf('A', 0, '@')).Text());
  }
  PutAt(12, r);
  // The s stands after another letter, so it has to be found anywhere among the options and not
  // just at the front.
  if (c.atSignOption) s().core.kvt.SpecialRequest = "xs";
  QueueOptions o = AllTicked();
  o.sortByGrade = c.sortByGrade;
  o.byRoll = c.byRoll;
  o.otherStaff = c.otherStaff;
  EXPECT_EQ(BuildQueue(s(), o).lines, 1);
  EXPECT_EQ(Queue(), (std::vector<std::string>{c.line}));
}

// Stages 1 to 7 become the letters a to g. The grade place holds x unless sorting by grade is on;
// then it holds the grade, with kindergarten as 0 so that it sorts before 1. A roll key that names
// nobody is wrapped in exclamation marks, QQ giving "!qq!". A non-progressive slip shares the
// letter a with stage 1, or gets @ under the s option. The other staff box changes nothing in
// these lines; it matters for confirmations.
INSTANTIATE_TEST_SUITE_P(
    Lines, QueueLineTest,
    ::testing::Values(LineCase{"stage 3 by roll", 3, '7', false, true, false, false, "ab", "smitcx1012"},
                      LineCase{"sorted by grade", 3, '7', true, true, false, false, "ab", "smitc71012"},
                      LineCase{"kindergarten sorted", 3, 'K', true, true, false, false, "ab", "smitc01012"},
                      LineCase{"kindergarten unsorted", 3, 'K', false, true, false, false, "ab", "smitcx1012"},
                      LineCase{"stage 1", 1, '8', false, true, false, false, "ab", "smitax1012"},
                      LineCase{"stage 2", 2, '8', false, true, false, false, "ab", "smitbx1012"},
                      LineCase{"stage 4", 4, '8', false, true, false, false, "ab", "smitdx1012"},
                      LineCase{"stage 5", 5, '8', false, true, false, false, "ab", "smitex1012"},
                      LineCase{"stage 6", 6, '8', false, true, false, false, "ab", "smitfx1012"},
                      LineCase{"stage 7", 7, '8', false, true, false, false, "ab", "smitgx1012"},
                      LineCase{"B-Day takes the advisor", 3, '7', false, false, false, false, "ab", "jonecx1012"},
                      LineCase{"B-Day sorted", 3, '9', true, false, false, false, "ab", "jonec91012"},
                      LineCase{"A-Day with the other staff box", 3, '7', false, true, false, true, "ab", "smitcx1012"},
                      LineCase{"B-Day with the other staff box", 3, '7', false, false, false, true, "ab", "jonecx1012"},
                      LineCase{"unknown roll key", 2, '9', false, true, false, false, "QQ", "!qq!bx1012"},
                      LineCase{"non-progressive only", 0, '7', false, true, false, false, "ab", "smitax1012"},
                      LineCase{"non-progressive with s", 0, '7', false, true, true, false, "ab", "smit@x1012"},
                      LineCase{"non-progressive with s sorted", 0, 'K', true, true, true, false, "ab", "smit@01012"},
                      LineCase{"s leaves stages alone", 2, '7', false, true, true, false, "ab", "smitbx1012"}),
    [](const ::testing::TestParamInfo<LineCase>& row) {
      // Test names may hold only letters, digits and underscores, so "stage 3 by roll" becomes
      // "stage_3_by_roll". The cast is needed because isalnum is undefined for negative char
      // values.
      std::string name = row.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

struct PassCase {
  const char* what;
  // Makes the change that should get the student passed over. A plain function pointer is enough
  // because the lambdas in the table capture nothing.
  void (*change)(StudentRecord&, QueueOptions&, ProgramState&);
};

class PassedOverTest : public PrintingTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassedOverTest, NeitherQueuedNorRefreshed) {
  StudentRecord r = Owing(1).Build();
  // A wrong count on purpose. A refresh would correct it, so finding the whole record unchanged
  // proves that the student was not touched.
  r.SetDemeritCount("77");
  QueueOptions o = AllTicked();
  // Applied before the record is stored, so the comparison at the end already includes the change.
  GetParam().change(r, o, s());
  Put(1, r);
  EXPECT_EQ(BuildQueue(s(), o).lines, 0);
  EXPECT_TRUE(Queue().empty());
  EXPECT_EQ(OnFile(1), r) << "the standing of a student passed over is left alone";
}

INSTANTIATE_TEST_SUITE_P(
    Students, PassedOverTest,
    ::testing::Values(
        PassCase{"withdrawn", [](StudentRecord& r, QueueOptions&, ProgramState&) { r.SetFlagRegister("?W????"); }},
        PassCase{"off_track", [](StudentRecord& r, QueueOptions&, ProgramState&) { r.SetFlagRegister("????O?"); }},
        PassCase{"grade_unknown", [](StudentRecord& r, QueueOptions&, ProgramState&) { r.SetGradeCode('#'); }},
        PassCase{"grade_placeholder", [](StudentRecord& r, QueueOptions&, ProgramState&) { r.SetGradeCode('^'); }},
        PassCase{"placeholder_name", [](StudentRecord& r, QueueOptions&, ProgramState&) { r.SetName("Zyyy Hold"); }},
        PassCase{"end_marker_name", [](StudentRecord& r, QueueOptions&, ProgramState&) { r.SetName("zzz zzz"); }},
        PassCase{"no_history", [](StudentRecord& r, QueueOptions&, ProgramState&) { r.SetHistory(""); }},
        PassCase{"mask_character_0", [](StudentRecord& r, QueueOptions&, ProgramState&) { r.SetConsequenceMask(0); }},
        PassCase{"grade_box_unticked", [](StudentRecord&, QueueOptions& o, ProgramState&) { o.grades[2] = false; }},
        PassCase{"grade_not_in_codes", [](StudentRecord& r, QueueOptions&, ProgramState&) { r.SetGradeCode('5'); }},
        PassCase{"stage_box_unticked", [](StudentRecord&, QueueOptions& o, ProgramState&) { o.stages[1] = false; }},
        PassCase{"non_progressive_stage_box",
                 [](StudentRecord& r, QueueOptions& o, ProgramState&) {
                   // Turns the student into one with just a non-progressive slip, which is
                   // filtered by the same box as stage 1.
                   r.SetConsequenceByte(0);
                   r.SetLevelMarks("\\.4");
                   o.stages[1] = false;
                 }},
        PassCase{"track_box_unticked",
                 [](StudentRecord& r, QueueOptions& o, ProgramState& s) {
                   // grades[8] filters by track only while track mode is on; the next test runs
                   // the same student and box without it and gets a line.
                   s.printing.TrackModeOn = true;
                   r.SetAdvisorKey("ad");
                   o.grades[8] = false;
                 }}),
    [](const ::testing::TestParamInfo<PassCase>& row) { return std::string(row.param.what); });

TEST_F(PrintingTest, TrackBoxesFilterOnlyInTrackMode) {
  StudentRecord r = Owing(1).Build();
  r.SetAdvisorKey("ad");
  Put(1, r);
  QueueOptions o = AllTicked();
  o.grades[8] = false;
  EXPECT_EQ(BuildQueue(s(), o).lines, 1);
}

TEST_F(PrintingTest, TheIncludeAllBoxAdmitsGradesNotInTheCodes) {
  Put(1, Owing(1).Grade('5').Build());
  QueueOptions o = AllTicked();
  // Grade 5 is not in the codes and is passed over in the table above; box 0 alone lets it in.
  o.grades[0] = true;
  EXPECT_EQ(BuildQueue(s(), o).lines, 1);
}

TEST_F(PrintingTest, AStudentBackOnLevelOneGetsABetterLineAndASlip) {
  StudentRecord r = Owing(2).Build();  // 2 demerits: level One
  // The third mark keeps the worst level's digit, and 2 stands for level Three. At level One now,
  // the student has improved.
  r.SetLevelMarks("..2");
  PutAt(12, r);
  const QueueBuilt built = BuildQueue(s(), AllTicked());
  EXPECT_EQ(built.lines, 2);
  EXPECT_EQ(built.betterLines, 1);
  // Level now 1, worst digit 2, record tag 1012.
  EXPECT_EQ(t.Lines("better.tmp"), (std::vector<std::string>{"121012"}));
  // The same student gets two lines, both counted in `lines`: the z line for being back on level
  // One, written first, and the b line for the stage 2 slip still owed.
  EXPECT_EQ(Queue(), (std::vector<std::string>{"smitzx1012", "smitbx1012"}));
  // The worst-level mark moves on from 2, so the file no longer holds the level the student has
  // left.
  EXPECT_EQ(OnFile(12).LevelMarks()[2], '4');
  EXPECT_FALSE(told.empty()) << "the bettered list is later work: its notice is shown";
}

TEST_F(PrintingTest, BetterLevelsAreNotTrackedWithoutTheSlips) {
  StudentRecord r = Owing(2).Build();
  r.SetLevelMarks("..2");
  Put(1, r);
  QueueOptions o = AllTicked();
  // Same student as in the test before. Without slips there is no z line and no better.tmp, but
  // the stage 2 line is still queued.
  o.slips = false;
  EXPECT_EQ(BuildQueue(s(), o).betterLines, 0);
  EXPECT_FALSE(t.Exists("better.tmp"));
  EXPECT_EQ(Queue(), (std::vector<std::string>{"smitbx1001"}));
}

TEST_F(PrintingTest, AClearedNonProgressiveSlipIsDoneOnceSlipsArePrinted) {
  StudentRecord r = Owing(1).Build();
  r.SetConsequenceByte(0);
  // The clearing turns the backslash of an owed slip into this slash. The next build that includes
  // slips turns it into a dot, which ends the cycle, and with no stage owed nothing is queued.
  r.SetLevelMarks("/.4");
  Put(1, r);
  BuildQueue(s(), AllTicked());
  EXPECT_EQ(OnFile(1).LevelMarks()[0], '.');
  EXPECT_TRUE(Queue().empty());
}

// The build changes the screen's own student: its buffer holds what was
// written, so a later save of the screen cannot undo the build.
TEST_F(PrintingTest, TheScreensStudentShowsWhatTheBuildWrote) {
  StudentRecord r = Owing(3).Build();
  r.SetDemeritCount("77");
  Put(1, r);
  // A twin that is not on the screen. Both must end up with the same bytes, so the screen's
  // student takes no different path.
  Put(2, r);
  s().core.CurrentRecord = OnFile(1);
  s().core.CurrentRecordNo = 1;
  BuildQueue(s(), AllTicked());
  ASSERT_EQ(RTrim(OnFile(1).DemeritCount()), "3");
  EXPECT_EQ(OnFile(1), OnFile(2));
  EXPECT_EQ(s().core.CurrentRecordNo, 1u);
  // The whole buffer is compared, since one stale field would be written back by the next save.
  EXPECT_EQ(s().core.CurrentRecord.Bytes(), OnFile(1).Bytes());
}

TEST_F(PrintingTest, TheStandingIsRefreshedForQueuedStudents) {
  StudentRecord r = Owing(3).Build();
  // Wrong on purpose: the student has three infractions, and the build must work the count out
  // again as 3.
  r.SetDemeritCount("77");
  Put(1, r);
  ShowOnScreen();
  BuildQueue(s(), AllTicked());
  EXPECT_EQ(RTrim(OnFile(1).DemeritCount()), "3");
  ExpectScreenStudentKept();
}

// Student 1 owes stage 1 and so adds "smitax1001" to the queue in these tests. Student 2 owes
// nothing and can come in only through a confirmation file, which keeps the two sources apart.
class ConfirmationQueueTest : public PrintingTest {
 protected:
  void SetUp() override {
    s().fs.MkDir("Confirmations");
    Put(1, Owing(1, "S0001").Build());
    Put(2, RecordBuilder().Name("Brown Carl").StudentID("S0002").RollKey("ab").Grade('8')
               .ConsequenceMask(kAllStages).Build());
  }
  void Queued(const std::string& id, const std::vector<std::string>& lines) {
    WriteLines(s().fs, "Confirmations\\" + id + ".txt", lines);
  }
};

TEST_F(ConfirmationQueueTest, OnlyLinesWaitingToPrintAreQueued) {
  // The two lines differ in the digits before the first bar, 11 and 22, and just one of them is
  // waiting, so student 2 gets one queue line.
  Queued("S0002", {"Aob1A1AB11|0|Lunch|09-14-21|Late|Mr. Smith", "Aob1A1AB22|0|Lunch|09-14-21|Late|Mr. Smith"});
  QueueOptions o = AllTicked();
  EXPECT_EQ(BuildQueue(s(), o).lines, 2);
  // A confirmation has A$ where a slip has its stage letter; the rest of the line is formed in the
  // same way.
  EXPECT_EQ(Queue(), (std::vector<std::string>{"smitax1001", "smitA$x1002"}));
  EXPECT_TRUE(t.Exists("Confirmations\\WhoIsWho.txt")) << "made empty when missing";
}

TEST_F(ConfirmationQueueTest, TheOtherStaffBoxTurnsTheStaffOfConfirmations) {
  StudentRecord r = OnFile(2);
  r.SetAdvisorKey("ac");
  Put(2, r);
  Queued("S0002", {"Aob1A1AB11|0|Lunch|09-14-21|Late|Mr. Smith"});
  struct Row {
    bool byRoll, other;
    const char* staff;
  };
  // The box swaps roll and advisor for confirmations: by roll gives smit, by roll with the box
  // jone, and by advisor the reverse. The expected name changes from row to row, so a line left by
  // the build before cannot pass. It also shows that building the queue leaves the confirmation
  // waiting.
  for (const Row row : {Row{true, false, "smit"}, Row{true, true, "jone"}, Row{false, true, "smit"},
                        Row{false, false, "jone"}}) {
    QueueOptions o = AllTicked();
    o.byRoll = row.byRoll;
    o.otherStaff = row.other;
    BuildQueue(s(), o);
    // The confirmation is the last line because student 1's slip comes before it.
    EXPECT_EQ(Queue().back(), std::string(row.staff) + "A$x1002") << row.byRoll << row.other;
  }
}

TEST_F(ConfirmationQueueTest, AFileOfAGoneStudentIsDeletedWhereTheStudentFileIsWhole) {
  Queued("X0999", {"Aob1A1AB11|0|Lunch|09-14-21|Late|Mr. Smith"});
  // The name for the notice comes from here, since the student's record is gone. The ID is padded
  // with blanks to ten characters before the comma.
  WriteLines(s().fs, "Confirmations\\WhoIsWho.txt", {"X0999     ,Dana Green"});
  BuildQueue(s(), AllTicked());
  EXPECT_FALSE(t.Exists("Confirmations\\X0999.txt"));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], GoneStudentText("Dana Green", "X0999"));
  EXPECT_EQ(Queue(), (std::vector<std::string>{"smitax1001"}));
}

TEST_F(ConfirmationQueueTest, AGoneStudentWithoutANameIsAnUnknownStudent) {
  Queued("X0999", {"Aob1A1AB11|0|Lunch|09-14-21|Late|Mr. Smith"});
  BuildQueue(s(), AllTicked());
  ASSERT_EQ(told.size(), 1u);
  // rfind with position 0 looks at the start of the text only, so the rest of the notice may
  // change freely.
  EXPECT_EQ(told[0].rfind("Unknown Student's ID number [X0999] is no longer valid.", 0), 0u);
}

TEST_F(ConfirmationQueueTest, AnEditorKeepsTheFileOfAStudentItsCopyLacks) {
  // With a shared folder set, the confirmation files are looked for there and not in the program's
  // own folder.
  s().core.sharing.SetSharedFolder("c:\\shared\\");
  s().core.sharing.NetUserStatus = "Edit";
  s().fs.MkDir("c:\\shared");
  s().fs.MkDir("c:\\shared\\Confirmations");
  WriteLines(s().fs, "c:\\shared\\Confirmations\\X0999.txt", {"Aob1A1AB11|0|Lunch|09-14-21|Late|Mr. Smith"});
  QueueOptions o = AllTicked();
  // An Editor's copy may lack a student who is still valid. An ID it cannot find is then no proof
  // that the student is gone, so the file stays and nothing is said.
  o.knowsEveryStudent = false;
  BuildQueue(s(), o);
  EXPECT_TRUE(t.Exists("c:\\shared\\Confirmations\\X0999.txt"));
  EXPECT_TRUE(told.empty());
}

}  // namespace
}  // namespace kvt::test
