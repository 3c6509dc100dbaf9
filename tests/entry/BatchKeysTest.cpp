// The keys, lines and file name "Done" makes of the grid.

#include "entry/batch/BatchKeys.h"

#include <gtest/gtest.h>

#include <set>

#include "entry/posting/PostingKey.h"

namespace kvt::test {
namespace {

// The first row of a slip, with date, student and staff. The description is never empty, because
// BatchLines stops at a row without one.
EntryRow Full(const std::string& date, const std::string& student, const std::string& code,
              const std::string& note = "") {
  EntryRow r;
  r.date = date;
  r.student = student;
  r.staff = "smit";
  r.code = code;
  r.description = "text " + code;
  r.note = note;
  return r;
}
// A further row of the slip above it: date, student and staff stay empty, and its code joins that
// slip's key.
EntryRow More(const std::string& code, const std::string& note = "") {
  EntryRow r;
  r.code = code;
  r.description = "text " + code;
  r.note = note;
  return r;
}

BatchKeys Keys(const EntryRows& rows) {
  return BuildBatchKeys(
      rows, [](const std::string& date) { return date == "09-14" ? std::string("AM") : std::string("AN"); },
      [](const std::string&) { return std::string("ab"); });
}

TEST(BatchKeys, TenCodesAreCutToEight) {
  EntryRows rows = {Full("09-15", "[1001] Ann Able", "A")};
  for (char c : std::string("BCDEFGHIJ")) rows.push_back(More(std::string(1, c)));
  const BatchKeys k = Keys(rows);
  ASSERT_EQ(k.keys.size(), 1u);
  EXPECT_EQ(k.keys[0], "AN00abABCDEFGH1001 1001");
}

TEST(BatchKeys, OldestFirstAndEqualPrefixesKeepGridOrder) {
  const EntryRows rows = {Full("09-15", "Bob Baker", "A"), Full("09-15", "Bob Baker", "A"),
                          Full("09-14", "[1003] Cat Cole", "B"), EntryRow{}};
  const BatchKeys k = Keys(rows);
  ASSERT_EQ(k.keys.size(), 3u);
  // Cat is third in the grid, hence the closing 1003, but her day AM sorts before AN. Fewer than
  // eight codes are filled up with dots, and the empty row makes no key. Bob's two slips differ
  // only in the closing number, which keeps them in grid order.
  EXPECT_EQ(k.keys[0], "AM00abB.......1003 1003");
  EXPECT_EQ(k.keys[1], "AN00abA.......Bob Baker 1001");
  EXPECT_EQ(k.keys[2], "AN00abA.......Bob Baker 1002");
}

TEST(BatchKeys, EachNotedRowTakesANumberAndTheSlipKeepsItsLast) {
  const EntryRows rows = {Full("09-15", "[1001] Ann Able", "A", "c:\\n\\1001A.tmp"),
                          More("B", "    c:\\n\\1001A.tmp"), Full("09-15", "[1002] Bob Baker", "C")};
  const BatchKeys k = Keys(rows);
  // The same path goes on the stack twice, the second time without its leading blanks. The slip
  // then points at index 1, its last note; -1 means it has none.
  EXPECT_EQ(k.noteStack, (std::vector<std::string>{"c:\\n\\1001A.tmp", "c:\\n\\1001A.tmp"}));
  // Sorted by note number after the day: the slip without a note first.
  EXPECT_EQ(ParsePostingKey(k.keys[0])->ordinal, 2);
  EXPECT_EQ(ParsePostingKey(k.keys[0])->noteIndex, -1);
  EXPECT_EQ(ParsePostingKey(k.keys[1])->noteIndex, 1);
}

TEST(BatchKeys, LinesStopAtTheFirstEmptyDescription) {
  EntryRows rows = {Full("09-15", "[1001] Ann Able", "A"), More("B"), EntryRow{}, Full("09-15", "x y", "C")};
  rows[0].time = "8:00";
  rows[0].location = "Gym";
  // The row after the empty one is left out although it is filled. A continuation row keeps its
  // three leading tabs, so the columns still line up.
  EXPECT_EQ(BatchLines(rows, false),
            (std::vector<std::string>{"09-15\t[1001] Ann Able\tsmit\tA\ttext A", "\t\t\tB\ttext B"}));
  EXPECT_EQ(BatchLines(rows, true)[0], "09-15\t[1001] Ann Able\tsmit\tA\ttext A\t8:00\tGym");
}

TEST(BatchKeys, FileNamesByDayAndMinuteNeverOverwrite) {
  const auto none = [](const std::string&) { return false; };
  EXPECT_EQ(BatchFileName("BA", 9, 5, none), "BA0905.txt");
  EXPECT_EQ(BatchFileName("CF", 14, 35, none), "CF1435.txt");
  const std::set<std::string> there = {"CF1435.txt", "CF1435-2.txt"};
  // The plain name and -2 are taken, so the count goes on to -3.
  EXPECT_EQ(BatchFileName("CF", 14, 35, [&](const std::string& n) { return there.count(n) > 0; }),
            "CF1435-3.txt");
}

// The first two letters of the name are the day. With A as 0, N is 13, G is 6 and F is 5, so AG is
// seven days old and AF eight, the first to count as stale.
TEST(BatchKeys, BatchFilesAreKeptEightDays) {
  // Today is AN (day 13).
  EXPECT_FALSE(StaleBatchFile("AN0905.txt", "AN"));
  EXPECT_FALSE(StaleBatchFile("AG1200.txt", "AN"));  // 7 days before
  EXPECT_TRUE(StaleBatchFile("AF1200.txt", "AN"));   // 8 days before
  // A name that is not built like a batch file is never stale, so other files in the folder are
  // left alone.
  EXPECT_FALSE(StaleBatchFile("notes.txt", "AN"));
}

}  // namespace
}  // namespace kvt::test
