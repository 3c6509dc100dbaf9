// A records.redo left by a change of several records cut short, found by
// the real start in each state the cut can leave: the opening finishes it
// with both files open, every record ending as its new bytes, and a start
// cut short while finishing it leaves the next start to finish it.

#include <gtest/gtest.h>

#include "core/records/OpenFiles.h"
#include "core/records/RecordsTogether.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/HistoryTexts.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

using test::RecordBuilder;

// Two students whose histories carry on in extension records 2 and 3.
struct Side {
  std::string student1, student2, extension2, extension3;
};

Side Layout(int firstDay) {
  const std::vector<std::string> a = test::NumberedEntries(5, firstDay);
  const std::vector<std::string> b = test::NumberedEntries(4, firstDay + 1);
  const auto slots = [](const std::vector<std::string>& e, std::size_t from) {
    std::string out;
    for (std::size_t k = from; k < e.size(); ++k) out += HistoryEntry(e[k]).Text();
    return out;
  };
  return {RecordBuilder().Name("Abel Ann").StudentID("1").ChangeMark('W').History({a[0], a[1], a[2], "EXTE0002"}).Build().Bytes(),
          RecordBuilder().Name("Best Bo").StudentID("2").ChangeMark('W').History({b[0], b[1], "EXTE0003"}).Build().Bytes(),
          ExtensionRecord::Make(slots(a, 3), "Abel Ann").Bytes(), ExtensionRecord::Make(slots(b, 2), "Best Bo").Bytes()};
}

struct Change {
  bool extension;
  std::uint32_t recordNo;
  std::string Side::*bytes;
};

// The journal's own format: a head line, each record's number, old and new
// bytes, and the end line.
std::string Journal(const std::vector<Change>& changes, const Side& old, const Side& now) {
  std::string out = "KVT records journal\r\n";
  for (const Change& c : changes)
    out += std::string(c.extension ? "E " : "M ") + std::to_string(c.recordNo) + "\r\n" + old.*c.bytes + now.*c.bytes + "\r\n";
  return out + "end\r\n";
}

enum class OnDisk { AllOld, AllNew, Mixed };

struct JournalCase {
  const char* what;
  std::vector<Change> changes;
  OnDisk disk;
};

std::vector<JournalCase> Cases() {
  const std::vector<Change> onlyE{{true, 2, &Side::extension2}, {true, 3, &Side::extension3}};
  const std::vector<Change> onlyM{{false, 1, &Side::student1}, {false, 2, &Side::student2}};
  const std::vector<Change> both{{false, 1, &Side::student1}, {true, 2, &Side::extension2}};
  std::vector<JournalCase> out;
  for (const auto& [what, changes] : {std::pair{"E entries", onlyE}, {"M entries", onlyM}, {"M and E entries", both}}) {
    out.push_back({what, changes, OnDisk::AllOld});
    out.push_back({what, changes, OnDisk::AllNew});
    out.push_back({what, changes, OnDisk::Mixed});
  }
  return out;
}

// The folder as the cut left it: the first change written, the rest not
// (mixed), none or all.
void LayOut(test::TestState& t, const JournalCase& c) {
  const Side old = Layout(10), now = Layout(40);
  Side disk = old;
  for (std::size_t k = 0; k < c.changes.size(); ++k) {
    if (c.disk == OnDisk::AllNew || (c.disk == OnDisk::Mixed && k == 0)) disk.*c.changes[k].bytes = now.*c.changes[k].bytes;
  }
  test::DataFolder(t).Write({StudentRecord(disk.student1), StudentRecord(disk.student2), test::Marker()});
  t.Write("extend.dat", ExtensionHeaderBytes(3) + disk.extension2 + disk.extension3);
  t.Write(kRecordsJournal, Journal(c.changes, old, now));
}

std::string Start(test::TestState& t) {
  test::DataFolder folder(t);
  folder.answers = {ui::MsgResult::No};
  // The start-up log's lines would each be a point of their own.
  t.s().startup.StartUpLogOn = false;
  return folder.Run([&] { OpenFiles(t.s()); });
}

// Every record of the journal holds its new bytes and every other its
// old, the journal is gone, and the first student's chain reads through.
void ExpectNewSide(test::TestState& t, const JournalCase& c, const std::string& where) {
  const Side old = Layout(10), now = Layout(40);
  Side expected = old;
  for (const Change& change : c.changes) expected.*change.bytes = now.*change.bytes;
  EXPECT_FALSE(t.Exists(kRecordsJournal)) << where;
  ProgramState& s = t.s();
  ASSERT_TRUE(s.core.studentFile.IsOpen()) << where;
  ASSERT_TRUE(s.core.extendFile.IsOpen()) << where;
  EXPECT_TRUE(s.core.studentFile.Holds(1, expected.student1) && s.core.studentFile.Holds(2, expected.student2)) << where;
  EXPECT_TRUE(s.core.extendFile.Holds(2, expected.extension2) && s.core.extendFile.Holds(3, expected.extension3)) << where;
  const bool newHead = expected.student1 == now.student1, newTail = expected.extension2 == now.extension2;
  const std::vector<std::string> a10 = test::NumberedEntries(5, 10), a40 = test::NumberedEntries(5, 40);
  std::vector<std::string> history;
  for (std::size_t k = 0; k < 5; ++k) history.emplace_back(HistoryEntry(((k < 3 ? newHead : newTail) ? a40 : a10)[k]).Text());
  EXPECT_EQ(test::HistoryTexts(s, StudentRecord(s.core.studentFile.Read(1))), history) << where;
}

TEST(RecordsJournal, TheStartFinishesAJournalInEveryStateItCanBeLeftIn) {
  for (const JournalCase& c : Cases()) {
    const std::string where = std::string(c.what) + ", state " + std::to_string(static_cast<int>(c.disk));
    test::TestState t;
    LayOut(t, c);
    EXPECT_EQ(Start(t), "") << where;
    ExpectNewSide(t, c, where);
  }
}

// Killed or failing at each write, sync, rename and removal of the start
// that finishes it: the next start still ends with every record new. One
// case a test, so gtest's shards spread the sweeps.
struct CutCase {
  std::size_t journal;
  bool kill;
};

class RecordsJournalCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(RecordsJournalCut, AStartCutShortWhileFinishingItLeavesItToTheNext) {
  const JournalCase c = Cases()[GetParam().journal];
  const bool kill = GetParam().kill;
  std::uint64_t n = 1;
  for (;; ++n) {
    const std::string where = std::string(c.what) + (kill ? ", killed" : ", failed") + " at point " + std::to_string(n);
    test::TestState t;
    LayOut(t, c);
    const auto run = [&] { Start(t); };
    const bool reached = kill ? test::EndsAtFaultPoint(n, run) : test::FailsAtFaultPoint(n, run);
    t.s().core.studentFile.Close();
    t.s().core.extendFile.Close();
    // Past the journal's removal the points are the opening's own,
    // which the crash-safety sweep covers.
    const bool pastTheJournal = !t.Exists(kRecordsJournal);
    EXPECT_EQ(Start(t), "") << where;
    ExpectNewSide(t, c, where);
    if (!reached || pastTheJournal || ::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(n, 2u) << c.what;
}

// Every journal left with something to write (all new leaves but the
// removal), killed and failed.
std::vector<CutCase> CutCases() {
  std::vector<CutCase> out;
  const std::vector<JournalCase> cases = Cases();
  for (std::size_t k = 0; k < cases.size(); ++k) {
    if (cases[k].disk == OnDisk::AllNew) continue;
    for (bool kill : {true, false}) out.push_back({k, kill});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(EachJournal, RecordsJournalCut, ::testing::ValuesIn(CutCases()),
                         [](const ::testing::TestParamInfo<CutCase>& paramInfo) {
                           return "Journal" + std::to_string(paramInfo.param.journal) +
                                  (paramInfo.param.kill ? "Killed" : "Failed");
                         });

}  // namespace
}  // namespace kvt
