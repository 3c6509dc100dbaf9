/*
 * Checks the date sort of a student's history, whose eight-byte entries fill 22 slots of the
 * record and can run on, through a closing EXTE link, into extension records. The tests lay
 * entries out with Load and WriteExtension, run SynchDates or SortHistory, and compare the bytes
 * on file or the chain that Whole reads back. Later tests stop the sort at one fault point after
 * another to check its journal, then cover the form that is handed a student and the sort that
 * leaves the files alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/records/HistoryChain.h"
#include "core/records/RecordsTogether.h"
#include "core/standing/SynchDates.h"
#include "platform/shell/EndProgram.h"
#include "tests/core/StandingFixture.h"
#include "tests/support/HistoryTexts.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

using test::Extra;
using test::Inf;
using test::RecordBuilder;

class SynchDatesTest : public test::StandingFixture {
 protected:
  // Follows the chain from the record in the buffer, not from the student file, and leaves the
  // links out of the result.
  std::vector<std::string> Whole() { return test::HistoryTexts(s(), s().core.CurrentRecord); }
  // Infraction entries on days first..last of the year, newest first.
  static std::vector<std::string> Days(int last, int first) {
    std::vector<std::string> out;
    // The letter varies with the day: day 48 gives 48 % 6 = 0 and so DabA1X, day 47 gives 5 and so
    // DabF1X.
    for (int d = last; d >= first; --d) out.push_back("Dab" + std::string(1, "ABCDEF"[d % 6]) + "1X" + DayCodeOf(d));
    return out;
  }
  static std::string Joined(const std::vector<std::string>& entries) {
    std::string h;
    for (const std::string& e : entries) h += e;
    return h;
  }
};

TEST_F(SynchDatesTest, PutsDaysInOrderNewestFirst) {
  const std::string mar3 = "DabA1X" + DayCodeOf(208), mar5 = "DabB1X" + DayCodeOf(210),
                    mar1 = "DabC1X" + DayCodeOf(206);
  Load(RecordBuilder().History({mar3, mar5, mar1}).Build());
  SynchDates(s());
  // Days 208, 210 and 206 come out as 210, 208, 206. They take 24 bytes, and slashes fill the
  // other 152 as free slots.
  EXPECT_EQ(OnFile().History(), HistoryEntry::Fit(mar5 + mar3 + mar1, 176, '/'));
}

TEST_F(SynchDatesTest, WithinADayTheNewestSingleThenSinglesThenRuns) {
  const std::string day = DayCodeOf(20);
  const std::string newest = "Cab1.." + day, single = "DabA1X" + day, runHead = "DabB2X" + day,
                    runExtra = "MabC ." + day, other = "DabD1X" + DayCodeOf(19);
  // Slot order: newest, an older day, then a single and a run of the same
  // day as the newest.
  Load(RecordBuilder().History({newest, other, single, "Cab9.." + DayCodeOf(18), runHead, runExtra}).Build());
  SynchDates(s());
  // The single DabA1X stands before the run headed by DabB2X, although higher text otherwise comes
  // first within a day: being a single counts before the text.
  EXPECT_EQ(Whole(), (std::vector<std::string>{newest, single, runHead, runExtra, other, "Cab9.." + DayCodeOf(18)}));
}

TEST_F(SynchDatesTest, RunsOfOneDayFollowTheirWholeText) {
  const std::string day = DayCodeOf(20);
  const std::string first = "Cab1.." + day, head = "DabA1X" + day, other = "DabD1X" + DayCodeOf(19),
                    other2 = "DabE1X" + DayCodeOf(19);
  // Both runs begin with the same head, so only their extra entries tell them apart. By byte value
  // b (98) is above C (67), which would put Mabb first and fail the test. The higher text leads,
  // as with DabE1X before DabD1X on day 19.
  Load(RecordBuilder().History({first, other, head, "Mabb ." + day, other2, head, "MabC ." + day}).Build());
  SynchDates(s());
  // The two runs share their first entry; without regard to case "C"
  // sorts after "b".
  EXPECT_EQ(Whole(),
            (std::vector<std::string>{first, head, "MabC ." + day, head, "Mabb ." + day, other2, other}));
}

TEST_F(SynchDatesTest, InfractionKeepsItsExtraCodesBehindIt) {
  // The number counts days back, so F from one day ago has to pass the whole run of three days
  // ago. Within that run B stays ahead of C: extras keep their slot order and are not sorted by
  // text.
  Load(RecordBuilder().History({Inf('A', 0), Inf('E', 3), Extra('B', 3), Extra('C', 3), Inf('B', 5), Inf('F', 1)})
           .Build());
  SynchDates(s());
  EXPECT_EQ(Whole(),
            (std::vector<std::string>{Inf('A', 0), Inf('F', 1), Inf('E', 3), Extra('B', 3), Extra('C', 3), Inf('B', 5)}));
}

TEST_F(SynchDatesTest, DropsTheRemovedKindsAndLeavesFreeSlots) {
  // The entries that begin with W, x and V go, and the other two change places. Five used slots
  // become two, and the other 20 must read as free.
  Load(RecordBuilder().History({"WabA1X" + test::Ago(0), Inf('A', 2), "xo1...BB", Inf('B', 1), "Vo1...BC"}).Build());
  SynchDates(s());
  EXPECT_EQ(OnFile().History(), HistoryEntry::Fit(Inf('B', 1) + Inf('A', 2), 176, '/'));
}

TEST_F(SynchDatesTest, NothingLeftGivesAFreeHistory) {
  Load(RecordBuilder().History({"WabA1X" + test::Ago(0)}).Build());
  SynchDates(s());
  EXPECT_EQ(OnFile().History(), std::string(176, '/'));
}

TEST_F(SynchDatesTest, RebuildsTwoFullRecordsOldestIntoTheLowerNumber) {
  // 48 entries on days 1..48 spread out of order over History (21 and a
  // link), record 3 (13 and a link) and record 2 (14).
  std::vector<std::string> all = Days(48, 1);
  std::vector<std::string> shuffled;
  // 7 and 48 share no factor, so each index is reached once: i = 0, 1, 2 take days 48, 41, 34, and
  // i = 7 wraps round to index 1, day 47.
  for (std::size_t i = 0; i < all.size(); ++i) shuffled.push_back(all[(i * 7) % all.size()]);
  ASSERT_EQ(std::set<std::string>(shuffled.begin(), shuffled.end()).size(), 48u);
  std::vector<std::string> history(shuffled.begin(), shuffled.begin() + 21);
  history.push_back("EXTE0003");
  std::vector<std::string> three(shuffled.begin() + 21, shuffled.begin() + 34);
  three.push_back("EXTE0002");
  WriteExtension(2, std::vector<std::string>(shuffled.begin() + 34, shuffled.end()));
  WriteExtension(3, three);
  Load(RecordBuilder().History(history).Build());

  SynchDates(s());

  // The days are shared out from the old end: 14 fill record 2, 13 and a link fill record 3, and
  // the newest 21 and a link fill History. The chain still runs from History to 3 to 2, so both
  // records are used again.
  EXPECT_EQ(Extension(2), ExtensionRecord::Make(Joined(Days(14, 1)), "Doe John").Bytes());
  EXPECT_EQ(Extension(3), ExtensionRecord::Make(Joined(Days(27, 15)) + "EXTE0002", "Doe John").Bytes());
  EXPECT_EQ(OnFile().History(), Joined(Days(48, 28)) + "EXTE0003");
  EXPECT_EQ(Whole(), all);
}

TEST_F(SynchDatesTest, SortedHistoryIsLeftAsItWas) {
  WriteExtension(2, Days(14, 1));
  WriteExtension(3, [] {
    std::vector<std::string> e = Days(27, 15);
    e.push_back("EXTE0002");
    return e;
  }());
  std::vector<std::string> h = Days(48, 28);
  h.push_back("EXTE0003");
  Load(RecordBuilder().History(h).Build());
  const std::string two = Extension(2), three = Extension(3), record = OnFile().Bytes();
  SynchDates(s());
  EXPECT_EQ(Extension(2), two);
  EXPECT_EQ(Extension(3), three);
  EXPECT_EQ(OnFile().Bytes(), record);
}

TEST_F(SynchDatesTest, DropRestartEntriesRemovesEveryMarker) {
  s().core.DropRestartEntries = true;
  // One marker lies in History and one in the extension record, so the flag has to act along the
  // whole chain.
  WriteExtension(2, {test::Restart(30), Inf('C', 31)});
  Load(RecordBuilder().History({Inf('A', 0), test::Restart(1), Inf('B', 2), "EXTE0002"}).Build());
  SynchDates(s());
  EXPECT_EQ(Whole(), (std::vector<std::string>{Inf('A', 0), Inf('B', 2), Inf('C', 31)}));
  s().core.DropRestartEntries = false;
}

TEST_F(SynchDatesTest, FewEntriesLeaveOneInHistoryAndEmptyRecordsLinked) {
  WriteExtension(2, {Inf('C', 5)});
  Load(RecordBuilder().History({Inf('A', 9), "EXTE0002"}).Build());
  SynchDates(s());
  EXPECT_EQ(Whole(), (std::vector<std::string>{Inf('C', 5), Inf('A', 9)}));
  // Both entries would fit into History, yet the extension record stays in use and takes the older
  // A. Record 2 could hold both as well, but the newer C is kept in History ahead of the link.
  EXPECT_EQ(OnFile().History().substr(0, 16), Inf('C', 5) + "EXTE0002");
  EXPECT_EQ(Extension(2), ExtensionRecord::Make(Inf('A', 9), "Doe John").Bytes());
}

TEST_F(SynchDatesTest, GetModulRecordEndsTheProgramWithLogAndMessage) {
  std::string junk = ExtensionRecord::Make(Inf('C', 5), "Doe John").Bytes();
  // Eight bytes replace eight, so the record keeps its length and only its content is wrong.
  junk.replace(20, 8, "GetModul");
  s().core.extendFile.Write(2, junk);
  s().core.extendFile.Write(1, ExtensionHeaderBytes(2));
  Load(RecordBuilder().History({Inf('A', 9), "EXTE0002"}).Build());
  const StudentRecord before = OnFile();
  EXPECT_THROW(SynchDates(s()), ProgramEnded);
  const std::vector<std::string> log = t.Lines("Log.dat");
  ASSERT_EQ(log.size(), 5u);
  EXPECT_NE(log[0].find("Found in SynchDates"), std::string::npos);
  EXPECT_EQ(log[1], std::string(14, ' ') + "GetModuleHandleA Succeeded");
  EXPECT_EQ(log[2], std::string(14, ' ') + before.Name());
  EXPECT_EQ(log[3], std::string(14, ' ') + "Extension Number = 2");
  EXPECT_EQ(log[4], std::string(40, '='));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].substr(0, 17), "Extend.dat Error|");
  EXPECT_EQ(OnFile(), before);
}

TEST_F(SynchDatesTest, DamagedLinkLeavesTheHistoryUntouched) {
  // The link gives record number 0. The two entries are out of order, so a sort that went ahead
  // all the same would show as a changed record.
  Load(RecordBuilder().History({Inf('A', 9), Inf('B', 1), "EXTE0000"}).Build());
  const StudentRecord before = OnFile();
  SynchDates(s());
  EXPECT_EQ(OnFile(), before);
  EXPECT_EQ(notices.size(), 1u);
}

TEST_F(SynchDatesTest, SelfLinkIsRepairedByTheRebuild) {
  // Record 2 links to itself, so the walk has to stop after taking C once; otherwise it would not
  // end, or would store C twice.
  WriteExtension(2, {Inf('C', 5), "EXTE0002"});
  Load(RecordBuilder().History({Inf('A', 9), "EXTE0002"}).Build());
  SynchDates(s());
  EXPECT_EQ(Whole(), (std::vector<std::string>{Inf('C', 5), Inf('A', 9)}));
  EXPECT_TRUE(notices.empty());
}

// Two entries trade records here: written one after the other in place, a
// kill between the writes would leave one of them in neither record.
TEST_F(SynchDatesTest, AKillOrFailureWhileEntriesTradeRecordsLosesNone) {
  const std::vector<std::string> before{Inf('A', 9), Inf('C', 5)};
  const std::vector<std::string> after{Inf('C', 5), Inf('A', 9)};
  const auto lay = [&] {
    // The journal goes first, so that one left by the previous round cannot be played into the
    // fresh layout.
    if (s().fs.FileExists(kRecordsJournal)) s().fs.Kill(kRecordsJournal);
    WriteExtension(2, {Inf('C', 5)});
    Load(RecordBuilder().History({Inf('A', 9), "EXTE0002"}).Build());
  };
  const auto onDisk = [&] {
    // Acts as the next start would: the journal is finished before the buffer is loaded from file.
    // Whole reads the buffer, which could otherwise still show what the interrupted run held in
    // memory.
    FinishRecordsJournal(s());
    EXPECT_FALSE(s().fs.FileExists(kRecordsJournal));
    s().core.CurrentRecord = OnFile();
    return Whole();
  };
  for (bool kill : {true, false}) {
    std::uint64_t n = 1;
    // The fault moves one point further each round. When n passes the last point the sort runs to
    // its end, reached is false, and only the new order is accepted; n is then one above the
    // number of points.
    for (;; ++n) {
      lay();
      const bool reached = kill ? test::EndsAtFaultPoint(n, [&] { SynchDates(s()); })
                                : test::FailsAtFaultPoint(n, [&] { SynchDates(s()); });
      const std::vector<std::string> found = onDisk();
      EXPECT_TRUE(found == before || found == after) << (kill ? "killed" : "failed") << " at point " << n;
      if (!reached) {
        EXPECT_EQ(found, after);
        break;
      }
    }
    EXPECT_GT(n, 3u);  // the journal, both records, the syncs and its removal
  }
}

// A journal left for files replaced since is not played into them.
TEST_F(SynchDatesTest, AJournalMadeForOtherFilesIsPutAside) {
  WriteExtension(2, {Inf('C', 5)});
  Load(RecordBuilder().History({Inf('A', 9), "EXTE0002"}).Build());
  // Killed at the first point after the journal is in place.
  for (std::uint64_t n = 1; !s().fs.FileExists(kRecordsJournal); ++n)
    ASSERT_TRUE(test::EndsAtFaultPoint(n, [&] { SynchDates(s()); }));
  // The journal still belongs to the record with A, so playing it now would overwrite B.
  Load(RecordBuilder().History({Inf('B', 2)}).Build());  // another file in its place
  const StudentRecord replaced = OnFile();
  EXPECT_FALSE(FinishRecordsJournal(s()));
  EXPECT_EQ(OnFile(), replaced);
  EXPECT_FALSE(s().fs.FileExists(kRecordsJournal));
}

// The record form sorts the given student and writes it to its own
// number, whatever the buffer holds; the buffer takes the sorted record
// only when it shows that number.
TEST_F(SynchDatesTest, TheRecordFormWritesTheStudentItIsGivenAndTheScreenShowsItOnlyWhenShown) {
  struct Case {
    const char* name;
    std::uint32_t shown;  // CurrentRecordNo while it runs
  };
  for (const Case c : {Case{"no student shown", 0}, Case{"another student shown", 1}, Case{"this student shown", 2}}) {
    WriteExtension(2, {Inf('C', 5)});
    Load(RecordBuilder().Name("Able Ann").History({Inf('D', 3)}).Build());
    const StudentRecord ann = OnFile();
    const StudentRecord bob = RecordBuilder().Name("Baker Bob").History({Inf('A', 9), "EXTE0002"}).Build();
    s().core.studentFile.Write(2, bob.Bytes());
    s().core.CurrentRecordNo = c.shown;
    // With 0 shown the buffer still holds Ann, so the sort has to go by CurrentRecordNo and not by
    // what lies in the buffer.
    s().core.CurrentRecord = c.shown == 2 ? bob : ann;
    StudentOnFile student{2, bob};
    SynchDates(s(), student);
    const StudentRecord onFile(s().core.studentFile.Read(2));
    EXPECT_EQ(onFile.History().substr(0, 16), Inf('C', 5) + "EXTE0002") << c.name;
    EXPECT_EQ(student.record, onFile) << c.name;
    EXPECT_EQ(Extension(2), ExtensionRecord::Make(Inf('A', 9), "Baker Bob").Bytes()) << c.name;
    EXPECT_EQ(OnFile(), ann) << c.name;
    EXPECT_EQ(s().core.CurrentRecordNo, c.shown) << c.name;
    EXPECT_EQ(s().core.CurrentRecord, c.shown == 2 ? onFile : ann) << c.name;
  }
}

// A history left empty by the dropped kinds is written to the student's number too.
TEST_F(SynchDatesTest, TheRecordFormWritesAnEmptiedHistoryToItsNumber) {
  Load(RecordBuilder().Name("Able Ann").History({Inf('D', 3)}).Build());
  s().core.CurrentRecordNo = 0;
  // Record 1 on file has the D entry and this student has not, so the free slots found afterwards
  // show that the student passed in was written.
  StudentOnFile student{1, RecordBuilder().Name("Able Ann").History({"WabA1X" + test::Ago(0)}).Build()};
  SynchDates(s(), student);
  EXPECT_EQ(OnFile().History(), std::string(176, '/'));
  EXPECT_EQ(s().core.CurrentRecordNo, 0u);
}

// The pass that stores records itself sorts them in its image: the file
// and the screen's student stay as they were, and the sort is SynchDates's.
TEST_F(SynchDatesTest, TheSortOnTheRecordAloneWritesNothing) {
  const std::string mar3 = "DabA1X" + DayCodeOf(208), mar5 = "DabB1X" + DayCodeOf(210);
  // The W entry has the latest day, 211, so it would come first if the sort failed to drop it.
  const StudentRecord shown = RecordBuilder().Name("Able Ann").History({mar3, "WabA1X" + DayCodeOf(211), mar5}).Build();
  Load(shown);
  StudentRecord sorted = shown;
  ASSERT_TRUE(SortHistory(s(), sorted));
  EXPECT_EQ(OnFile(), shown);
  EXPECT_EQ(s().core.CurrentRecord, shown);
  SynchDates(s());
  EXPECT_EQ(sorted, OnFile());
  EXPECT_EQ(sorted.History(), HistoryEntry::Fit(mar5 + mar3, 176, '/'));
}

TEST_F(SynchDatesTest, TheSortOnTheRecordAloneLeavesALinkedHistory) {
  WriteExtension(2, {Inf('C', 5)});
  const StudentRecord bob = RecordBuilder().Name("Baker Bob").History({Inf('A', 9), "EXTE0002"}).Build();
  Load(bob);
  const std::string two = Extension(2);
  StudentRecord kept = bob;
  // The result is false because the history links on. A and C are out of order along the chain, so
  // a sort would show in the record or in the extension bytes.
  EXPECT_FALSE(SortHistory(s(), kept));
  EXPECT_EQ(kept, bob);
  EXPECT_EQ(Extension(2), two);
  EXPECT_EQ(OnFile(), bob);
}

}  // namespace
}  // namespace kvt
