// Shared batches on one station: the split in front of a full line and its
// "+" names, the checks a loaded line gets, a load cut short at every fault
// point, "Over Ride"; the earlier batches' labels and order; the undo of
// cleared slips.

#include "entry/batch/SharedBatches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "entry/batch/CompleteBatch.h"
#include "entry/batch/EarlierBatches.h"
#include "entry/batch/UndoClearSlips.h"
#include "entry/lines/NextLine.h"
#include "tests/entry/PostingFixture.h"
#include "tests/support/FaultRun.h"
#include "platform/fs/FolderListings.h"
#include "platform/fs/StaleLooks.h"

namespace kvt::test {
namespace {

constexpr const char* kAlt = "c:\\share\\Alt\\";

std::string FullLine(int n) { return "09-1" + std::to_string(n % 6) + "\t[1001] Ann Able\tsmit\tA\tTalking"; }
std::string MoreLine() { return "\t\t\tB\tLate"; }
std::vector<std::string> FullLines(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(FullLine(i));
  return out;
}

class SharedBatchesTest : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    core().sharing.SetSharedFolder("c:\\share\\");
    core().sharing.MachineID = "FRONT";
    core().site.InfractionNames = {"Absent", "Talking", "Late", "Rude", "Fight", "Phone", "Weapon", "Office"};
    s().fs.MkDir("c:\\share");
    s().fs.MkDir("c:\\share\\Alt");
  }
  void Offer(const std::string& name, const std::vector<std::string>& lines) {
    WriteLines(s().fs, kAlt + name, lines);
  }
  std::vector<std::string> Listed(const std::string& pattern = "*.*") { return s().fs.List(kAlt + pattern); }
  std::vector<std::string> LinesOf(const std::string& name) { return t.Lines(kAlt + name); }
};

TEST_F(SharedBatchesTest, ABatchSplitsOnlyInFrontOfAFullLine) {
  std::vector<std::string> cutInSlip = FullLines(70);
  cutInSlip[60] = MoreLine();  // the 60th slip has a further code
  cutInSlip[61] = MoreLine();
  struct Row {
    const char* what;
    std::vector<std::string> lines;
    int counter;
    std::size_t head;
  } rows[] = {
      {"69 lines fit an empty grid", FullLines(69), 1, 69},
      {"70 lines load 60", FullLines(70), 1, 60},
      {"a cut inside a slip moves to its full line", cutInSlip, 1, 59},
      {"a batch that fits beside typed slips", FullLines(5), 65, 5},
      {"60 slips typed leave room for one line", FullLines(20), 60, 1},
      {"65 slips typed leave no room", FullLines(10), 66, 0},
  };
  for (const Row& r : rows) EXPECT_EQ(SharedBatchHeadLines(r.lines, r.counter), r.head) << r.what;
}

TEST_F(SharedBatchesTest, TheRemainderOfASplitTakesTheFirstFreePlusName) {
  Offer("bob.put", FullLines(70));
  const LoadedBatch first = LoadSharedBatch(s(), "bob", 1);
  ASSERT_TRUE(first.claimed);
  EXPECT_EQ(first.rows.size(), 60u);
  EXPECT_EQ(first.rows[0].student, "[1001] Ann Able");
  EXPECT_EQ(first.remainderName, "bob+.put");
  const std::vector<std::string> seventy = FullLines(70);
  EXPECT_EQ(LinesOf("bob+.put"), std::vector<std::string>(seventy.begin() + 60, seventy.end()));
  EXPECT_EQ(LinesOf(first.claimedName).size(), 60u);

  Offer("bob.put", FullLines(75));
  const LoadedBatch second = LoadSharedBatch(s(), "bob", 1);
  EXPECT_EQ(second.remainderName, "bob++.put");
  EXPECT_NE(second.claimedName, first.claimedName);
  EXPECT_EQ(LinesOf("bob++.put").size(), 15u);

  // A grid of 65 slips takes nothing: every line waits in the "+" file.
  const LoadedBatch none = LoadSharedBatch(s(), "bob+", 66);
  EXPECT_TRUE(none.claimed);
  EXPECT_TRUE(none.rows.empty());
  EXPECT_EQ(none.remainderName, "bob+++.put");
  EXPECT_EQ(LinesOf("bob+++.put").size(), 10u);
  EXPECT_TRUE(LinesOf(none.claimedName).empty());
}

TEST_F(SharedBatchesTest, ALoadedLineGetsTheChecksOfATypedLine) {
  const EntryCodes mode = ModeCodes(s());
  struct Row {
    const char* line;
    bool loads;
  } rows[] = {
      {"09-15\t[1001] Ann Able\tsmit\tA\tTalking", true},
      {"09-15\tBob Baker\tab  \ta\tanything", true},  // code upper-cased, text from the mode
      {"09-15\tBob Baker\tsmit\tA\tTalking\t10:15 AM\tGym", true},
      {"\t\t\tB\tLate", true},
      {"13-45\tBob Baker\tsmit\tA\tTalking", false},       // no date
      {"\tBob Baker\tsmit\tA\tTalking", false},            // a full line without a date
      {"09-15\tBob Baker\t..\\x\tA\tTalking", false},      // a staff code that is a path
      {"09-15\tBob Baker\t\tA\tTalking", false},           // no staff code
      {"09-15\tBob Baker\tsmit\tZ\tForged", false},        // not one of the mode's codes
      {"09-15\tBob Baker\tsmit\tAB\tTalking", false},      // two codes in one field
      {"09-15\tBob Baker\tsmit\tA\tTalking\textra", false},  // six fields
      {"09-15\tBob Baker\tsmit\tA", false},                // four fields
      {"\t\tsmit\tB\tLate", false},                        // a continuation line with a staff code
      {"09-15\tBob\x01 Baker\tsmit\tA\tTalking", false},   // a control byte
  };
  for (const Row& r : rows) EXPECT_EQ(CheckedBatchLine(s(), mode, r.line).has_value(), r.loads) << r.line;
  const std::optional<EntryRow> row = CheckedBatchLine(s(), mode, "09-15\tBob Baker\tab  \ta\tanything");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->code, "A");
  EXPECT_EQ(row->description, "Talking");
}

TEST_F(SharedBatchesTest, AForgedSlipIsLeftOutWithItsContinuationAndKept) {
  const std::vector<std::string> lines = {FullLine(1), "09-15\tBob Baker\tsmit\tZ\tForged", MoreLine(), FullLine(2),
                                          MoreLine()};
  Offer("amy.put", lines);
  const LoadedBatch b = LoadSharedBatch(s(), "amy", 1);
  ASSERT_EQ(b.rows.size(), 3u);
  EXPECT_EQ(b.rows[0].date, "09-11");
  EXPECT_EQ(b.rows[1].date, "09-12");
  EXPECT_EQ(b.rows[2].code, "B");
  EXPECT_EQ(b.refused, (std::vector<std::string>{lines[1], lines[2]}));
  EXPECT_EQ(t.Lines(kRefusedEntriesFile), b.refused);
}

TEST_F(SharedBatchesTest, ABatchAnotherStationTookIsNotLoaded) {
  const LoadedBatch b = LoadSharedBatch(s(), "amy", 1);
  EXPECT_FALSE(b.claimed);
  EXPECT_TRUE(Listed().empty());
}

// A name planted with a folder separator is no user's batch: nothing is
// loaded or renamed through it.
TEST_F(SharedBatchesTest, APlantedNameWithAFolderInItIsLeftAlone) {
  s().fs.MkDir(std::string(kAlt) + "sub");
  Offer("sub\\x.put", {FullLine(1)});
  EXPECT_FALSE(LoadSharedBatch(s(), "sub\\x", 1).claimed);
  // A file whose own name holds a backslash, as another system may leave.
  std::ofstream(t.root() / "share" / "Alt" / "sub\\y.wrk") << "x\r\n";
  ASSERT_EQ(Listed("*.wrk"), std::vector<std::string>{"sub\\y.wrk"});
  EXPECT_FALSE(OverRideWorkingBatch(s()));
  EXPECT_TRUE(t.Exists(std::string(kAlt) + "sub\\x.put"));
}

// A load ended at every write, sync, rename and removal, as a kill would
// end it; the station's next opening settles what it left: every line of
// the batch is offered again exactly once, nothing of the load stays, and
// the refused line is kept whole or not yet.
TEST_F(SharedBatchesTest, ALoadEndedAtAnyPointLeavesEveryLineOfferedOnce) {
  std::vector<std::string> lines = FullLines(72);
  lines[60] = MoreLine();
  lines[5] = "09-15\tBob Baker\tsmit\tZ\tForged";
  bool reached = true;
  std::uint64_t points = 0;
  for (std::uint64_t n = 1; reached; ++n) {
    for (const std::string& name : Listed()) s().fs.Kill(kAlt + name);
    if (t.Exists(kRefusedEntriesFile)) s().fs.Kill(kRefusedEntriesFile);
    Offer("bob.put", lines);
    reached = EndsAtFaultPoint(n, [&] { LoadSharedBatch(s(), "bob", 1); });
    points += reached ? 1 : 0;
    SettleOwnClaims(s());
    std::multiset<std::string> offered;
    for (const std::string& name : Listed()) {
      if (name.ends_with(".tmp")) continue;  // a work file never put in place
      EXPECT_TRUE(name.ends_with(".put")) << "point " << n << ": " << name;
      for (const std::string& line : LinesOf(name)) offered.insert(line);
    }
    EXPECT_EQ(offered, std::multiset<std::string>(lines.begin(), lines.end())) << "point " << n;
    if (t.Exists(kRefusedEntriesFile)) {
      EXPECT_EQ(t.Lines(kRefusedEntriesFile), std::vector<std::string>{lines[5]});
    }
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GE(points, 4u) << "the split wrote almost nothing";
}

// Names another station has just made that this station's looks do not
// see yet (a network client's cached listing): each hand-over to a shared
// name is refused by the rename, never overwrites, and goes on to the
// next free name.
TEST_F(SharedBatchesTest, ANameAnotherStationMadeUnseenHereIsPassedOverNeverReplaced) {
  core().sharing.NetUserID = "amy";
  struct Row {
    const char* what;
    std::vector<std::string> unseen;  // made by another station
    std::function<void()> handOver;
    const char* landsIn;
  } rows[] = {
      {"a claim offered back", {"amy.put", "amy+.put"},
       [&] { Offer("amy.FRONT.1.del", {FullLine(1)}); ReturnClaimedBatches(s(), {"amy.FRONT.1.del"}); }, "amy++.put"},
      {"a split's remainder", {"amy+.put"},
       [&] {
         Offer("amy.put", FullLines(70));
         EXPECT_EQ(LoadSharedBatch(s(), "amy", 1).remainderName, "amy++.put");
       },
       "amy++.put"},
      {"an export set aside", {"amy.put", "+amy.put"},
       [&] { EXPECT_EQ(ExportBatchLines(s(), {FullLine(1)}).end, entry::ExportEnd::Offered); }, "++amy.put"},
  };
  for (const Row& row : rows) {
    for (const std::string& name : Listed()) s().fs.Kill(kAlt + name);
    for (const std::string& name : row.unseen) {
      Offer(name, {"another station's " + name});
      stale_looks::NotYetSeen(s().fs.Resolve(kAlt + name));
    }
    EXPECT_NO_THROW(row.handOver()) << row.what;
    stale_looks::Clear();
    for (const std::string& name : row.unseen)
      EXPECT_EQ(LinesOf(name), std::vector<std::string>{"another station's " + name}) << row.what;
    EXPECT_TRUE(t.Exists(kAlt + std::string(row.landsIn))) << row.what;
  }
}

// A hand-over to a shared name on a share that cannot rename without
// replacing links the file there and then removes the old name; cut
// between the two, one file is under both. The next export or opening
// offers its lines once, also when the Publisher has claimed the shared
// name meanwhile, and none once it has posted them; a file that only holds
// the same lines is no second name.
TEST_F(SharedBatchesTest, ABatchLeftUnderTwoNamesIsOfferedOnce) {
  core().sharing.NetUserID = "amy";
  struct Row {
    const char* what;
    const char* left;    // this station's name the cut left
    const char* shared;  // the other name of the same file
    bool sameFile;
    std::function<void()> next;
    bool postedSince = false;  // the Publisher posted and removed the shared name first
  } rows[] = {
      {"an export's hand-over", "amy.FRONT.wrk", "amy.put", true,
       [&] { ExportBatchLines(s(), {FullLine(5)}); }},
      {"an export's hand-over, the Publisher's claim made since", "amy.FRONT.wrk", "amy.PUB.1.del", true,
       [&] { ExportBatchLines(s(), {FullLine(5)}); }},
      {"an export's set-aside", "amy.FRONT.wrk", "++amy.put", true, [&] { ExportBatchLines(s(), {FullLine(5)}); }},
      {"a claim offered again", "amy.FRONT.1.del", "amy.put", true, [&] { SettleOwnClaims(s()); }},
      {"a split's remainder", "amy.FRONT.1.60.spt", "amy+.put", true, [&] { SettleOwnClaims(s()); }},
      {"an export's work file beside a copy of its lines", "amy.FRONT.wrk", "amy.put", false,
       [&] { ExportBatchLines(s(), {FullLine(5)}); }},
      {"an export's hand-over, the claim posted since", "amy.FRONT.wrk", "amy.FRONT.1.del", true,
       [&] { ExportBatchLines(s(), {FullLine(5)}); }, true},
  };
  const std::vector<std::string> batch = {FullLine(1), MoreLine(), FullLine(2)};
  for (const Row& row : rows) {
    for (const std::string& name : Listed()) s().fs.Kill(kAlt + name);
    Offer(row.left, batch);
    const std::filesystem::path left = s().fs.Resolve(std::string(kAlt) + row.left);
    const std::filesystem::path shared = s().fs.Resolve(std::string(kAlt) + row.shared);
    std::multiset<std::string> expected(batch.begin(), batch.end());
    if (row.sameFile) {
      std::filesystem::create_hard_link(left, shared);
    } else {
      std::filesystem::copy_file(left, shared);
      std::filesystem::last_write_time(shared, std::filesystem::last_write_time(left) - std::chrono::hours(1));
      expected.insert(batch.begin(), batch.end());
    }
    if (std::string(row.left).ends_with(".wrk")) expected.insert(FullLine(5));
    if (row.postedSince) {
      RemoveClaimedBatches(s(), {row.shared});
      for (const std::string& line : batch) expected.erase(expected.find(line));
    }
    ForgetFolderListings();
    EXPECT_NO_THROW(row.next()) << row.what;
    std::multiset<std::string> offered;
    for (const std::string& name : Listed()) {
      if (name.ends_with(".tmp")) continue;
      for (const std::string& line : LinesOf(name)) offered.insert(line);
    }
    EXPECT_EQ(offered, expected) << row.what;
  }
}

// The Publisher offering a claim again (whole, or without its posted
// slips by way of a remainder) is cut after its link: the claim's file is
// also the user's .put. The user's Editor exports before the Publisher
// settles, and rewrites that .put with its new lines; the Publisher's
// opening then must not offer the old lines a second time. A claim that
// only holds the same lines is another batch and stays.
TEST_F(SharedBatchesTest, AClaimCutWhileOfferedAgainIsNotOfferedTwiceOnceItsEditorExports) {
  core().sharing.NetUserID = "amy";
  const struct {
    const char* what;
    const char* claim;
    bool sameFile;
  } rows[] = {
      {"a whole claim", "amy.PUB.1.del", true},
      {"a claim's unposted remainder", "amy.PUB.1.0.spt", true},
      {"a claim holding a copy of the lines", "amy.PUB.1.del", false},
  };
  const std::vector<std::string> batch = {FullLine(1), MoreLine(), FullLine(2)};
  for (const auto& row : rows) {
    for (const std::string& name : Listed()) s().fs.Kill(kAlt + name);
    core().sharing.MachineID = "FRONT";
    Offer(row.claim, batch);
    const std::filesystem::path claim = s().fs.Resolve(std::string(kAlt) + row.claim);
    const std::filesystem::path put = s().fs.Resolve(std::string(kAlt) + "amy.put");
    std::multiset<std::string> expected(batch.begin(), batch.end());
    expected.insert(FullLine(5));
    if (row.sameFile) {
      std::filesystem::create_hard_link(claim, put);
    } else {
      std::filesystem::copy_file(claim, put);
      std::filesystem::last_write_time(put, std::filesystem::last_write_time(claim) - std::chrono::hours(1));
      expected.insert(batch.begin(), batch.end());
    }
    ForgetFolderListings();
    EXPECT_EQ(ExportBatchLines(s(), {FullLine(5)}).end, entry::ExportEnd::Offered) << row.what;
    core().sharing.MachineID = "PUB";
    ForgetFolderListings();
    EXPECT_NO_THROW(SettleOwnClaims(s())) << row.what;
    std::multiset<std::string> offered;
    for (const std::string& name : Listed()) {
      if (name.ends_with(".tmp")) continue;
      for (const std::string& line : LinesOf(name)) offered.insert(line);
    }
    EXPECT_EQ(offered, expected) << row.what;
  }
}

TEST_F(SharedBatchesTest, TheOpeningLeavesAnotherStationsClaimsAlone) {
  Offer("amy.BACK.1.del", {FullLine(1)});
  Offer("bob.BACK.1.60.spt", {FullLine(2)});
  Offer("cat.FRONT.1.del", {FullLine(3)});
  Offer("cat.put", {FullLine(4)});
  SettleOwnClaims(s());
  EXPECT_EQ(Listed(), (std::vector<std::string>{"amy.BACK.1.del", "bob.BACK.1.60.spt", "cat+.put", "cat.put"}));
  EXPECT_EQ(LinesOf("cat+.put"), std::vector<std::string>{FullLine(3)});
}

TEST_F(SharedBatchesTest, OverRideOffersTheFirstWorkingBatch) {
  EXPECT_FALSE(OverRideWorkingBatch(s()));
  Offer("cal.wrk", {FullLine(1)});
  Offer("amy.wrk", {FullLine(2)});
  EXPECT_TRUE(OverRideWorkingBatch(s()));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"amy.put", "cal.wrk"}));
  EXPECT_EQ(LinesOf("amy.put"), std::vector<std::string>{FullLine(2)});
}

TEST_F(SharedBatchesTest, EarlierBatchesAreLabelledAndListedNewestFirstByTheirNames) {
  s().fs.MkDir(kEnteredFolder);
  const std::string today = Ago(0), yesterday = Ago(1);
  for (const std::string& name : {yesterday + "1435.txt", today + "1020.txt", today + "1435.txt",
                                  today + "1020-2.txt", today + "0005.txt", today + "1200.txt", std::string("notes.txt")})
    WriteLines(s().fs, std::string(kEnteredFolder) + "\\" + name, {name});
  std::vector<std::string> labels, files;
  for (const EarlierBatch& b : ListEarlierBatches(s())) {
    labels.push_back(b.label);
    files.push_back(b.file.substr(b.file.find('\\') + 1));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"09-15 02:35 PM", "09-15 12:00 PM", "09-15 10:20 AM", "09-15 10:20 AM",
                                              "09-15 00:05 AM", "09-14 02:35 PM"}));
  EXPECT_EQ(files, (std::vector<std::string>{today + "1435.txt", today + "1200.txt", today + "1020-2.txt",
                                             today + "1020.txt", today + "0005.txt", yesterday + "1435.txt"}));
}

TEST(EarlierBatchLabels, ADayFirstSystemShowsTheDayFirstAndSortsByTheCode) {
  TestState dayFirst(StateOptions{DateOrder::DayFirst});
  ProgramState& s = dayFirst.s();
  TODAY(s);
  s.fs.MkDir(kEnteredFolder);
  // 30 September and 1 October: as text "01-10" would sort below "30-09".
  for (const std::string& name : {DayCodeOf(kToday + 15) + "0900.txt", DayCodeOf(kToday + 16) + "0800.txt"})
    WriteLines(s.fs, std::string(kEnteredFolder) + "\\" + name, {"x"});
  const std::vector<EarlierBatch> listed = ListEarlierBatches(s);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].label, "01-10 08:00 AM");
  EXPECT_EQ(listed[1].label, "30-09 09:00 AM");
}

class UndoClearSlipsTest : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    // Ann: two infractions on the day, one the day after; Bob: a minor
    // only; Cat: an infraction a day earlier; Dan: the day's infraction
    // carried on into extend.dat.
    Students({{Inf('A', 4), Inf('B', 5), Inf('C', 5)},
              {Minor('T', 5)},
              {Inf('A', 6)},
              {"EXTE0002"}});
    // Each at the first stage with its slip printed and cleared.
    for (std::uint32_t n = 1; n <= 4; ++n) {
      StudentRecord r = Record(n);
      r.SetConsequenceByte(2);
      core().studentFile.Write(n, r.Bytes());
    }
  }
  std::vector<std::string> Bytes() {
    std::vector<std::string> out;
    for (std::uint32_t n = 1; n <= 4; ++n) out.push_back(Record(n).Bytes());
    return out;
  }
};

TEST_F(UndoClearSlipsTest, EachStudentWithAnInfractionOfTheDayIsReactivatedOnce) {
  const std::vector<std::string> before = Bytes();
  EXPECT_EQ(ReactivateClearedSlips(s(), Ago(5)), 1);
  const std::vector<std::string> after = Bytes();
  EXPECT_NE(after[0], before[0]);
  EXPECT_EQ(Record(1).ConsequenceByte(), 3) << "the first stage's slip is owed again";
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << "student " << i + 1;
  EXPECT_EQ(core().CurrentRecordNo, 0u);
}

TEST_F(UndoClearSlipsTest, TheButtonAsksThenTellsHowManyAndRefusesADayOutsideTheWindow) {
  const std::vector<std::string> before = Bytes();
  host.AnswerMessage(ui::MsgResult::OK, "08-26 was  20 days ago and is no longer in the rollover window.");
  EXPECT_EQ(UndoClearSlips(s(), "08-26"), UndoClearEnd::OutsideWindow);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(UndoClearSlips(s(), "13-45"), UndoClearEnd::NoDate);
  host.AnswerMessage(ui::MsgResult::Cancel, "Would you like to reactivate slips that were entered on 09-10");
  EXPECT_EQ(UndoClearSlips(s(), "09-10"), UndoClearEnd::Cancelled);
  EXPECT_EQ(Bytes(), before);
  host.AnswerMessage(ui::MsgResult::OK, "Would you like to reactivate slips that were entered on 09-10");
  host.AnswerMessage(ui::MsgResult::OK, " 1 students reactivated");
  EXPECT_EQ(UndoClearSlips(s(), "09-10"), UndoClearEnd::Reactivated);
  EXPECT_NE(Bytes()[0], before[0]);
}

// Each student's record is written whole on its own: cut anywhere, every
// record is as it was or reactivated, none torn.
TEST_F(UndoClearSlipsTest, CutAnywhereEachRecordIsOldOrReactivated) {
  const std::vector<std::string> before = Bytes();
  ReactivateClearedSlips(s(), Ago(5));
  const std::vector<std::string> after = Bytes();
  const auto restore = [&] {
    for (std::uint32_t n = 1; n <= 4; ++n) core().studentFile.Write(n, before[n - 1]);
  };
  for (bool kill : {true, false}) {
    std::uint64_t n = 1;
    for (;; ++n) {
      restore();
      const auto run = [&] { ReactivateClearedSlips(s(), Ago(5)); };
      const bool reached = kill ? EndsAtFaultPoint(n, run) : FailsAtFaultPoint(n, run);
      const std::vector<std::string> found = Bytes();
      for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(found[i] == before[i] || found[i] == after[i]) << "student " << i + 1 << " at point " << n;
      if (!reached) break;
    }
    EXPECT_GT(n, 1u) << "the reactivation writes the changed record";
  }
}

}  // namespace
}  // namespace kvt::test
