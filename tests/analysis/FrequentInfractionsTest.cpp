// The frequent infractions report: the item list of each family, the
// table of counts (marked items only, the window's ends, the extra-code
// entries, withdrawn and off-track students, a deleted record in the
// middle of the file), the opposite list worked out without a write, the
// hand-over marks in free places only, a damaged date, and the print.

#include <gtest/gtest.h>

#include "analysis/events/DamagedChain.h"
#include "analysis/frequent/FrequentInfractions.h"
#include "core/lookup/GradeText.h"
#include "platform/print/PageDump.h"
#include "tests/analysis/AnalysisFixture.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

// Gives the report a small set of tables in which code letters and names line up, then builds
// options and readable rows for the cases. Marked makes the options a user would set by marking
// codes, ScanFrequent turns them into rows, and Listed turns the rows into text, so that an
// expectation covers count, name and order at once.
class FrequentInfractionsTest : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    SiteTables& site = s().core.site;
    // The name at index 0 belongs to the absent code, so Alpha at index 1 gets the letter A and
    // Foxtrot at index 6 gets F. Adding or moving a name shifts the letters the cases below mark.
    site.InfractionNames = {"Absent", "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};
    site.MinorNames = {"Tardy", "Late"};
    site.DirectCodes = "ab";
    site.DirectInfractionLines = {"a-Office visit", "b-Suspension"};
  }
  // The window runs from day 25 to kToday, so an entry made kToday - 25 days ago sits exactly on
  // its first day. The minimum of 2 is the default; a case that needs another passes it.
  FrequentOptions Marked(const std::string& codes, long minimum = 2) {
    return {FrequentFamily::Infractions, codes, minimum, "78A", {DayCodeOf(25), DayCodeOf(kToday)}};
  }
  Lines Listed(const std::vector<FrequentRow>& rows) {
    Lines out;
    for (const FrequentRow& r : rows) out.push_back(FrequentLine(r));
    return out;
  }
};

TEST_F(FrequentInfractionsTest, EachFamilyListsItsItemsWithoutTheAbsentCode) {
  EXPECT_EQ(FrequentItemLines(s(), FrequentFamily::Infractions),
            (Lines{" A Alpha", " B Bravo", " C Charlie", " D Delta", " E Echo", " F Foxtrot"}));
  EXPECT_EQ(FrequentItemLines(s(), FrequentFamily::Minors), (Lines{" T Tardy", " L Late"}));
  EXPECT_EQ(FrequentItemLines(s(), FrequentFamily::Directs), (Lines{" a-Office visit", " b-Suspension"}));
  // With the word set active this string supplies the codes: 0 is the absent code and t and l are
  // minors, which leaves A and B, hence the size of 2.
  s().core.site.InfractionCodes = "0ABtl";
  s().core.sharing.ModSetActive = true;
  EXPECT_EQ(FrequentItemLines(s(), FrequentFamily::Infractions).size(), 2u) << "the word set's minors are not infractions";
}

TEST_F(FrequentInfractionsTest, TheTableCountsMarkedItemsInTheWindowAndPassesADeletedRecordOver) {
  // Able reaches 2 with an infraction A and an extra-code entry B; the unmarked C and the entries
  // of other kinds add nothing. Best has one A today and one on the first day of the window.
  // Cole's second A lies one day before the window and leaves 2. Dee has the W flag, Eve the O
  // flag and Fay a grade outside 78A, so all three drop out although their entries would reach the
  // minimum.
  School({{.name = "Able Ann", .history = {Inf('A', 0), Extra('B', 0), Inf('C', 1), Minor('T', 1), Direct('3', 1)}},
          {.name = "Best Bo", .history = {Inf('A', 0), Inf('A', kToday - 25)}},
          {.name = std::string(kEndMarkerName), .history = {Inf('A', 1), Inf('A', 2)}},
          {.name = "Cole Cy", .history = {Inf('A', 1), Inf('B', 2), Inf('A', kToday - 24)}},
          {.name = "Dee Di", .history = {Inf('A', 1), Inf('A', 2)}, .flags = "?W????"},
          {.name = "Eve Ed", .history = {Inf('A', 1), Inf('A', 2)}, .flags = "O?????"},
          {.name = "Fay Flo", .history = {Inf('A', 1), Inf('A', 2)}, .grade = '#'},
          {.name = "Gil Gus", .history = {Inf('A', 1), Inf('A', 2), Inf('B', 3)}, .grade = '8'}});
  const FrequentScan scan = ScanFrequent(s(), Marked("AB"));
  EXPECT_EQ(scan.damagedRecord, 0u);
  EXPECT_EQ(Listed(scan.rows), (Lines{"  2 Able, Ann", "  2 Best, Bo", "  2 Cole, Cy", "  3 Gil, Gus"}))
      << "the from day counts, the day before not; a deleted record hides nobody after it";
  // A copy with one option changed: without grade 8 Gil falls out and the other three rows stay.
  FrequentOptions sevenOnly = Marked("AB");
  sevenOnly.grades = "7";
  EXPECT_EQ(ScanFrequent(s(), sevenOnly).rows.size(), 3u);
  // The letter T is read against the family, so the family has to be switched together with the
  // codes. With a minimum of 1 Able's single Tardy is enough, and her infractions do not add to
  // it.
  FrequentOptions minors = Marked("T", 1);
  minors.family = FrequentFamily::Minors;
  EXPECT_EQ(Listed(ScanFrequent(s(), minors).rows), (Lines{"  1 Able, Ann"}));
  // Raising the minimum to 3 leaves Gil alone, whose A, A and B make exactly 3, so the minimum
  // itself still qualifies.
  EXPECT_EQ(ScanFrequent(s(), Marked("AB", 3)).rows.size(), 1u);
}

TEST_F(FrequentInfractionsTest, TheOppositeListIsEveryOtherRecordAndTurnsBack) {
  // Able alone qualifies for the scan. The opposite list has no options to apply, so Best is on it
  // in spite of the W flag. The record with the end marker name is passed over, while the Zyyy
  // placeholder ends the list and keeps After End out.
  School({{.name = "Able Ann", .history = {Inf('A', 0), Inf('A', 1)}},
          {.name = std::string(kEndMarkerName)},
          {.name = "Best Bo", .flags = "W?????"},
          {.name = "Cole Cy", .grade = '8'},
          {.name = "Zyyy placeholder"},
          {.name = "After End"}});
  const std::string before = t.Read("maindata.dat");
  const std::vector<FrequentRow> listed = ScanFrequent(s(), Marked("A")).rows;
  const std::vector<FrequentRow> opposite = OppositeRows(s(), listed);
  // The four blanks stand where a count would be, because these rows come from the records and not
  // from counting.
  EXPECT_EQ(Listed(opposite), (Lines{"    Best, Bo", "    Cole, Cy"}));
  // Turning the list back gives Able without her count of 2: OppositeRows receives rows and not
  // options, so it has nothing to count by.
  EXPECT_EQ(Listed(OppositeRows(s(), opposite)), (Lines{"    Able, Ann"}));
  EXPECT_EQ(OppositeRows(s(), {}).size(), 3u) << "nobody listed: every record";
  EXPECT_EQ(t.Read("maindata.dat"), before) << "no record written";
}

TEST_F(FrequentInfractionsTest, TheHandOverMarkTakesOnlyAFreePlaceAndSaysWhoHasNone) {
  const std::string slipGiven = std::string("ABCDE") + kSlipGivenMark;
  // The four registers cover the outcomes: a free place after AB, six flags and no place, five
  // flags with the slip-given mark in the last place, and a register that already carries the
  // hand-over mark.
  School({{.name = "Able Ann", .flags = "AB????"},
          {.name = "Best Bo", .flags = "ABCDEF"},
          {.name = "Cole Cy", .flags = slipGiven},
          {.name = "Dee Di", .flags = "<?????"}});
  std::vector<FrequentRow> rows;
  // The rows are made by hand so that marking is checked apart from the scan. The third field
  // carries the record number.
  for (std::uint32_t n = 1; n <= 4; ++n) rows.push_back({1, OnFile(n).Name(), n, ""});
  const MarkOutcome out = MarkForExport(s(), rows);
  ASSERT_TRUE(out.written);
  // Able receives a new mark and Dee already has one; both count as marked, since both will be
  // found by the mark afterwards.
  EXPECT_EQ(out.marked, 2u);
  EXPECT_EQ(out.noFreePlace, (Lines{"Best, Bo", "Cole, Cy"}));
  EXPECT_EQ(OnFile(1).FlagRegister(), "AB<???");
  EXPECT_EQ(OnFile(2).FlagRegister(), "ABCDEF");
  EXPECT_EQ(OnFile(3).FlagRegister(), slipGiven) << "the slip-given mark is no free place";
  EXPECT_EQ(OnFile(4).FlagRegister(), "<?????") << "one mark only";
  // The names follow the notice text one to a line, each led by a carriage return.
  EXPECT_NE(NoFreePlaceNotice(out.noFreePlace).find("\rBest, Bo\rCole, Cy"), std::string::npos);

  // From here both marking calls must refuse before they write. Comparing the whole data file
  // shows that no record was touched, not just the ones in the rows.
  s().core.RecordBufferReadOnly = true;
  const std::string before = t.Read("maindata.dat");
  EXPECT_FALSE(MarkForExport(s(), rows).written);
  EXPECT_FALSE(MarkWithdrawnForRepair(s(), 1));
  EXPECT_EQ(t.Read("maindata.dat"), before) << "read-only data is not marked";
  EXPECT_NE(notices.back().find(kReadOnlyMarkNotice), std::string::npos);
}

TEST_F(FrequentInfractionsTest, ADamagedDateStopsTheScanAndTheWithdrawnMarkNeedsAFreePlace) {
  // The last two characters of an entry hold its day code, and !! is not a valid one. Cole stands
  // behind the damaged record with two A entries that would qualify, so a row for him would show
  // that the scan had gone on.
  School({{.name = "Able Ann", .history = {Inf('A', 0), Inf('A', 1)}},
          {.name = "Best Bo", .history = {"DabA1X!!"}},
          {.name = "Cole Cy", .history = {Inf('A', 0), Inf('A', 1)}, .flags = "ABCDEF"}});
  const FrequentScan scan = ScanFrequent(s(), Marked("A"));
  EXPECT_EQ(scan.damagedRecord, 2u);
  // The row found before the damage, Able's, is kept in the result together with the number of the
  // damaged record.
  EXPECT_EQ(scan.rows.size(), 1u);
  // The W goes into the first free place. The scan leaves out withdrawn students, so after this
  // the damaged date no longer stops it.
  ASSERT_TRUE(MarkWithdrawnForRepair(s(), 2));
  EXPECT_EQ(OnFile(2).FlagRegister(), "W?????");
  EXPECT_EQ(ScanFrequent(s(), Marked("A")).damagedRecord, 0u) << "a later view skips the withdrawn student";
  // Cole's register has six flags, so the call reports failure and the student stays unmarked.
  EXPECT_FALSE(MarkWithdrawnForRepair(s(), 3));
  EXPECT_EQ(OnFile(3).FlagRegister(), "ABCDEF") << "no flag replaced";
}

TEST_F(FrequentInfractionsTest, ThePrintListsNumberedStudentsOrSaysNoneOrAborts) {
  School({{.name = "Able Ann", .history = {Inf('A', 0), Inf('A', 1)}}, {.name = "Best Bo", .history = {Inf('A', 0), Inf('A', 1)}}});
  const FrequentPrintTexts texts{FrequentGradeLine(s(), "78A"), "2", "09-01-21", "09-15-21", {{'A', "Alpha"}}};
  // The result is empty when the print ran to its end and holds a student's name when a damaged
  // date stopped it, which is why false means success here. Finding no student at all is also a
  // success.
  EXPECT_FALSE(PrintFrequentList(s(), Marked("A"), texts));
  EXPECT_FALSE(PrintFrequentList(s(), Marked("F"), texts));
  // Overwrites Best's record in place with a damaged date, after the first two prints have used
  // the good one.
  s().core.studentFile.Write(2, RecordBuilder().Name("Best Bo").Grade('7').Flags("??????").History({"DabA1X!!"}).Build().Bytes());
  EXPECT_EQ(PrintFrequentList(s(), Marked("A"), texts), std::optional<std::string>("Best Bo"));
  const auto& docs = t.host().PrintedDocuments();
  // The aborted print still produces a document, so the three calls give three, in the order of
  // the calls.
  ASSERT_EQ(docs.size(), 3u);
  const std::string first = DumpPage(docs[0].pages[0].drawing);
  // The dump puts bars around each piece of text, so a match with both bars proves the whole piece
  // and not a part of a longer one.
  for (const char* text : {"|Frequent Infractions - All Grades|",
                           "|Students with 2 or more infractions From: 09-01-21 To: 09-15-21|", "|   A|", "|Alpha|",
                           "|   1.|", "|   2|", "|Able, Ann|", "|   2.|", "|Best, Bo|"})
    EXPECT_NE(first.find(text), std::string::npos) << text << "\n" << first;
  EXPECT_NE(DumpPage(docs[1].pages[0].drawing).find("|No entries found of this type within this date range.|"),
            std::string::npos);
  const std::string aborted = DumpPage(docs[2].pages[0].drawing);
  EXPECT_NE(aborted.find("|Printing Aborted.|"), std::string::npos) << aborted;
  EXPECT_EQ(FrequentGradeLine(s(), "7"), "Frequent Infractions - " + GradeTextOf(s(), "7") + " Grade");
}

}  // namespace
}  // namespace kvt::test
