// Bonus Bravo points: the checks of points and date, who qualifies, the
// question, the entry at the head of each history (extended when full, put
// back in date order), the warning on a station whose file the Publisher's
// copy replaces, and a write failing part-way told with who got it.

#include <gtest/gtest.h>

#include "analysis/BonusAward.h"
#include "analysis/CountLines.h"
#include "platform/fs/FaultPoints.h"
#include "tests/analysis/AnalysisFixture.h"

namespace kvt::test {
namespace {

// Takes the bonus from typed input to stored record: points and date are checked, students are
// picked by demerits from a rank list, entries are written and the outcome becomes a message.
// School puts the records on file and Listed ranks what is there, so School has to run first.
// Awards are judged by reading the student file again through OnFile, and the returned outcome is
// compared with that.
class BonusAwardTest : public AnalysisTest {
 protected:
  std::vector<RankRow> Listed() { return BuildRankList(s(), Window(), [] { return false; }).shown; }
  // The points stand in the sixth character, before the two-character day code: eight in all,
  // which the substr checks below rely on. This member hides the fixture's free Entry, which
  // counts in days ago; day here is a day number.
  std::string Entry(char points, int day) { return std::string("Bo1..") + points + DayCodeOf(day); }
};

TEST_F(BonusAwardTest, PointsAndDateAreCheckedFirst) {
  // The date is a good one here, so a refusal can come from the points alone; 6 is refused where 5
  // passes below.
  for (const char* points : {"12", "0", "6", "", "a"})
    EXPECT_EQ(BonusInputFault(s(), points, "10-05-21"), std::optional<std::string>(kBonusPointsMessage)) << points;
  EXPECT_EQ(BonusInputFault(s(), "2", "abc"), std::optional<std::string>(kBonusDateMessage));
  EXPECT_EQ(BonusInputFault(s(), "5", "10-05-21"), std::nullopt);
  // Point or Points follows the number of points, while "students" stays the same even for 1.
  EXPECT_EQ(BonusQuestion(3, "2", "10-05-21"), "Are you sure you would like to give 3 students 2 Bravo Points on 10-05-21?");
  EXPECT_EQ(BonusQuestion(1, "1", "10-05-21"), "Are you sure you would like to give 1 students 1 Bravo Point on 10-05-21?");
  EXPECT_EQ(BonusCountText(12), " 12 Students on list");
}

TEST_F(BonusAwardTest, TheStudentsAtOrBelowTheLimitQualifyInNameOrder) {
  // Code A is worth 1 and D 4, so the demerits are 0, 0, 1 and 4 in record order. The lower-case
  // adams shows that case is ignored in the sorting: by bytes, Cole would come first.
  School({{"Cole Cy"}, {"adams Al"}, {"Baker Bo", {Inf('A', 1)}}, {"Dean Di", {Inf('D', 1)}}});
  const std::vector<RankRow> listed = Listed();
  std::vector<std::string> names;
  for (const RankRow& r : BonusCandidates(listed, 0)) names.push_back(ItemName(r.Item()));
  EXPECT_EQ(names, (std::vector<std::string>{"adams, Al", "Cole, Cy"}));
  // Baker's 1 demerit meets a limit of 1, Dean's 4 do not. Below zero nobody qualifies, not even a
  // student without demerits.
  EXPECT_EQ(BonusCandidates(listed, 1).size(), 3u);
  EXPECT_EQ(BonusCandidates(listed, -1).size(), 0u);
}

TEST_F(BonusAwardTest, EachStudentGetsTheEntryAtTheHeadInDateOrderTheFullHistoryExtendedFirst) {
  School({{"Adams Amy", NumberedEntries(22, 1)}, {"Baker Bo", {Inf('A', 1), Inf('B', 30)}}, {"Cole Cy"}});
  // Record 3 is made the screen's record before the award, so that the last checks can show its
  // number kept and its buffer brought level with the file.
  ReadCurrentRecord(s(), 3);
  const int day = 20;
  const BonusOutcome outcome = AwardBonus(s(), Listed(), '2', DayCodeOf(day));
  EXPECT_TRUE(outcome.failure.empty());
  EXPECT_TRUE(outcome.notAwarded.empty());
  EXPECT_EQ(outcome.awarded.size(), 3u);
  EXPECT_EQ(BonusOutcomeMessage(outcome), "Your Bonus Bravo Points have been awarded.");
  // Full: the oldest went to extend.dat, the entry sorted in among the rest.
  const std::string adams = OnFile(1).History();
  EXPECT_NE(adams.find(Entry('2', day)), std::string::npos) << adams;
  EXPECT_NE(adams.find("EXTE"), std::string::npos);
  const std::string baker = OnFile(2).History();
  // Three entries of eight characters, newest first: today is day 39, so Baker's own fall on days
  // 38 and 9, and the bonus of day 20 belongs between them.
  EXPECT_EQ(baker.substr(0, 24), Inf('A', 1) + Entry('2', day) + Inf('B', 30));
  EXPECT_EQ(OnFile(3).History().substr(0, 8), Entry('2', day));
  EXPECT_EQ(s().core.CurrentRecordNo, 3u);
  EXPECT_EQ(s().core.CurrentRecord.Bytes(), OnFile(3).Bytes())
      << "the screen's student shows his bonus: a later write of the screen's record keeps it";
}

TEST_F(BonusAwardTest, AWriteFailingPartWayNamesWhoGotItAndWhoDidNot) {
  School({{"Adams Amy"}, {"Baker Bo"}, {"Cole Cy"}});
  const std::vector<RankRow> listed = Listed();
  const std::vector<std::string> fresh = {s().core.studentFile.Read(1), s().core.studentFile.Read(2),
                                          s().core.studentFile.Read(3)};
  bool sawPartWay = false;
  // Pass n fails the nth fault point of a whole award. The loop has no bound of its own: it ends
  // at the first n that the award does not reach.
  for (std::uint64_t n = 1;; ++n) {
    // Without this reset, an entry written in the pass before would be taken for an award of this
    // one.
    for (std::uint32_t k = 1; k <= 3; ++k) s().core.studentFile.Write(k, fresh[k - 1]);
    fault_points::Arm(n, fault_points::Action::Fail);
    const BonusOutcome outcome = AwardBonus(s(), listed, '1', DayCodeOf(30));
    const bool reached = fault_points::Passed() >= n;
    fault_points::Disarm();
    if (!reached) break;
    SCOPED_TRACE("failed at " + std::to_string(n));
    std::vector<std::string> has, hasNot;
    for (std::uint32_t k = 1; k <= 3; ++k) {
      const std::string h = OnFile(k).History();
      const std::size_t at = h.find(Entry('1', 30));
      // The second search starts one past the first hit, so it finds a further copy; a history
      // without the entry passes.
      EXPECT_EQ(at == std::string::npos ? std::string::npos : h.find(Entry('1', 30), at + 1), std::string::npos)
          << "an entry twice";
      (at == std::string::npos ? hasNot : has).push_back(ItemName(RankListItem(0, OnFile(k).Name())));
    }
    std::sort(has.begin(), has.end());
    std::sort(hasNot.begin(), hasNot.end());
    std::vector<std::string> awarded = outcome.awarded, notAwarded = outcome.notAwarded;
    std::sort(awarded.begin(), awarded.end());
    std::sort(notAwarded.begin(), notAwarded.end());
    // This must hold wherever the failure fell, told or not; those left out are compared when a
    // failure was told.
    EXPECT_EQ(awarded, has);
    if (!outcome.failure.empty()) {
      EXPECT_EQ(notAwarded, hasNot);
    }
    if (!outcome.notAwarded.empty()) {
      EXPECT_FALSE(outcome.failure.empty()) << "a failure said as one";
    }
    if (outcome.awarded.size() == 1 && !outcome.failure.empty()) {
      sawPartWay = true;
      const std::string message = BonusOutcomeMessage(outcome);
      EXPECT_NE(message.find("Error "), std::string::npos) << message;
      EXPECT_NE(message.find("These students did not:"), std::string::npos) << message;
      EXPECT_NE(message.find("Cole, Cy"), std::string::npos) << message;
    }
    if (::testing::Test::HasFailure()) return;
  }
  // Without this flag the loop could pass though no failure ever fell between two students.
  EXPECT_TRUE(sawPartWay) << "no point failed the second student's write";
}

TEST_F(BonusAwardTest, ReadOnlyDataAndAStationThatIsNotThePublisherAreSaidBeforeAnything) {
  School({{"Adams Amy"}});
  s().core.RecordBufferReadOnly = true;
  const BonusOutcome outcome = AwardBonus(s(), Listed(), '1', DayCodeOf(30));
  EXPECT_TRUE(outcome.awarded.empty());
  EXPECT_FALSE(outcome.failure.empty());
  // Slashes fill a free slot, so the first slot is still unused.
  EXPECT_EQ(OnFile(1).History().substr(0, 8), "////////");

  EXPECT_FALSE(LocalOnlyWarning(s(), "KVT"));
  s().core.sharing.SetSharedFolder("c:\\share\\");
  s().core.sharing.NetUserStatus = "Editor";
  EXPECT_TRUE(LocalOnlyWarning(s(), "KVT"));
  s().core.sharing.NetUserStatus = "Publisher";
  EXPECT_FALSE(LocalOnlyWarning(s(), "KVT"));
  // With the status empty, the text passed in decides: the same sharing state warns for one text
  // and not for the other.
  s().core.sharing.NetUserStatus = "";
  EXPECT_FALSE(LocalOnlyWarning(s(), "KVT Publisher"));
  EXPECT_TRUE(LocalOnlyWarning(s(), "KVT Contributor"));
}

}  // namespace
}  // namespace kvt::test
