// Building a member list: who each kind of group lists, who may be listed
// at all, the columns of a row, the rating and the grid's rows, and a
// build cut short leaving every record old or new.

#include "groups/MemberList.h"

#include <gtest/gtest.h>

#include "core/standing/Standing.h"
#include "groups/export/ListExport.h"
#include "platform/fs/FieldInput.h"
#include "platform/clock/Date.h"
#include "tests/groups/GroupsFixture.h"
#include "tests/support/FaultRun.h"
#include "tests/support/FileSyncs.h"

namespace kvt::test {
namespace {

using Names = std::vector<std::string>;

class MemberListTest : public GroupsTest {
 protected:
  void SetUp() override {
    GroupsTest::SetUp();
    School({{.name = "Adams Amy", .flags = "F?????"},
            {.name = "Baker Bob", .flags = "M?????", .roll = "ac", .grade = '8', .ethnic = "W ", .advisor = "ab"},
            {.name = "Cole Cy", .flags = "W?????"},
            {.name = "Dunn Di", .flags = "O?????", .grade = '8'},
            {.name = "Eddy Ed", .flags = "M?????", .grade = 'A', .consequence = kOwesBit, .history = {Inf('A', 0), Inf('A', 1)}},
            {.name = "Fox Fay", .flags = "Q!????", .roll = "ac", .history = {Inf('A', 1, '1')}},
            {.name = "Zyyy Placeholder"},
            {.name = "Gone Gus", .flags = "F?????"}});
  }
  Names Listed(const GroupChoice& choice) {
    Names names;
    for (const MemberRows::Row row : BuildMemberList(s(), choice).rows) names.emplace_back(row[1]);
    return names;
  }
};

TEST_F(MemberListTest, EachKindOfGroupListsItsMembers) {
  const struct {
    const char* what;
    GroupChoice choice;
    Names members;
  } cases[] = {
      {"a flag", {.kind = GroupKind::Flag, .item = "F-Female Students"}, {"Adams, Amy"}},
      {"another flag", {.kind = GroupKind::Flag, .item = "M-Male Students"}, {"Baker, Bob", "Eddy, Ed"}},
      {"the withdrawn, box unchecked", {.kind = GroupKind::Flag, .item = "W-Withdrawn Students"}, {"Cole, Cy"}},
      {"off track", {.kind = GroupKind::Flag, .item = "O-Off Track"}, {"Dunn, Di"}},
      {"a complement keeps off-track students, never the withdrawn",
       {.kind = GroupKind::Flag, .item = "F-Female Students", .complement = true},
       {"Baker, Bob", "Dunn, Di", "Eddy, Ed", "Fox, Fay"}},
      {"a roll", {.kind = GroupKind::Roll, .item = "smit"}, {"Adams, Amy", "Eddy, Ed"}},
      {"a roll with the withdrawn", {.kind = GroupKind::Roll, .item = "smit", .withdrawn = true},
       {"Adams, Amy", "Cole, Cy", "Eddy, Ed"}},
      {"an inactive code's roll", {.kind = GroupKind::Roll, .item = "jone*"}, {"Baker, Bob", "Fox, Fay"}},
      {"an advisor", {.kind = GroupKind::Advisor, .item = "jone"}, {"Adams, Amy", "Eddy, Ed", "Fox, Fay"}},
      {"an ethnic code", {.kind = GroupKind::Ethnic, .item = "W "}, {"Baker, Bob"}},
      {"a one-digit grade", {.kind = GroupKind::Grade, .item = " 7th"}, {"Adams, Amy", "Fox, Fay"}},
      {"the tenth grade", {.kind = GroupKind::Grade, .item = "10th"}, {"Eddy, Ed"}},
      {"a stage", {.kind = GroupKind::Status, .item = "2-Stage 2"}, {"Eddy, Ed"}},
      {"the stages owed", {.kind = GroupKind::Assigned, .items = {" 1 Stage 1", "+2 Stage 2"}}, {"Eddy, Ed"}},
      {"nothing marked", {.kind = GroupKind::Assigned, .items = {" 1 Stage 1", " 2 Stage 2"}}, {}},
      {"every roll, in list order", {.kind = GroupKind::AllRolls, .items = {"smit", "jone"}},
       {"Adams, Amy", "Eddy, Ed", "Baker, Bob", "Fox, Fay"}},
      {"the All Stars", {.kind = GroupKind::Level, .item = "0-All Star", .itemPosition = 0},
       {"Adams, Amy", "Baker, Bob"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Listed(c.choice), c.members);
  }
}

TEST_F(MemberListTest, StagesOwedTwiceListTheStudentOncePerStage) {
  StudentRecord r = OnFile(5);
  r.SetConsequenceByte(static_cast<std::uint8_t>(kOwesBit | (1u << 1) | (1u << 2)));
  s().core.studentFile.Write(5, r.Bytes());
  // The stage bits come back from the history: the second stage only.
  EXPECT_EQ(Listed({.kind = GroupKind::Assigned, .items = {"+1 Stage 1", "+2 Stage 2"}}), Names{"Eddy, Ed"});
  // A stage-one serving mark counts for stage one whatever the bits say.
  r = OnFile(6);
  r.SetLevelMarks("\\.4");
  s().core.studentFile.Write(6, r.Bytes());
  EXPECT_EQ(Listed({.kind = GroupKind::Assigned, .items = {"+1 Stage 1", "+2 Stage 2"}}),
            (Names{"Fox, Fay", "Eddy, Ed"}));
}

TEST_F(MemberListTest, ARowHoldsTheElevenColumns) {
  const MemberList list = BuildMemberList(s(), {.kind = GroupKind::Roll, .item = "smit"});
  ASSERT_EQ(list.rows.size(), 2u);
  EXPECT_EQ(list.caption, "Roll Group: smit");
  const MemberRows::Row eddy = list.rows[1];
  EXPECT_EQ(eddy[0], " 2");
  EXPECT_EQ(eddy[1], "Eddy, Ed");
  EXPECT_EQ(eddy[2], "555-0100      ");
  EXPECT_EQ(eddy[3], "S5        ");
  EXPECT_EQ(eddy[4], "one");
  EXPECT_EQ(eddy[5], "smit");
  EXPECT_EQ(eddy[6], "jone");
  EXPECT_EQ(eddy[7], "10th");
  EXPECT_EQ(eddy[8], "");
  EXPECT_EQ(eddy[9], "2");
  EXPECT_EQ(eddy[10], "owes - Stage 2");
  EXPECT_EQ(list.rows[0][4], "one*");  // a clean history
  EXPECT_EQ(list.rows[0][10], "free");
  EXPECT_EQ(list.rating, "Group rating: 09.00");
}

// What rows share (a staff code, a grade's words) is worked out once a
// build: each row still shows its own, an unknown key or grade too.
TEST_F(MemberListTest, EachRowShowsItsOwnStaffGradeAndStatus) {
  School({{.name = "Ames Al"},
          {.name = "Bell Bo", .flags = "W?????", .roll = "ac", .grade = 'A', .advisor = "ab"},
          {.name = "Cruz Cy", .roll = "qq", .grade = '8', .advisor = "ab"},
          {.name = "Dorn Di", .flags = "+?????", .grade = 'Z', .advisor = "qq"},
          {.name = "Ames Al"}});
  const MemberList list = BuildMemberList(s(), {.kind = GroupKind::Flag, .item = "?-whole school", .withdrawn = true});
  const struct {
    const char *level, *roll, *advisor, *grade, *dayBack, *status;
  } rows[] = {
      {"one*", "smit", "jone", "7th", "", "free"}, {"one*", "jone", "smit", "10th", "", "Withdrawn"},
      {"one*", "!qq!", "smit", "8th", "", "free"}, {"!four", "smit", "!qq!", "?", "Locked", "free"},
      {"one*", "smit", "jone", "7th", "", "free"},
  };
  ASSERT_EQ(list.rows.size(), std::size(rows));
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    SCOPED_TRACE(list.rows[k][1]);
    const MemberRows::Row row = list.rows[k];
    EXPECT_EQ(row[0], " " + std::to_string(k + 1));
    EXPECT_EQ(row[4], rows[k].level);
    EXPECT_EQ(row[5], rows[k].roll);
    EXPECT_EQ(row[6], rows[k].advisor);
    EXPECT_EQ(row[7], rows[k].grade);
    EXPECT_EQ(row[8], rows[k].dayBack);
    EXPECT_EQ(row[10], rows[k].status);
  }
}

// The whole history's demerits, weighed by a table made once a build: a
// code listed twice weighs what its first place says, one past the digits
// nothing, a minor entry by the minor table; the list's count and the
// count of a single row agree.
TEST_F(MemberListTest, TheDemeritsColumnWeighsEachCodeByItsFirstPlace) {
  SiteTables& site = s().core.site;
  site.InfractionCodes = "0ABCDEFAG";
  site.InfractionDemerits = "01234569";
  School({{.name = "Hale Hal", .history = {Inf('A', 1), Inf('A', 2), Inf('G', 3), Minor('L', 4), Inf('F', 20)}}});
  for (const GroupChoice& choice : {GroupChoice{.kind = GroupKind::Flag, .item = "?-whole school"},
                                    GroupChoice{.kind = GroupKind::Roll, .item = "smit"}}) {
    const MemberList list = BuildMemberList(s(), choice);
    ASSERT_EQ(list.rows.size(), 1u) << list.caption;
    EXPECT_EQ(list.rows[0][9], "10") << list.caption;  // 1 + 1 + 0 + 2 + 6
  }
  StudentRecord r = OnFile(1);
  long sum = 0;
  EXPECT_EQ(MemberRowOf(s(), r, LevelOf(s(), r), 1, sum, false)[9], "10");
}

// Rows longer than the room a list sets aside at first (a stage whose
// name is long): each row, written after the text before it moved, still
// reads its own cells.
TEST_F(MemberListTest, RowsPastTheRoomSetAsideKeepTheirCells) {
  const std::string stage(150, 'x');
  s().core.site.ConsequenceTable[2][0] = stage;
  School({{.name = "Ames Al", .consequence = kOwesBit, .history = {Inf('A', 0), Inf('A', 1)}},
          {.name = "Bell Bo", .consequence = kOwesBit, .history = {Inf('A', 0), Inf('A', 1)}},
          {.name = "Cruz Cy", .consequence = kOwesBit, .history = {Inf('A', 0), Inf('A', 1)}}});
  const MemberList list = BuildMemberList(s(), {.kind = GroupKind::Flag, .item = "?-whole school"});
  const Names names = {"Ames, Al", "Bell, Bo", "Cruz, Cy"};
  ASSERT_EQ(list.rows.size(), names.size());
  for (std::size_t k = 0; k < names.size(); ++k) {
    const MemberRows::Row row = list.rows[k];
    EXPECT_EQ(row[0], " " + std::to_string(k + 1));
    EXPECT_EQ(row[1], names[k]);
    EXPECT_EQ(row[3], "S" + std::to_string(k + 1) + "        ");
    EXPECT_EQ(row[9], "2");
    EXPECT_EQ(row[10], "owes - " + stage);
  }
}

// Two students in a row: the second, whose history projects no day back,
// never shows the day of the first, on the grid or in the file.
TEST_F(MemberListTest, EachRowShowsItsOwnDayBack) {
  School({{.name = "Hale Hal", .history = {Inf('E', 10)}}, {.name = "Ives Ivy", .history = {Restart(0), Inf('E', 1)}}});
  const std::string day = s().dates.ShortDate(AddDays(s().clock->Today(), 4));
  StudentRecord first = OnFile(1), second = OnFile(2);
  ASSERT_TRUE(UpdateStanding(s(), first));
  second.SetDemeritCount("5");  // a standing off level One that the restart leaves no projection for
  long sum = 0;
  const MemberRow hal = MemberRowOf(s(), first, LevelOf(s(), first), 1, sum, false);
  const MemberRow ivy = MemberRowOf(s(), second, LevelOf(s(), second), 2, sum, false);
  EXPECT_EQ(hal[4], "two");
  EXPECT_EQ(hal[8], day);
  EXPECT_EQ(ivy[4], "two");
  EXPECT_EQ(ivy[8], "n/a");
  ChosenColumns dayBack{};
  dayBack[8] = true;
  EXPECT_EQ(ListMemberLine(hal, dayBack, CsvFormulas::AsTyped), "Hale, Hal," + day);
  EXPECT_EQ(ListMemberLine(ivy, dayBack, CsvFormulas::AsTyped), "Ives, Ivy,n/a");

  // A build projects each member and leaves the record screen's dates alone.
  CoreState& c = s().core;
  c.BackOnLevelDate1 = c.BackOnLevelDate2 = c.BackOnLevelDate3 = "kept";
  const MemberList list = BuildMemberList(s(), {.kind = GroupKind::Roll, .item = "smit"});
  ASSERT_EQ(list.rows.size(), 2u);
  EXPECT_EQ(list.rows[0][8], day);
  EXPECT_EQ(list.rows[1][8], "");  // the restart took the demerits: level One
  EXPECT_EQ(c.BackOnLevelDate1 + c.BackOnLevelDate2 + c.BackOnLevelDate3, "keptkeptkept");
}

// A build walks each member's chain once: its row and its record must be
// what recomputing the standing again for the row gave, also where that
// second recompute changes something (a fading cut that frees an older
// entry, a damaged chain told twice), and count as far as the count's own
// walk (past a restart, up to damage the standing never reaches).
TEST_F(MemberListTest, ARowIsWhatASecondRecomputeGave) {
  CoreState& c = s().core;
  c.site.FadingDays = 10;
  c.site.FadingCodes = "E";
  c.kvt.ShortWindowGrades = "8";
  School({{.name = "Stale Stan", .history = {Inf('A', 0), Inf('B', 1)}},
          {.name = "Restart Rae", .history = {Inf('A', 0), Restart(2), Inf('C', 3), Minor('L', 4)}},
          {.name = "Fades Twice", .history = {Inf('E', 11), Extra('E', 11)}},
          {.name = "Fades Once", .history = {Inf('A', 0), Inf('E', 11)}},
          {.name = "Short Sam", .grade = '8', .history = {Inf('D', 10), Direct('3', 2)}},
          {.name = "Clean Cal"},
          {.name = "Broken Bo", .history = {Inf('A', 0), "EXTE0000"}},
          {.name = "Locked Lu", .flags = "+?????", .history = {Minor('T', 1)}},
          {.name = "Later Break", .history = {Inf('A', 0), Restart(1), Inf('B', 2), "EXTE0000"}}});
  for (std::uint32_t n = 1; n <= c.StudentCount; ++n) {
    StudentRecord r = OnFile(n);
    r.SetDemeritCount("9");  // stored stale: the build's first recompute replaces it
    r.SetConsequenceByte(static_cast<std::uint8_t>(1u << 3));
    c.studentFile.Write(n, r.Bytes());
  }
  std::vector<StudentRecord> asWritten;
  for (std::uint32_t n = 1; n <= c.StudentCount; ++n) asWritten.push_back(OnFile(n));
  const auto rewrite = [&] {
    for (std::uint32_t n = 1; n <= c.StudentCount; ++n) c.studentFile.Write(n, asWritten[n - 1].Bytes());
    notices.clear();
  };
  const struct {
    const char* what;
    GroupChoice choice;
    std::size_t members;
  } cases[] = {
      {"a roll", {.kind = GroupKind::Roll, .item = "smit"}, 9},
      {"a grade", {.kind = GroupKind::Grade, .item = " 7th"}, 8},
      {"a flag", {.kind = GroupKind::Flag, .item = "?-whole school"}, 9},
      {"a complement", {.kind = GroupKind::Flag, .item = "F-Female Students", .complement = true}, 9},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    rewrite();
    const MemberList list = BuildMemberList(s(), k.choice);
    const std::vector<std::string> told = notices;
    ASSERT_EQ(list.rows.size(), k.members);
    std::vector<StudentRecord> kept;
    for (std::uint32_t n = 1; n <= c.StudentCount; ++n) kept.push_back(OnFile(n));
    rewrite();
    long sum = 0;
    for (std::size_t at = 0; at < list.rows.size(); ++at) {
      const std::uint32_t n = static_cast<std::uint32_t>(Val(std::string(list.rows[at][3].substr(1))));
      SCOPED_TRACE(list.rows[at][1]);
      StudentRecord r = OnFile(n);
      UpdateStanding(s(), r);  // the selection's
      UpdateStanding(s(), r);  // the row's
      const LevelStanding level = LevelOf(s(), r);
      EXPECT_EQ(list.rows[at].Strings(), MemberRowOf(s(), r, level, at + 1, sum, false));
      EXPECT_EQ(kept[n - 1], r);
    }
    EXPECT_EQ(list.rating, GroupRatingText(sum, list.rows.size()));
    EXPECT_EQ(told, notices);
  }
}

TEST(MemberListRules, WhoMayBeListed) {
  const struct {
    const char* flags;
    GroupKind kind;
    char letter;
    bool withdrawn;
    bool eligible;
  } cases[] = {
      {"??????", GroupKind::Roll, '\0', false, true},   {"W?????", GroupKind::Roll, '\0', false, false},
      {"W?????", GroupKind::Roll, '\0', true, true},    {"O?????", GroupKind::Roll, '\0', true, false},
      {"W?????", GroupKind::Flag, 'W', false, true},    {"O?????", GroupKind::Flag, 'O', false, true},
      {"O?????", GroupKind::Flag, 'W', true, false},    {"W?????", GroupKind::ExportList, '\0', false, true},
      {"O?????", GroupKind::ExportList, '\0', false, false}, {"W?????", GroupKind::Flag, 'F', false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.flags) + " " + std::to_string(static_cast<int>(c.kind)) + " " + c.letter);
    EXPECT_EQ(EligibleForList(c.flags, c.kind, c.letter, c.withdrawn), c.eligible);
  }
}

TEST(MemberListRules, GroupRatingAndGridRows) {
  EXPECT_EQ(GroupRatingText(8, 4), "Group rating: 08.00");
  EXPECT_EQ(GroupRatingText(10, 4), "Group rating: 07.50");
  EXPECT_EQ(GroupRatingText(60, 4), "Group rating:- 05.00");
  EXPECT_EQ(GroupRatingText(0, 0), "");
  const struct {
    std::size_t members;
    int rows;
  } rows[] = {{0, 20}, {16, 20}, {17, 21}, {30, 34}};
  for (const auto& r : rows) EXPECT_EQ(MemberGridRows(r.members), r.rows) << r.members;
}

TEST(MemberListRules, TheTwoHistoryScans) {
  const auto history = [](const std::vector<std::string>& entries) {
    std::string h;
    for (const std::string& e : entries) h += HistoryEntry(e).Text();
    h.resize(kHistorySlots * HistoryEntry::kWidth, '/');
    return h;
  };
  const std::string codes = "TL", digits = "02";  // T weighs nothing
  const struct {
    const char* what;
    std::vector<std::string> entries;
    bool clean, allStar;
  } cases[] = {
      {"empty", {}, true, true},
      {"a restart first", {Restart(0), Inf('A', 2)}, true, true},
      {"contacts and a weightless minor", {Contact(0), Minor('T', 1)}, true, true},
      {"an unlisted minor code", {Minor('Q', 1)}, true, true},
      {"Bravo points and a fresh start", {Bravo('2', 0), Fresh(1)}, false, true},
      {"a minor with demerits", {Minor('L', 1)}, false, false},
      {"an infraction", {Contact(0), Inf('A', 1)}, false, false},
      {"a restart below a contact", {Contact(0), Restart(1), Inf('A', 2)}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CleanHistorySinceRestart(history(c.entries), codes, digits), c.clean);
    EXPECT_EQ(AllStarHistory(history(c.entries), codes, digits), c.allStar);
  }
  // Twenty-two passed-over slots are no clean history.
  EXPECT_FALSE(CleanHistorySinceRestart(history(std::vector<std::string>(22, Contact(0))), codes, digits));
  EXPECT_FALSE(AllStarHistory(history(std::vector<std::string>(22, Contact(0))), codes, digits));
}

TEST_F(MemberListTest, TheThreeThresholdListsTakeTheMarkedStudents) {
  const auto mark = [&](std::uint32_t n, const std::string& flags) {
    StudentRecord r = OnFile(n);
    r.SetFlagRegister(flags);
    s().core.studentFile.Write(n, r.Bytes());
  };
  mark(1, "F]????");
  mark(2, "M[????");
  mark(5, "M]*???");  // "*": passed the threshold already
  mark(6, "Q|????");  // has demerits: not returning yet
  const struct {
    const char* item;
    Names members;
  } cases[] = {{"QX3 Threshold", {"Adams, Amy"}}, {"QX4 Threshold", {"Baker, Bob"}}, {"Returning to QX1", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(Listed({.kind = GroupKind::Sampled, .item = c.item}), c.members);
  }
  mark(2, "M|????");
  EXPECT_EQ(Listed({.kind = GroupKind::Sampled, .item = "Returning to QX1"}), Names{"Baker, Bob"});
}

TEST_F(MemberListTest, ListingTakesTheAnalysisMarkOut) {
  StudentRecord r = OnFile(1);
  r.SetFlagRegister("F<????");
  s().core.studentFile.Write(1, r.Bytes());
  EXPECT_EQ(Listed({.kind = GroupKind::Flag, .item = "< Data Analysis Export", .takeOutAnalysisMark = true}),
            Names{"Adams, Amy"});
  EXPECT_EQ(OnFile(1).FlagRegister(), "F?????");
}

// A student locked on level Four with no history is stored two ways: the
// standing alone gives level marks "..4", the level of a listed student
// lowers them to "..1". A build whose passes list the student in one pass
// and not the next ends with the record as it read it, and so does a
// threshold list, whose first walk takes every level: a build that leaves
// every record as it was rewrites nothing, while a stale standing beside
// it is still stored by the first build.
TEST_F(MemberListTest, ASecondBuildOfAnUnchangedSchoolWritesNothing) {
  const std::vector<struct Pupil> pupils = {  // "struct": the unity build also sees a function of that name
      {.name = "Lock Lee", .flags = "M?+???", .roll = "ab", .advisor = "ac"},
      {.name = "Eddy Ed", .flags = "M?????", .roll = "ac", .grade = 'A', .history = {Inf('A', 0), Inf('B', 1)}},
      {.name = "Adams Amy", .flags = "F?????", .roll = "ac", .grade = '8'}};
  const struct {
    const char* what;
    GroupChoice choice;
    char lockedMark;  // character 3 of the locked student's level marks after a build
  } cases[] = {
      {"every roll, listed in the first pass", {.kind = GroupKind::AllRolls, .items = {"smit", "jone"}}, '4'},
      {"every advisor, listed in the first pass", {.kind = GroupKind::AllAdvisors, .items = {"jone", "smit"}}, '4'},
      {"every roll, listed in the last pass", {.kind = GroupKind::AllRolls, .items = {"jone", "smit"}}, '1'},
      {"a threshold list", {.kind = GroupKind::Sampled, .item = "QX4 Threshold"}, '4'},
      {"the whole school", {.kind = GroupKind::Flag, .item = "?-whole school"}, '1'},
      {"a roll without the student", {.kind = GroupKind::Roll, .item = "jone"}, '4'},
      {"a grade", {.kind = GroupKind::Grade, .item = " 7th"}, '1'},
      {"a level", {.kind = GroupKind::Level, .item = "4-" + s().core.site.LevelTitles[4], .itemPosition = 4}, '1'},
      {"stages owed", {.kind = GroupKind::Assigned, .items = {"+1 Stage 1", "+2 Stage 2"}}, '4'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    School(pupils);
    const StudentRecord staleEddy = OnFile(2);
    BuildMemberList(s(), c.choice);
    EXPECT_NE(OnFile(2).Bytes(), staleEddy.Bytes()) << "the first build stores the standing it recomputed";
    EXPECT_EQ(OnFile(1).LevelMarks(), std::string("..") + c.lockedMark);
    const std::string built = t.Read("maindata.dat");
    FileSyncs syncs;
    BuildMemberList(s(), c.choice);
    EXPECT_EQ(syncs.count, 0u);
    EXPECT_EQ(t.Read("maindata.dat"), built);
  }
}

// The records a build changes (a stale standing, the analysis mark) are
// written together: cut at any write, every record is its old or new self.
TEST_F(MemberListTest, ABuildCutShortLeavesEveryRecordOldOrNew) {
  const auto prepare = [&] {
    School({{.name = "Adams Amy", .flags = "F<????"},
            {.name = "Baker Bob", .flags = "F<????", .history = {Inf('B', 0, '1')}},
            {.name = "Cole Cy", .flags = "F<????", .history = {Inf('C', 0, '1')}}});
    for (std::uint32_t n = 1; n <= 3; ++n) {
      StudentRecord r = OnFile(n);
      r.SetDemeritCount("9");
      s().core.studentFile.Write(n, r.Bytes());
    }
  };
  const auto records = [&] {
    std::vector<std::string> out;
    const std::string bytes = t.Read("maindata.dat");
    for (std::size_t at = 0; at < bytes.size(); at += StudentRecord::kLength) out.push_back(bytes.substr(at, StudentRecord::kLength));
    return out;
  };
  const GroupChoice choice{.kind = GroupKind::Flag, .item = "F-Female Students", .takeOutAnalysisMark = true};
  prepare();
  const std::vector<std::string> before = records();
  BuildMemberList(s(), choice);
  const std::vector<std::string> after = records();
  ASSERT_NE(before, after);
  std::uint64_t points = 0;
  for (const bool kill : {true, false}) {
    bool reached = true;
    for (std::uint64_t n = 1; reached; ++n) {
      t.s().core.studentFile = RecordFile(s().fs, "maindata.dat", StudentRecord::kLength);
      prepare();
      const auto work = [&] { BuildMemberList(s(), choice); };
      reached = kill ? EndsAtFaultPoint(n, work) : FailsAtFaultPoint(n, work);
      points += reached ? 1 : 0;
      const std::vector<std::string> now = records();
      EXPECT_TRUE(now == before || now == after) << (kill ? "ended" : "failed") << " at point " << n;
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(points, 2u);
}

}  // namespace
}  // namespace kvt::test
