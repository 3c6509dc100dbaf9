/*
 * Runs the record code over a generated school instead of a few entries laid by hand. The fixture
 * writes the data files, opens them and sets the settings and the clock to match, and the tests
 * then go through the students by number, loading each into CurrentRecord before working on it.
 * They check that the generator repeats itself and agrees with the settings loaders, that standing
 * and sorting come to rest when repeated, and that work inside a StudentPass leaves the same files
 * as work without one.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/support/SyntheticSchool.h"
#include "core/records/HistoryChain.h"
#include "core/records/HistoryGrowth.h"
#include "core/settings/KVTdata.h"
#include "core/settings/SITEdata.h"
#include "core/standing/Level.h"
#include "core/standing/Standing.h"
#include "core/records/StudentPass.h"
#include "core/standing/SynchDates.h"
#include "tests/core/StandingFixture.h"
#include "tests/support/HistoryTexts.h"

namespace kvt {
namespace {

class SyntheticSchoolTest : public ::testing::Test {
 protected:
  // The files must exist before OpenDataFiles. 9000 entries for 150 students make 60 each on
  // average, far above the 22 slots of History, so long chains are certain. Settings and
  // StudentCount are set in memory because KVTdata and SITEdata do not run here. The clock goes to
  // the generator's own day before TODAY, which keeps the results independent of the real date.
  void SetUp() override {
    options.students = 150;
    options.entries = 9000;
    summary = synthetic::WriteSyntheticSchool(t.DataFolder(), options);
    t.OpenDataFiles();
    synthetic::ApplySyntheticSite(s().core.site, s().core.kvt);
    t.clock().Set(DateTime{synthetic::SyntheticToday(options), 9, 0, 0});
    TODAY(s());
    s().core.StudentCount = static_cast<std::uint32_t>(summary.students);
  }
  ProgramState& s() { return t.s(); }
  std::vector<std::string> Whole(ChainEnd* end = nullptr) { return test::HistoryTexts(s(), s().core.CurrentRecord, end); }
  // The record and every extension record, as bytes.
  std::string Snapshot() {
    return ReadAll(s().fs, "maindata.dat") + ReadAll(s().fs, "extend.dat");
  }

  test::TestState t;
  synthetic::SchoolOptions options;
  synthetic::SchoolSummary summary;
};

TEST_F(SyntheticSchoolTest, SameOptionsGiveTheSameFolder) {
  const std::filesystem::path other = t.root() / "again";
  synthetic::WriteSyntheticSchool(other, options);
  for (const char* f : {"maindata.dat", "extend.dat", "site.dat", "kvt.dat", "teacher.dat"}) {
    EXPECT_EQ(t.Read(f), ReadAll(s().fs, (other / f).string())) << f;
  }
}

TEST_F(SyntheticSchoolTest, SettingsLoadAsTheGeneratorSays) {
  // This state gets no ApplySyntheticSite, so its settings come from the files through the two
  // loaders. The expected values are applied to fresh tables below.
  test::TestState loaded;
  synthetic::WriteSyntheticSchool(loaded.DataFolder(), options);
  ProgramState& ls = loaded.s();
  KVTdata(ls);
  SITEdata(ls);
  SiteTables site;
  KvtSettings kvt;
  synthetic::ApplySyntheticSite(site, kvt);
  EXPECT_EQ(ls.core.StudentCount, summary.students);
  EXPECT_EQ(ls.core.kvt.SpecialRequest, kvt.SpecialRequest);
  EXPECT_EQ(ls.core.kvt.GradeCodes, kvt.GradeCodes);
  EXPECT_EQ(ls.core.kvt.DefaultConsequenceMask, kvt.DefaultConsequenceMask);
  EXPECT_EQ(ls.core.site.InfractionCodes, site.InfractionCodes);
  EXPECT_EQ(ls.core.site.InfractionDemerits, site.InfractionDemerits);
  EXPECT_EQ(ls.core.site.InfractionNames, site.InfractionNames);
  EXPECT_EQ(ls.core.site.MinorCodes, site.MinorCodes);
  EXPECT_EQ(ls.core.site.MinorDemerits, site.MinorDemerits);
  EXPECT_EQ(ls.core.site.FadingCodes, site.FadingCodes);
  EXPECT_EQ(ls.core.site.FadingMinorCodes, site.FadingMinorCodes);
  EXPECT_EQ(ls.core.site.CallHomeCodes, site.CallHomeCodes);
  EXPECT_EQ(ls.core.site.DirectCodes, site.DirectCodes);
  EXPECT_EQ(ls.core.site.LevelOneMax, site.LevelOneMax);
  EXPECT_EQ(ls.core.site.LevelTwoMax, site.LevelTwoMax);
  EXPECT_EQ(ls.core.site.LevelThreeMax, site.LevelThreeMax);
  EXPECT_EQ(ls.core.site.NonProgDays, site.NonProgDays);
  EXPECT_EQ(ls.core.site.ShortWindowDays, site.ShortWindowDays);
  EXPECT_EQ(ls.core.site.CallHomeDays, site.CallHomeDays);
  EXPECT_EQ(ls.core.site.CallHomeEvents, site.CallHomeEvents);
  EXPECT_EQ(ls.core.site.FadingDays, site.FadingDays);
  for (std::size_t r = 0; r <= 7; ++r) EXPECT_EQ(ls.core.site.ConsequenceTable[r], site.ConsequenceTable[r]) << r;
}

TEST_F(SyntheticSchoolTest, LostExtensionFileIsReopenedQuicklyOnce) {
  ReadCurrentRecord(s(), 5);
  ASSERT_TRUE(RefreshStanding(s()));
  const StudentRecord expected = s().core.CurrentRecord;
  // A marker that must survive: reopening the extension file may not replace the school's name or
  // move to another student.
  s().core.School = "Synthetic High School";
  s().core.extendFile.Close();
  ReadCurrentRecord(s(), 5);
  ASSERT_TRUE(RefreshStanding(s()));
  EXPECT_TRUE(s().core.extendFile.IsOpen());
  EXPECT_EQ(s().core.School, "Synthetic High School");
  EXPECT_EQ(s().core.CurrentRecordNo, 5u);
  EXPECT_EQ(s().core.CurrentRecord, expected);
}

TEST_F(SyntheticSchoolTest, FolderHoldsEveryEntryInSoundChainsAndNameOrder) {
  std::size_t entries = 0;
  std::set<char> kinds;
  std::string previous;
  for (std::uint32_t n = 1; n <= summary.students; ++n) {
    ReadCurrentRecord(s(), n);
    std::string upper = s().core.CurrentRecord.Name();
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Strictly less, so two names that differ only in case also fail. The empty starting value
    // sorts before any real name.
    EXPECT_LT(previous, upper);
    previous = upper;
    ChainEnd end{};
    for (const std::string& e : Whole(&end)) kinds.insert(e[0]);
    EXPECT_EQ(end, ChainEnd::Complete);
    entries += Whole().size();
  }
  ReadCurrentRecord(s(), static_cast<std::uint32_t>(summary.students + 1));
  EXPECT_TRUE(s().core.CurrentRecord.IsEndMarker());
  EXPECT_EQ(entries, options.entries);
  EXPECT_EQ(kinds, (std::set<char>{'A', 'B', 'C', 'D', 'F', 'M', 'R', 'S', 'T', 'm'}));
  EXPECT_GT(summary.lastExtensionRecord, 100u);
}

TEST_F(SyntheticSchoolTest, StandingComputedTwiceIsTheSame) {
  // Fading may take more than one run (an extra code fades before its
  // infraction may), so it is off here and has a test of its own.
  s().core.site.FadingDays = 0;
  std::vector<StudentRecord> first;
  std::size_t onLevelFour = 0, withStage = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::uint32_t n = 1; n <= summary.students; ++n) {
      ReadCurrentRecord(s(), n);
      ASSERT_TRUE(RefreshStanding(s()));
      ComputeLevel(s());
      if (pass == 0) {
        first.push_back(s().core.CurrentRecord);
        if (s().core.LevelDigit == "1") ++onLevelFour;
        if (s().core.CurrentRecord.ConsequenceByte() > 1) ++withStage;
      } else {
        // The second pass reads each record again after the first has gone through the whole
        // school, so effects of one student's work on another would show as well. Student n is at
        // index n - 1.
        EXPECT_EQ(s().core.CurrentRecord.Bytes(), first[n - 1].Bytes()) << n;
      }
    }
  }
  // The school is not trivially empty inside the window.
  EXPECT_GT(onLevelFour, 0u);
  EXPECT_GT(withStage, 0u);
}

TEST_F(SyntheticSchoolTest, FadingSettlesWithinAFewRuns) {
  std::size_t faded = 0;
  for (std::uint32_t n = 1; n <= summary.students; ++n) {
    ReadCurrentRecord(s(), n);
    std::string previous = s().core.CurrentRecord.Bytes();
    int runs = 0;
    for (; runs < 8; ++runs) {
      ASSERT_TRUE(RefreshStanding(s()));
      // The first run may change the stored record without counting as fading, so the comparison
      // starts with the second. If runs 0 and 1 change the record and run 2 does not, faded rises
      // by one and runs ends at 2. A record that never settles ends at 8 and fails the limit
      // below.
      if (s().core.CurrentRecord.Bytes() == previous && runs > 0) break;
      if (runs > 0) ++faded;
      previous = s().core.CurrentRecord.Bytes();
    }
    EXPECT_LT(runs, 4) << n;
  }
  EXPECT_GT(faded, 0u);  // the school has entries that fade in a later run
}

TEST_F(SyntheticSchoolTest, ResortKeepsEveryEntryAndASortedHistoryStaysAsItIs) {
  for (std::uint32_t n = 1; n <= summary.students; ++n) {
    ReadCurrentRecord(s(), n);
    std::vector<std::string> before = Whole();
    SynchDates(s());
    std::vector<std::string> after = Whole();
    std::multiset<std::string> a(before.begin(), before.end()), b(after.begin(), after.end());
    // Multisets compare how often each entry occurs, so a lost duplicate is noticed too. Nothing
    // may be dropped, as the generated kinds include none of W, x and V.
    EXPECT_EQ(a, b) << n;
    // From byte 6 on an entry holds its day code, and these codes may stay equal or fall along the
    // chain but not rise.
    for (std::size_t i = 1; i < after.size(); ++i) EXPECT_GE(after[i - 1].substr(6), after[i].substr(6)) << n;
  }
  const std::string sorted = Snapshot();
  for (std::uint32_t n = 1; n <= summary.students; ++n) {
    ReadCurrentRecord(s(), n);
    SynchDates(s());
  }
  EXPECT_EQ(Snapshot(), sorted);
}

TEST_F(SyntheticSchoolTest, APassLeavesTheFilesAsRecordByRecordWorkDoes) {
  test::TestState plain;
  synthetic::WriteSyntheticSchool(plain.DataFolder(), options);
  plain.OpenDataFiles();
  ProgramState& p = plain.s();
  // Both schools need the same settings, day and student count, or the files would differ for
  // reasons other than the pass.
  p.core.site = s().core.site;
  p.core.kvt = s().core.kvt;
  plain.clock().Set(DateTime{synthetic::SyntheticToday(options), 9, 0, 0});
  TODAY(p);
  p.core.StudentCount = s().core.StudentCount;
  // Each step reads back what the one before wrote: re-sorting writes
  // extension records that the standing reads, and each added entry reads
  // the record and the extension header that the last one wrote.
  const auto work = [](ProgramState& st, std::uint32_t n) {
    ReadCurrentRecord(st, n);
    SynchDates(st);
    // Inside a lambda ASSERT_TRUE returns from the lambda alone, so after a failure the loop still
    // goes on to the next student.
    ASSERT_TRUE(RefreshStanding(st));
    ComputeLevel(st);
    for (const char* day : {"DA", "DB"}) {
      ReadCurrentRecord(st, n);
      ASSERT_TRUE(AddHistoryEntry(st, HistoryEntry::Make('C', "o1", '1', "..", day)));
    }
  };
  const std::string before = Snapshot();
  {
    // The inner block ends the pass, so its destructor has run before Snapshot reads the files.
    StudentPass pass(s());
    for (std::uint32_t n = 1; n <= summary.students; ++n) work(s(), n);
  }
  EXPECT_NE(Snapshot(), before);  // the work wrote
  for (std::uint32_t n = 1; n <= summary.students; ++n) work(p, n);
  EXPECT_EQ(Snapshot(), ReadAll(p.fs, "maindata.dat") + ReadAll(p.fs, "extend.dat"));
}

}  // namespace
}  // namespace kvt
