// The confirmation-slip queue as the manager reviews it: loading, pages,
// saving the choices and respelling a staff name.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/fs/TextFile.h"
#include "printing/confirmations/SlipQueue.h"
#include "tests/printing/PrintingFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

// A queue line: the entry, its consequence, the state, then the fields.
std::string SlipLine(const std::string& entry, char state, const std::string& infraction = "Rude",
                     const std::string& staff = "Mr. Smith", const std::string& count = "0") {
  // Dab1D2AB in state 1 becomes "Dab1D2ABD1|0|Stage D|09-13-21|Rude|Mr. Smith". The letter at
  // index 4 is repeated after the entry and in the stage text, so an entry needs at least five
  // characters. The staff name has to stay last, because the respelling test cuts a line at its
  // last bar.
  return entry + entry[4] + std::string(1, state) + "|" + count + "|Stage " + entry[4] + "|09-13-21|" + infraction +
         "|" + staff;
}

// Queue and Lines take the bare student ID and add folder and ending. The ID is not checked
// against the records on file, so a test can queue slips for a student who has none.
class SlipQueueTest : public PrintingTest {
 protected:
  SlipQueueTest() { s().fs.MkDir("Confirmations"); }
  void Queue(const std::string& id, const std::vector<std::string>& lines) {
    WriteLines(s().fs, "Confirmations\\" + id + ".txt", lines);
  }
  std::vector<std::string> Lines(const std::string& id) { return t.Lines("Confirmations\\" + id + ".txt"); }
};

TEST_F(SlipQueueTest, LoadingGroupsByConsequenceThenStudentAndKeepsForeignFilesOffThePublisher) {
  // Brown has the lower record number, so sorting the D slips by record instead of by name would
  // put him before Adams and fail the test.
  Put(1, RecordBuilder().Name("Brown Carl").StudentID("S1").Build());
  Put(2, RecordBuilder().Name("Adams Beth").StudentID("S2").Build());
  Queue("S1", {SlipLine("Dab1D2AB", '1'), SlipLine("Dab1A1AC", '3')});
  Queue("S2", {SlipLine("Dac1D2AB", '2')});
  Queue("X9", {SlipLine("Dab1A1AB", '1')});
  WriteLines(s().fs, "Confirmations\\WhoIsWho.txt", {"S1        ,Carl Brown"});

  // Brown's A slip comes first although it stands second in his file; the two D slips follow by
  // name, Adams before Brown. X9 has no student record, so its slip is left out of the three, yet
  // with false its file stays.
  const std::vector<QueuedSlip> slips = LoadSlipQueue(s(), false);
  ASSERT_EQ(slips.size(), 3u);
  EXPECT_EQ(slips[0].consequence, 'A');
  EXPECT_EQ(slips[0].student, "Brown, Carl");
  EXPECT_EQ(slips[0].state, '3');
  EXPECT_EQ(slips[1].student, "Adams, Beth");
  EXPECT_EQ(slips[1].consequence, 'D');
  EXPECT_EQ(slips[2].student, "Brown, Carl");
  EXPECT_EQ(slips[2].dayCode, "AB");
  EXPECT_EQ(slips[2].staff, "Mr. Smith");
  EXPECT_EQ(slips[2].infraction, "Rude");
  EXPECT_EQ(slips[2].entryCode, "Dab1D2AB");
  EXPECT_TRUE(t.Exists("Confirmations\\X9.txt")) << "an Editor's copy may lack a student added elsewhere";

  // With true the same load deletes X9.txt. WhoIsWho.txt belongs to no student either, but must
  // survive.
  LoadSlipQueue(s(), true);
  EXPECT_FALSE(t.Exists("Confirmations\\X9.txt"));
  EXPECT_TRUE(t.Exists("Confirmations\\WhoIsWho.txt"));
}

TEST_F(SlipQueueTest, PagesHoldTenSlipsOfOneConsequence) {
  struct Row {
    std::size_t ofFirst;
    // True when slips of the same consequence go on after the page: ten A slips give false
    // although two B slips follow.
    bool firstMore;
    std::size_t secondRows;  // the page Next shows
    // Numbers run from 1 within a consequence, across its pages.
    int secondBase;
    char secondConsequence;
  };
  // Eleven A slips fill a page and leave one over, so Next shows number 11, still in A and not the
  // last page. With nine or ten, Next moves on to the two B slips and numbers them from 1.
  for (const Row row : {Row{10, false, 2, 1, 'B'}, Row{11, true, 1, 11, 'A'}, Row{9, false, 2, 1, 'B'}}) {
    std::vector<QueuedSlip> slips;
    for (std::size_t n = 0; n < row.ofFirst; ++n) slips.push_back(SlipOfLine(SlipLine("Dab1A1AB", '1'), "S", "a"));
    for (int n = 0; n < 2; ++n) slips.push_back(SlipOfLine(SlipLine("Dab1B1AB", '1'), "S", "b"));
    SortSlips(slips);
    const SlipPage first = PageFrom(slips, 0, 1);
    EXPECT_EQ(first.rows, std::min<std::size_t>(row.ofFirst, 10)) << row.ofFirst;
    EXPECT_EQ(first.more, row.firstMore) << row.ofFirst;
    EXPECT_FALSE(first.last);
    const SlipPage second = NextPage(slips, first);
    EXPECT_EQ(second.rows, row.secondRows) << row.ofFirst;
    EXPECT_EQ(second.base, row.secondBase) << row.ofFirst;
    EXPECT_EQ(slips[second.first].consequence, row.secondConsequence) << row.ofFirst;
    EXPECT_EQ(second.last, row.secondConsequence == 'B') << row.ofFirst;
    // Back from the second page comes to the first page of its consequence.
    EXPECT_EQ(FirstOfConsequence(slips, slips[first.first].consequence), 0u);
  }
}

TEST_F(SlipQueueTest, SavingChangesOnlyTheChosenLinesAndKeepsWhatOthersAdded) {
  Put(1, RecordBuilder().Name("Brown Carl").StudentID("S1").Build());
  Queue("S1", {SlipLine("Dab1D2AB", '1'), SlipLine("Dab1A1AC", '3')});
  WriteLines(s().fs, "Confirmations\\Tag4Clear", {""});
  std::vector<QueuedSlip> slips = LoadSlipQueue(s(), true);
  // Another station queues a slip and clears another student's file meanwhile.
  AppendLine(s().fs, "Confirmations\\S1.txt", SlipLine("Dac1B1AD", '1'));

  // A choice names its slip by file and entry, never by position, so the line appended after
  // loading is neither lost nor mistaken for another. An empty state leaves its line as it was.
  SaveSlipChoices(s(), {{"S1.txt", "Dab1D2AB", '0'}, {"S1.txt", "Dab1A1AC", std::nullopt}, {"S7.txt", "Dab1A1AC", '2'}});
  EXPECT_EQ(Lines("S1"), (std::vector<std::string>{SlipLine("Dab1D2AB", '0'), SlipLine("Dab1A1AC", '3'),
                                                   SlipLine("Dac1B1AD", '1')}));
  EXPECT_FALSE(t.Exists("Confirmations\\Tag4Clear"));
  EXPECT_FALSE(t.Exists("Confirmations\\S7.txt")) << "a file gone meanwhile is not made again";

  // Reprint of a printed slip.
  SaveSlipChoices(s(), {{"S1.txt", "Dab1A1AC", '1'}});
  EXPECT_EQ(Lines("S1")[1], SlipLine("Dab1A1AC", '1'));
  // The state is part of the order key as well, so changing it in the loaded list has to rewrite
  // the key too. This slip was loaded in state 3.
  SetSlipState(slips[0], '1');
  EXPECT_EQ(slips[0].state, '1');
  EXPECT_NE(slips[0].orderKey.find("|1|"), std::string::npos);
}

TEST_F(SlipQueueTest, RespellingReplacesWholeStaffFieldsOnly) {
  // "Office" turns up here as part of an infraction, as part of longer names, and once in small
  // letters with blanks around it.
  const std::vector<std::string> lines{
      SlipLine("Dab1D2AB", '1', "Office referral ignored", "Office"),
      SlipLine("Dab1A1AC", '1', "Rude", "Front Office"),
      SlipLine("Dab1A1AD", '1', "Rude", "Office Staff"),
      SlipLine("Dab1A1AE", '1', "Rude", " office "),
  };
  struct Row {
    std::optional<std::string> entry;
    std::vector<std::string> staff;
  };
  // Without an entry each matching staff field is respelled, and " office " matches since case and
  // outer blanks do not count. With an entry just that slip changes, so the fourth line keeps "
  // office ".
  for (const Row& row : {Row{std::nullopt, {"Main Office", "Front Office", "Office Staff", "Main Office"}},
                         Row{"Dab1D2AB", {"Main Office", "Front Office", "Office Staff", " office "}}}) {
    const std::vector<std::string> out = RespelledLines(lines, "Office", "Main Office", row.entry);
    ASSERT_EQ(out.size(), lines.size());
    for (std::size_t n = 0; n < out.size(); ++n) {
      EXPECT_EQ(out[n].substr(out[n].rfind('|') + 1), row.staff[n]) << n;
      EXPECT_EQ(out[n].substr(0, out[n].rfind('|')), lines[n].substr(0, lines[n].rfind('|'))) << n;
    }
  }
}

TEST_F(SlipQueueTest, RespellingForAllSlipsAlsoKeepsTheSpellingForLaterSlips) {
  Put(1, RecordBuilder().Name("Brown Carl").StudentID("S1").Build());
  Put(2, RecordBuilder().Name("Adams Beth").StudentID("S2").Build());
  Queue("S1", {SlipLine("Dab1D2AB", '1', "Late", "Office"), SlipLine("Dac1D2AC", '1', "Late", "Front Office")});
  Queue("S2", {SlipLine("Dab1A1AB", '1', "Late", "Office")});
  std::vector<QueuedSlip> slips = LoadSlipQueue(s(), true);
  const QueuedSlip& carl = slips[1];  // consequence D, Carl, day AB, "Office"
  ASSERT_EQ(carl.entryCode, "Dab1D2AB");

  // The bar separates the fields of a queue line, so one typed into a name is stored as a blank.
  // With false neither Beth's slip nor the kept spelling is touched.
  RespellStaff(s(), carl, "Main|Office", false);
  EXPECT_EQ(Lines("S1")[0], SlipLine("Dab1D2AB", '1', "Late", "Main Office"));
  EXPECT_EQ(Lines("S2")[0], SlipLine("Dab1A1AB", '1', "Late", "Office"));
  EXPECT_FALSE(t.Exists("Confirmations\\VerboseStaff\\smit.txt"));

  // With true the change reaches other students' files, and the new name is kept under the short
  // staff name, smit.
  RespellStaff(s(), slips[0], "Main Office", true);  // Beth's "Office", staff key ab
  EXPECT_EQ(Lines("S2")[0], SlipLine("Dab1A1AB", '1', "Late", "Main Office"));
  EXPECT_EQ(Lines("S1")[1], SlipLine("Dac1D2AC", '1', "Late", "Front Office"));
  EXPECT_EQ(t.Lines("Confirmations\\VerboseStaff\\smit.txt"), (std::vector<std::string>{"Main Office"}));
}

TEST_F(SlipQueueTest, InfractionTextIsCutToItsColumn) {
  const auto tenEach = [](const std::string& text) { return static_cast<int>(text.size()) * 10; };
  struct Row {
    const char* text;
    int width;
    const char* shown;
  };
  // At ten units a letter "Disrespect" measures 100 and is still cut at a width of 200, so the
  // width is not simply the room for the text.
  for (const Row row : {Row{"Rude", 200, "Rude"}, Row{"Disrespect", 200, "Disresp..."}, Row{"Late", 170, "Late"},
                        Row{"", 100, ""}}) {
    EXPECT_EQ(FittedText(row.text, row.width, tenEach), row.shown) << row.text;
  }
}

TEST_F(SlipQueueTest, SavingAndRespellingAreCrashSafe) {
  Put(1, RecordBuilder().Name("Brown Carl").StudentID("S1").Build());
  const std::vector<std::string> old{SlipLine("Dab1D2AB", '1', "Late", "Office"), SlipLine("Dab1A1AC", '3')};
  // Both works must start from the same files each time; a smit.txt left by an earlier run would
  // carry over into the next.
  const auto prepare = [&] {
    Queue("S1", old);
    if (s().fs.FolderExists("Confirmations\\VerboseStaff") && t.Exists("Confirmations\\VerboseStaff\\smit.txt"))
      s().fs.Kill("Confirmations\\VerboseStaff\\smit.txt");
  };
  prepare();
  const QueuedSlip slip = LoadSlipQueue(s(), true)[1];
  ASSERT_EQ(slip.entryCode, "Dab1D2AB");
  const std::vector<std::function<void()>> works{
      [&] { SaveSlipChoices(s(), {{"S1.txt", "Dab1D2AB", '2'}}); },
      [&] { RespellStaff(s(), slip, "Main Office", true); },
  };
  for (const auto& work : works) {
    prepare();
    work();
    const std::vector<std::string> done = Lines("S1");
    // An undisturbed run gives the finished state. If it equalled the old one, the check below
    // could not fail.
    ASSERT_NE(done, old);
    for (const bool kill : {true, false}) {
      bool reached = true;
      // The fault moves one point further each round until none is reached; that last round runs
      // to its end. Whether the work is ended or fails, the file must hold the old lines or the
      // finished ones, never a mixture.
      for (std::uint64_t n = 1; reached; ++n) {
        prepare();
        reached = kill ? EndsAtFaultPoint(n, work) : FailsAtFaultPoint(n, work);
        ASSERT_TRUE(t.Exists("Confirmations\\S1.txt")) << n;
        const std::vector<std::string> now = Lines("S1");
        EXPECT_TRUE(now == old || now == done) << (kill ? "ended at " : "failed at ") << n;
      }
    }
  }
}

}  // namespace
}  // namespace kvt::test
