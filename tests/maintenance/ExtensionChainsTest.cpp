// The extension chain check: each pass on crafted chains of extend.dat, the
// record layer's walk reading what the check wrote, and the check cut at
// every fault point leaving every student's entries old or new.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/records/HistoryChain.h"
#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "core/services/MasterLog.h"
#include "maintenance/repairs/ExtensionChains.h"
#include "platform/fs/RecordImage.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

using test::ExtendFileBytes;
using test::ExtensionBytes;
using test::NumberedEntries;

// Entries of days first .. first + count - 1, newest first, then a link.
std::vector<std::string> Days(int first, int count, const std::string& link = "") {
  std::vector<std::string> out = NumberedEntries(count, first);
  if (!link.empty()) out.push_back(link);
  return out;
}

std::string Body(std::string text) {
  text.resize(126, ' ');
  return text + "\r\n";
}

using PassFn = void (*)(RecordImage&, const ChainCheckStudents&, ChainCheckFindings&, const ChainCheckShow&);

class ChainPasses : public ::testing::Test {
 protected:
  // extend.dat of records 2, 3, ...; the student names for the lookups.
  void Extend(const std::vector<std::string>& records) {
    t.Write("extend.dat", ExtendFileBytes(records));
    t.Write("maindata.dat", "");
    t.OpenDataFiles();
    before = records;
  }
  // The records 2, 3, ... after the pass.
  std::vector<std::string> Run(PassFn pass) {
    RecordImage image(t.s().core.extendFile);
    pass(image, students, found, ChainCheckShow{});
    std::vector<std::string> out;
    for (std::uint32_t k = 2; k <= image.Count(); ++k) out.push_back(image.Read(k));
    return out;
  }
  std::vector<std::string> Changed(std::vector<std::string> expected, std::size_t at, const std::string& bytes) {
    expected[at - 2] = bytes;
    return expected;
  }

  test::TestState t;
  ChainCheckStudents students{{"Abel Ann", "Best Bo"}, {0, 0}};
  ChainCheckFindings found;
  std::vector<std::string> before;
};

TEST_F(ChainPasses, ALostLinkGoesToTheNearestOlderRecordOfTheName) {
  const std::string newest = ExtensionBytes(Days(28, 14), "Abel Ann");
  Extend({ExtensionBytes(Days(1, 14), "Abel Ann"), ExtensionBytes(Days(15, 13, "EXTE0002"), "Abel Ann"), newest});
  const std::string relinked = newest.substr(0, 112) + "EXTE0003" + "/Abel " + "\r\n";
  EXPECT_EQ(Run(RelinkDroppedLinks), Changed(before, 4, relinked));
  EXPECT_EQ(found.relinked, 1u);
  // The record layer follows the link put after the full slots.
  RecordImage image(t.s().core.extendFile);
  image.Write(4, relinked);
  std::size_t entries = 0;
  const ChainWalk walk = WalkHistoryChain(image, HistoryEntry::Link(4).Text(), [&](const HistoryEntry&, const EntryPlace&) {
    ++entries;
    return true;
  });
  EXPECT_EQ(walk.records, (std::vector<std::uint32_t>{4, 3, 2}));
  EXPECT_EQ(entries, 14u + 13u + 14u);
}

TEST_F(ChainPasses, ACopyMetOnTheWayDownIsClearedAndTheSearchGoesOn) {
  const std::string newest = ExtensionBytes(Days(28, 14), "Abel Ann");
  Extend({ExtensionBytes(Days(1, 14), "Abel Ann"), newest, newest});
  const std::vector<std::string> after = Run(RelinkDroppedLinks);
  EXPECT_EQ(after[1], Body("//////Abel Ann     " + NumberedEntries(14, 28).front() + " 3"));
  EXPECT_EQ(after[2], newest.substr(0, 112) + "EXTE0002/Abel \r\n");
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(found.cleared, 1u);
}

TEST_F(ChainPasses, NothingChangesWhereTheLinkCannotBeTold) {
  struct Case {
    const char* what;
    std::vector<std::string> records;
    std::vector<std::string> names;
    std::size_t tooSimilar;
  };
  const std::vector<Case> cases{
      {"no lower record of the name", {ExtensionBytes(Days(1, 14), "Best Bo"), ExtensionBytes(Days(15, 14), "Abel Ann")},
       {"Abel Ann", "Best Bo"}, 0},
      {"a record not full holds no lost link",
       {ExtensionBytes(Days(1, 14), "Abel Ann"), ExtensionBytes(Days(15, 9), "Abel Ann")}, {"Abel Ann"}, 0},
      {"neighbours sharing the name part",
       {ExtensionBytes(Days(1, 14), "Johnson-Smith"), ExtensionBytes(Days(15, 14), "Johnson-Smith")},
       {"Johnson-Smith Al", "Johnson-Smith Bo"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    found = {};
    students = {c.names, std::vector<std::uint32_t>(c.names.size(), 0)};
    Extend(c.records);
    EXPECT_EQ(Run(RelinkDroppedLinks), before);
    EXPECT_EQ(found.tooSimilar.size(), c.tooSimilar);
  }
  EXPECT_EQ(found.tooSimilar.front(), "Johnson-Smith Al - Johnson-Smith Bo");
}

TEST_F(ChainPasses, ARecordNewerThanTheOneBeforeItIsEmptiedAndTheWalkGoesOn) {
  // 4 -> 3 -> 2 -> 5, with 3 newer than 4 and 2 in its place.
  const std::string three = ExtensionBytes(Days(90, 13, "EXTE0002"), "Abel Ann");
  Extend({ExtensionBytes(Days(15, 13, "EXTE0005"), "Abel Ann"), three, ExtensionBytes(Days(40, 13, "EXTE0003"), "Abel Ann"),
          ExtensionBytes(Days(1, 14), "Abel Ann")});
  EXPECT_EQ(Run(EmptyRecordsOutOfOrder), Changed(before, 3, Body("EXTE0002/Abel Ann     ")));
  EXPECT_EQ(found.emptied, 1u);
  EXPECT_TRUE(found.damaged.empty());
}

TEST_F(ChainPasses, DamagedChainsEndTheirWalksAndAreReportedOnce) {
  struct Case {
    const char* what;
    std::vector<std::string> records;
    std::vector<std::uint32_t> firstLinks;
    std::vector<PassFn> passes;
    std::vector<std::string> damaged;
  };
  const std::vector<PassFn> both{EmptyRecordsOutOfOrder, MarkRepeatedRecords};
  const std::vector<Case> cases{
      {"a loop",
       {ExtensionBytes(Days(1, 13, "EXTE0003"), "Abel Ann"), ExtensionBytes(Days(20, 13, "EXTE0002"), "Abel Ann")},
       {3, 0},
       both,
       {"record 3: EXTE0002 leads back to a record already read", "record 2: EXTE0003 leads back to a record already read"}},
      {"a record linking to itself", {ExtensionBytes(Days(1, 13, "EXTE0002"), "Abel Ann")}, {2, 0}, both,
       {"record 2: EXTE0002 links a record to itself"}},
      {"a link past the file", {ExtensionBytes(Days(1, 13, "EXTE0099"), "Abel Ann")}, {2, 0}, both,
       {"record 2: EXTE0099 points past the end of extend.dat"}},
      // 2 is newer than both records leading to it, one of each student.
      {"two students sharing a record",
       {ExtensionBytes(Days(90, 13, "EXTE0005"), "Abel Ann"), ExtensionBytes(Days(20, 13, "EXTE0002"), "Best Bo"),
        ExtensionBytes(Days(30, 13, "EXTE0002"), "Abel Ann"), ExtensionBytes(Days(1, 14), "Abel Ann")},
       {4, 3},
       {EmptyRecordsOutOfOrder},
       {"record 2: more than one record links to it; left as it is"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (PassFn pass : c.passes) {
      found = {};
      students.firstLinks = c.firstLinks;
      Extend(c.records);
      EXPECT_EQ(Run(pass), before);
      EXPECT_EQ(found.damaged, c.damaged);
    }
  }
}

TEST_F(ChainPasses, ARecordRepeatingTheOneBeforeItIsMarkedAndKeepsTheChain) {
  std::vector<std::string> repeat = Days(28, 13);
  repeat.resize(12);
  repeat.insert(repeat.begin() + 2, "Do1A1XZZ");  // the first two entries again, then others
  repeat.push_back("EXTE0002");
  Extend({ExtensionBytes(Days(1, 14), "Abel Ann"), ExtensionBytes(repeat, "Abel Ann"),
          ExtensionBytes(Days(28, 13, "EXTE0003"), "Abel Ann")});
  const std::vector<std::string> after = Run(MarkRepeatedRecords);
  EXPECT_EQ(after, Changed(before, 3, Body("EXTE0002////////Duplicate extension for Abel Ann     ")));
  EXPECT_EQ(found.duplicates, 1u);
  RecordImage image(t.s().core.extendFile);
  image.Write(3, after[1]);
  EXPECT_EQ(WalkHistoryChain(image, HistoryEntry::Link(4).Text(), ChainVisitor{}).records,
            (std::vector<std::uint32_t>{4, 3, 2}));
}

// extend.dat with Abel's records: the oldest (2), one whose link was lost
// (5) and a copy of it (4); Best's: the oldest (3), a record newer than the
// one leading to it (6) and the newest (7).
class ChainCheckRun : public ::testing::Test {
 protected:
  void Files(test::TestState& ts, test::DataFolder& f) {
    ts.Write("extend.dat",
             ExtendFileBytes({ExtensionBytes(Days(1, 14), "Abel Ann"), ExtensionBytes(Days(1, 14), "Best Bo"),
                              ExtensionBytes(Days(28, 14), "Abel Ann"), ExtensionBytes(Days(28, 14), "Abel Ann"),
                              ExtensionBytes(Days(90, 13, "EXTE0003"), "Best Bo"),
                              ExtensionBytes(Days(60, 13, "EXTE0006"), "Best Bo")}));
    f.Write({test::RecordBuilder().Name("Abel Ann").History(Days(50, 8, "EXTE0005")).Build(),
             test::RecordBuilder().Name("Best Bo").History(Days(80, 8, "EXTE0007")).Build(), test::Marker()});
    f.Run([&] { OpenFiles(ts.s()); });
  }
  // Each student's entries as the record layer walks them.
  static std::vector<std::string> Entries(test::TestState& ts) {
    std::vector<std::string> out;
    for (std::uint32_t k = 1; k <= ts.s().core.StudentCount; ++k) {
      const StudentRecord r(ts.s().core.studentFile.Read(k));
      std::string all = r.NameTrimmed() + ":";
      WalkHistoryChain(ts.s(), r, [&](const HistoryEntry& e, const EntryPlace&) {
        all += std::string(e.Text()) + "|";
        return true;
      });
      out.push_back(all);
    }
    return out;
  }
  static std::size_t Count(const std::string& entries) { return static_cast<std::size_t>(std::count(entries.begin(), entries.end(), '|')); }
};

TEST_F(ChainCheckRun, TheButtonsWorkReachesTheHistoriesAfterTheNextOpeningAndIsLogged) {
  test::TestState t;
  test::DataFolder f(t);
  Files(t, f);
  const std::vector<std::string> before = Entries(t);
  ReadCurrentRecord(t.s(), 2);
  const StudentRecord shown = t.s().core.CurrentRecord;
  EXPECT_EQ(f.Run([&] { CheckExtensionLinking(t.s()); }), "");
  // Only extension records change: the screen's student stays as it was.
  EXPECT_EQ(t.s().core.CurrentRecordNo, 2u);
  EXPECT_EQ(t.s().core.CurrentRecord.Bytes(), shown.Bytes());
  EXPECT_EQ(StudentRecord(t.s().core.studentFile.Read(2)).Bytes(), shown.Bytes());
  f.Run([&] { OpenFiles(t.s()); });
  const std::vector<std::string> after = Entries(t);
  // Abel's oldest record is found again; Best's newer record 6 is emptied.
  EXPECT_EQ(Count(before[0]), 8u + 14u);
  EXPECT_EQ(Count(after[0]), 8u + 14u + 14u);
  EXPECT_EQ(Count(before[1]), 8u + 13u + 13u + 14u);
  EXPECT_EQ(Count(after[1]), 8u + 13u + 14u);
  const std::vector<std::string> log = t.LinesIfAny(MasterLogPath(t.s()));
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("1 relinked, 1 copies cleared, 1 emptied, 0 duplicates marked"), std::string::npos);
  EXPECT_TRUE(f.told.empty());
}

TEST_F(ChainCheckRun, CutAtAnyPointEveryStudentsEntriesAreOldOrNewAndAFailureIsTold) {
  std::vector<std::string> before, after;
  {
    test::TestState t;
    test::DataFolder f(t);
    Files(t, f);
    before = Entries(t);
    f.Run([&] { CheckExtensionLinking(t.s()); });
    f.Run([&] { OpenFiles(t.s()); });
    after = Entries(t);
  }
  ASSERT_NE(before, after);
  for (test::Cut cut : {test::Cut::Fails, test::Cut::Ends}) {
    for (std::uint64_t n = 1;; ++n) {
      SCOPED_TRACE(test::CutText(cut, n));
      test::TestState t;
      test::DataFolder f(t);
      Files(t, f);
      const bool reached = test::CutAt(cut, n, [&] { CheckExtensionLinking(t.s()); });
      t.s().core.studentFile.Close();
      t.s().core.extendFile.Close();
      f.Run([&] { OpenFiles(t.s()); });
      const std::vector<std::string> now = Entries(t);
      EXPECT_TRUE(now == before || now == after) << testing::PrintToString(now);
      // A check that failed to write says so.
      if (reached && cut == test::Cut::Fails && now == before) {
        EXPECT_EQ(f.told.size(), 1u);
      }
      if (!reached) break;
      ASSERT_LT(n, 200u);
    }
  }
}

}  // namespace
}  // namespace kvt
