/*
 * Checks how demerits, consequence stage and level marks are derived from a student's history and
 * stored. Tests build a record, Load it as record 1, run UpdateStanding and compare the buffer
 * with the file. The walk goes from the newest entry to older ones and follows EXTE links into the
 * extension file, where broken and looping links each have their own outcome. Further tests cover
 * the fading of old entries, which runs ahead of the count when switched on, and CountDemerits,
 * which ignores the window.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/standing/Level.h"
#include "core/standing/Standing.h"
#include "platform/clock/Date.h"
#include "tests/core/StandingFixture.h"

namespace kvt {
namespace {

using test::Ago;
using test::Bravo;
using test::Contact;
using test::Direct;
using test::Extra;
using test::Fresh;
using test::Force;
using test::Inf;
using test::Minor;
using test::Restart;
using test::RecordBuilder;

// Bits 1 to 7 set, one for each stage; bit 0 is left out because it holds the owes bit.
constexpr std::uint8_t kAllStages = 254;

struct StandingCase {
  const char* name;
  // Newest first, 8 characters an entry; forces and restarts act on what stands behind them, so
  // the order matters.
  std::vector<std::string> history;
  std::string demerits;
  // The whole byte: bit n set means stage n, so 2 is stage 1, 4 is stage 2 and 8 is stage 3; an
  // owes bit adds 1.
  std::uint8_t consequence;
  std::string marks = "..4";
  // Runs on the built record before it is loaded, so its changes reach the file as well as the
  // buffer.
  std::function<void(ProgramState&, StudentRecord&)> setUp = nullptr;
  std::string restartSince = "--";
};

class UpdateStandingTable : public test::StandingFixture {};

// Two stepping entries reach stage 2, byte 4, and a kept owes bit makes it 5. With stage 2 missing
// from the mask the next one up is taken, byte 8; with mask 6 three steps stop at stage 2 and the
// marks show a plus. FORCE3 alone counts 10, one above LevelTwoMax, and a newer B adds 2 for 12.
// Entries behind the force add no demerits but still step.
TEST_F(UpdateStandingTable, EdgeCases) {
  const std::vector<StandingCase> cases = {
      {"empty history clears the owes bit too", {}, "0", 0, "..4",
       [](ProgramState&, StudentRecord& r) { r.SetConsequenceByte(5); }},
      {"an entry of today counts", {Inf('E', 0)}, "5", 2},
      {"an entry of 13 days ago counts", {Inf('E', 13)}, "5", 2},
      {"an entry of 14 days ago does not", {Inf('E', 14)}, "0", 0},
      {"an entry dated tomorrow does not", {Inf('E', -1)}, "0", 0},
      {"as of 14 days ahead today's entries are out", {Inf('E', 0), Minor('T', 0)}, "0", 0, "..4",
       [](ProgramState& s, StudentRecord&) { s.core.AsOfDate = s.dates.ShortDate(AddDays(s.clock->Today(), 14)); }},
      {"as of 13 days ahead they still count", {Inf('E', 0)}, "5", 2, "..4",
       [](ProgramState& s, StudentRecord&) { s.core.AsOfDate = s.dates.ShortDate(AddDays(s.clock->Today(), 13)); }},
      {"as of a past day, later entries do not count", {Inf('E', 0), Inf('B', 3)}, "2", 2, "..4",
       [](ProgramState& s, StudentRecord&) { s.core.AsOfDate = s.dates.ShortDate(AddDays(s.clock->Today(), -2)); }},
      {"@ counts inside the non-progressive window and never steps", {Inf('E', 6, '@')}, "5", 0},
      {"@ leaves after the non-progressive days", {Inf('E', 7, '@')}, "0", 0},
      {"a served once-only stage counts but does not step", {Inf('E', 0, '!')}, "5", 0},
      {"two progressive, all stages: stage 2, owes kept", {Inf('A', 0), Inf('B', 1)}, "3", 5, "..4",
       [](ProgramState&, StudentRecord& r) { r.SetConsequenceByte(3); }},
      {"two progressive, stage 2 missing: stage 3", {Inf('A', 0), Inf('B', 1)}, "3", 8, "..4",
       [](ProgramState&, StudentRecord& r) { r.SetConsequenceMask(kAllStages - 4); }},
      {"three progressive, stages 1 and 2 only: capped at 2", {Inf('A', 0), Inf('A', 1), Inf('A', 2)}, "3", 4,
       ".+4", [](ProgramState&, StudentRecord& r) { r.SetConsequenceMask(6); }},
      {"mask 0: no stage and the cap mark", {Inf('A', 0)}, "1", 0, ".+4",
       [](ProgramState&, StudentRecord& r) { r.SetConsequenceMask(0); }},
      {"older than a fresh start: demerits but no stage", {Inf('B', 0), Fresh(1), Inf('C', 2), Inf('A', 3)}, "6", 2},
      {"FORCE3 alone", {Force('3', 1)}, "10", 0},
      {"a newer infraction adds on top of FORCE3", {Inf('B', 0), Force('3', 1)}, "12", 2},
      {"entries older than a force add nothing but still step",
       {Inf('B', 0), Force('3', 1), Inf('E', 2), Direct('4', 3)}, "12", 4},
      {"FQXV1 is a fresh start and a force onto level One", {Inf('B', 0), "FQXV1." + Ago(1), Inf('E', 2)}, "2", 2},
      {"Bravo points above the demerits give 0", {Inf('A', 0), Bravo('9', 1)}, "0", 2},
      {"Bravo points older than a force still count", {Inf('D', 0), Force('2', 1), Bravo('3', 2)}, "6", 2},
      {"a sum above 99 is stored as 99",
       {Direct('4', 0), Direct('4', 0), Direct('4', 1), Direct('4', 1), Direct('4', 2), Direct('4', 2),
        Direct('4', 3)},
       "99", 0},
      {"a degree-2 assignment weighs 5", {Direct('2', 0), Direct('1', 0), Direct('3', 1)}, "15", 0},
      {"with k a degree-2 assignment weighs 1", {Direct('2', 0)}, "1", 0, "..4",
       [](ProgramState& s, StudentRecord&) { s.core.kvt.SpecialRequest = "ko"; }},
      {"a newest restart marker: nothing counts, its day recorded", {Restart(2), Inf('E', 3)}, "0", 0, "..4",
       nullptr, Ago(2)},
      {"an older stored restart day stays",
       {Inf('B', 0), Restart(5), Inf('E', 6)}, "2", 2, "..4",
       [](ProgramState&, StudentRecord& r) { r.SetRestartSince(Ago(1)); }, Ago(1)},
      {"a minor counts its minor demerits", {Minor('L', 0), Minor('T', 1), Minor('X', 1)}, "3", 0},
      {"with the modification set a minor counts like an infraction and steps",
       {"TabT1X" + Ago(0), "TabL@X" + Ago(1), "TabT!X" + Ago(2)}, "4", 2, "..4",
       [](ProgramState& s, StudentRecord&) {
         s.core.sharing.ModSetActive = true;
         // Codes and demerits are matched by position, so both strings must grow together: t is
         // worth 1 and l 2. The three minors then give 1 + 2 + 1 = 4, and only the one marked 1
         // steps, since @ and ! do not.
         s.core.site.InfractionCodes += "tl";
         s.core.site.InfractionDemerits += "12";
       }},
      {"an extra code adds nothing", {Inf('A', 0), Extra('F', 0), Extra('E', 0)}, "1", 2},
      {"contacts and served entries add nothing", {Contact(0), "So13.-" + Ago(0), Inf('A', 1)}, "1", 2},
      {"the short window of a ! student", {Inf('A', 6), Inf('E', 7)}, "1", 2, "..4",
       [](ProgramState&, StudentRecord& r) { r.SetFlagRegister("!?????"); }},
      {"a grade of the short window gets the ! flag", {Inf('A', 6), Inf('E', 7)}, "1", 2, "..4",
       [](ProgramState& s, StudentRecord& r) {
         // Grade 9 is in the list, so the 7-day window applies: A of 6 days ago counts, E of 7
         // days ago is out.
         s.core.kvt.ShortWindowGrades = "9A";
         r.SetGradeCode('9');
       }},
  };
  for (const StandingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so what an earlier setUp changed must be put back or it would
    // leak into the next case.
    s().core.AsOfDate.clear();
    s().core.kvt.SpecialRequest = "x";
    s().core.kvt.ShortWindowGrades.clear();
    s().core.sharing.ModSetActive = false;
    s().core.site.InfractionCodes = "0ABCDEF";
    s().core.site.InfractionDemerits = "0123456";
    StudentRecord r = RecordBuilder().ConsequenceMask(kAllStages).History(c.history).Build();
    if (c.setUp) c.setUp(s(), r);
    Load(r);
    ASSERT_TRUE(UpdateStanding(s()));
    const StudentRecord& got = s().core.CurrentRecord;
    // The count is stored two characters wide, padded with a blank on the right.
    EXPECT_EQ(got.DemeritCount(), HistoryEntry::Fit(c.demerits, 2, ' '));
    EXPECT_EQ(got.ConsequenceByte(), c.consequence);
    EXPECT_EQ(got.LevelMarks(), c.marks);
    EXPECT_EQ(got.RestartSince(), c.restartSince);
    EXPECT_EQ(got.SpareCode(), "AA");
    EXPECT_EQ(OnFile(), got) << "the record is written back";
  }
}

// A question mark is a free place. The first run puts ! in the second position; the second run
// finds it there and leaves the next free place alone.
TEST_F(UpdateStandingTable, GradeFlagTakesTheFirstFreePlaceOnlyOnce) {
  s().core.kvt.ShortWindowGrades = "9";
  Load(RecordBuilder().Grade('9').Flags("M?F???").History({Inf('A', 0)}).Build());
  ASSERT_TRUE(UpdateStanding(s()));
  EXPECT_EQ(s().core.CurrentRecord.FlagRegister(), "M!F???");
  ASSERT_TRUE(UpdateStanding(s()));
  EXPECT_EQ(s().core.CurrentRecord.FlagRegister(), "M!F???");
}

// The window applies in extension records too: 1 + 2 + 5 = 8, with F of 20 days ago out. A and E
// step to stage 2, byte 4; the minor does not step.
TEST_F(UpdateStandingTable, WalksTheExtensionChain) {
  WriteExtension(2, {Inf('E', 12), Inf('F', 20)});
  Load(RecordBuilder().ConsequenceMask(kAllStages).History({Inf('A', 0), Minor('L', 1), "EXTE0002"}).Build());
  ASSERT_TRUE(UpdateStanding(s()));
  EXPECT_EQ(s().core.CurrentRecord.DemeritCount(), "8 ");
  EXPECT_EQ(s().core.CurrentRecord.ConsequenceByte(), 4);
}

TEST_F(UpdateStandingTable, SelfLinkedRecordIsCutAndItsEntriesStillCount) {
  WriteExtension(2, {Inf('E', 2), "EXTE0002"});
  Load(RecordBuilder().ConsequenceMask(kAllStages).History({Inf('A', 0), "EXTE0002"}).Build());
  ASSERT_TRUE(UpdateStanding(s()));
  EXPECT_EQ(s().core.CurrentRecord.DemeritCount(), "6 ");
  // Slots are 8 characters, so the first 16 hold the kept entry and the link, now blanked with
  // slashes.
  EXPECT_EQ(Extension(2).substr(0, 16), Inf('E', 2) + "////////");
  EXPECT_NE(t.Read("Log.dat").find("Looped on itself"), std::string::npos);
  // Once cut, a second run finds a sound chain and gives the same result.
  const StudentRecord first = s().core.CurrentRecord;
  ASSERT_TRUE(UpdateStanding(s()));
  EXPECT_EQ(s().core.CurrentRecord, first);
  EXPECT_TRUE(notices.empty());
}

// A link to record 0 stops the update: it returns false, shows one notice, logs the link and
// leaves the stored record as it was.
TEST_F(UpdateStandingTable, ZeroLinkShowsTheRepairMessageAndWritesNothing) {
  Load(RecordBuilder().Name("Doe Jane").History({Inf('A', 0), "EXTE0000"}).Build());
  const StudentRecord before = OnFile();
  EXPECT_FALSE(UpdateStanding(s()));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "File needs to be repaired|An error has been found in Doe Jane's record. Please call " +
                            s().install.supportPhone + " for assistance.");
  EXPECT_EQ(OnFile(), before);
  EXPECT_NE(t.Read("Log.dat").find("EXTE0000"), std::string::npos);
}

// The extension header gives 1 as the last record, so a link to 40 is an error rather than a read.
TEST_F(UpdateStandingTable, LinkPastTheEndIsReportedNotFollowed) {
  Load(RecordBuilder().History({Inf('A', 0), "EXTE0040"}).Build());
  EXPECT_FALSE(UpdateStanding(s()));
  EXPECT_EQ(notices.size(), 1u);
}

// Records 2 and 3 point at each other. Each is counted once, 3 + 1 + 2 = 6, and the update
// succeeds without a notice.
TEST_F(UpdateStandingTable, LoopBackToAnEarlierRecordEndsTheWalkQuietly) {
  WriteExtension(2, {Inf('A', 2), "EXTE0003"});
  WriteExtension(3, {Inf('B', 3), "EXTE0002"});
  Load(RecordBuilder().History({Inf('C', 0), "EXTE0002"}).Build());
  ASSERT_TRUE(UpdateStanding(s()));
  EXPECT_EQ(s().core.CurrentRecord.DemeritCount(), "6 ");
  EXPECT_TRUE(notices.empty());
}

TEST_F(UpdateStandingTable, BufferOfNoRecordIsNotWritten) {
  Load(RecordBuilder().History({Inf('A', 0)}).Build());
  const StudentRecord before = OnFile();
  // Record number 0 means the buffer belongs to no stored record: the standing is still computed
  // there, but nothing goes to the file.
  s().core.CurrentRecordNo = 0;
  ASSERT_TRUE(RefreshStanding(s()));
  EXPECT_EQ(s().core.CurrentRecord.DemeritCount(), "1 ");
  EXPECT_EQ(OnFile(), before);
}

// At 11 days E is still inside the 14-day window and would make the count 6. It fades first,
// leaving 1, and the stored history loses it too.
TEST_F(UpdateStandingTable, FadingRunsFirstWhenSwitchedOn) {
  s().core.site.FadingDays = 10;
  s().core.site.FadingCodes = "E";
  Load(RecordBuilder().History({Inf('A', 0), Inf('E', 11)}).Build());
  ASSERT_TRUE(UpdateStanding(s()));
  EXPECT_EQ(s().core.CurrentRecord.DemeritCount(), "1 ");
  EXPECT_EQ(OnFile().History(), Inf('A', 0) + std::string(168, '/'));
}

class FadeOldEntriesTest : public test::StandingFixture {
 protected:
  void SetUp() override {
    // The base SetUp has to come first, as it opens the files and fills the site tables.
    StandingFixture::SetUp();
    s().core.site.FadingDays = 10;
    s().core.site.FadingCodes = "E";
    s().core.site.FadingMinorCodes = "L";
  }
  std::string FadedHistory(const std::vector<std::string>& history) {
    s().core.CurrentRecord = RecordBuilder().History(history).Build();
    FadeOldEntries(s());
    return s().core.CurrentRecord.History();
  }
};

// Gives the full 176-character history, 22 slots of 8, with unused slots filled with slashes.
std::string Joined(const std::vector<std::string>& entries) {
  std::string h;
  for (const std::string& e : entries) h += e;
  h.resize(176, '/');
  return h;
}

// An entry fades once its age reaches FadingDays: E at 10 days goes, E at 9 stays, and A is no
// fading code. Cutting E moves the old minor into its slot, so without a second look there the
// minor would be skipped.
TEST_F(FadeOldEntriesTest, CutsOldFadingEntriesAndLooksAtTheSameSlotAgain) {
  EXPECT_EQ(FadedHistory({Inf('E', 0), Inf('E', 10), Minor('L', 12), Inf('A', 20), Inf('E', 9)}),
            Joined({Inf('E', 0), Inf('A', 20), Inf('E', 9)}));
}

TEST_F(FadeOldEntriesTest, AnEntryWithExtraCodesStaysAndThePassGoesOn) {
  // The extra code would move up: the cut is dropped and the next slot is
  // examined.
  EXPECT_EQ(FadedHistory({Inf('E', 11), Extra('E', 11), Extra('A', 11), Inf('E', 12)}),
            Joined({Inf('E', 11), Extra('E', 11), Extra('A', 11)}));
}

// The E in the last slot is 30 days old, far past the limit of 10, and still stays.
TEST_F(FadeOldEntriesTest, SlotTwentyTwoAndExtensionRecordsNeverFade) {
  std::vector<std::string> h(21, Inf('A', 1));
  h.push_back(Inf('E', 30));
  EXPECT_EQ(FadedHistory(h), Joined(h));
}

// Bit 0 is no stage, so 1 gives 0, while 9 (bits 3 and 0) gives 3.
TEST(HighestConsequenceTest, HighestStageBit) {
  EXPECT_EQ(HighestConsequence(std::uint8_t{0}), 0);
  EXPECT_EQ(HighestConsequence(std::uint8_t{1}), 0);
  EXPECT_EQ(HighestConsequence(std::uint8_t{9}), 3);
  EXPECT_EQ(HighestConsequence(std::uint8_t{255}), 7);
  EXPECT_EQ(HighestConsequence(std::uint8_t{6}), 2);
}

class CountDemeritsTest : public test::StandingFixture {};

// Infractions, minors and assignments count whatever their age: A 1, L 2, F 6 and the degree-3
// assignment 10. The force, extra code, Bravo points, fresh start and restart change nothing, and
// entries behind them still count.
TEST_F(CountDemeritsTest, WholeHistoryWithoutWindowOrRestarts) {
  WriteExtension(2, {Inf('F', 200), Restart(201), Direct('3', 202)});
  s().core.CurrentRecord = RecordBuilder()
                               .History({Inf('A', 0), Force('4', 1), Minor('L', 2), Extra('E', 2), Bravo('9', 3),
                                         Fresh(4), "EXTE0002"})
                               .Build();
  EXPECT_EQ(CountDemerits(s()), 1 + 2 + 6 + 10);
  // The record form counts the record it is given, whatever the screen shows.
  const StudentRecord other = RecordBuilder().History({Inf('C', 0), "EXTE0002"}).Build();
  EXPECT_EQ(CountDemerits(s(), other), 3 + 6 + 10);
}

// Unlike UpdateStanding, the count simply stops at a zero link without a notice, so the F behind
// it is not added.
TEST_F(CountDemeritsTest, ZeroLinkEndsTheCount) {
  s().core.CurrentRecord = RecordBuilder().History({Inf('C', 0), "EXTE0000", Inf('F', 1)}).Build();
  EXPECT_EQ(CountDemerits(s()), 3);
  EXPECT_TRUE(notices.empty());
}

}  // namespace
}  // namespace kvt
