// "Done" cut short at each write, sync, rename and removal, killed or
// failing, then the real start (OpenFiles) and, for a Publisher, the entry
// window's next opening and a second "Done": every entry on file before is
// there once, and each slip's entries once or not at all, never twice.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "core/records/OpenFiles.h"
#include "core/records/RecordsTogether.h"
#include "entry/batch/BatchKeys.h"
#include "entry/batch/CompleteBatch.h"
#include "entry/ConnectEntry.h"
#include "entry/batch/SharedBatches.h"
#include "entry/windows/frmInfractions.h"
#include "entry/posting/ClaimMarks.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/entry/PostingFixture.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/StaleLooks.h"
#include "platform/fs/TextFile.h"
#include "tests/support/FaultRun.h"
#include "tests/support/PowerCut.h"

namespace kvt::test {
namespace {

// An entry as the slip made it: kind, staff, code and day (the step marks
// are the ladder's, which a later post may change).
std::string Made(const std::string& entry) { return entry.substr(0, 4) + entry.substr(6, 2); }

using Census = std::map<std::uint32_t, std::multiset<std::string>>;

class PostingCrashTest : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    t.Write("teacher.dat", "absmit\r\nzzzzzz\r\n");
    site = core().site;
  }

  // Baker Bob's history fills his record and carries on in extend.dat, so a
  // slip dated before his newest entries moves entries between records.
  void School() {
    core().extendFile.Write(1, ExtensionHeaderBytes(1));
    Students({{Inf('A', 2)}, NumberedEntries(30, 1), {}, {}});
  }

  // Two slips, one back-dated into Bob's long history, one of two codes.
  EntryRows Slips() {
    EntryRow bob{"08-10", "[1002] Baker Bob", "smit", "B", "text B", "", "", ""};
    EntryRow cat{"09-14", "[1003] Cole Cat", "smit", "C", "text C", "", "", ""};
    EntryRow more{"", "", "", "D", "text D", "", "", ""};
    return {bob, cat, more, EntryRow{}};
  }

  // Every line of every file in the shared folder, whatever its name.
  std::multiset<std::string> LinesOnTheShare() {
    std::multiset<std::string> all;
    for (const std::string& name : s().fs.List("c:\\share\\Alt\\*.*"))
      for (const std::string& line : t.Lines("c:\\share\\Alt\\" + name)) all.insert(line);
    return all;
  }

  Census Take() {
    Census census;
    for (std::uint32_t k = 1; k <= 4; ++k) {
      for (const std::string& e : Whole(k)) census[k].insert(Made(e));
    }
    return census;
  }

  // The start after the cut, as the program makes it.
  void Restart() {
    core().studentFile.Close();
    core().extendFile.Close();
    // It answers every box from here on, so it lives as long as the test.
    if (!folder) folder = std::make_unique<DataFolder>(t);
    folder->answers = {ui::MsgResult::No};
    s().startup.StartUpLogOn = false;
    EXPECT_EQ(folder->Run([&] { OpenFiles(s()); }), "");
    core().site = site;
    core().StaffTable = {{"ab", "smit"}, {"o1", "offi"}, {"zz", "zzzz"}};
  }

  // Every entry of before once; of the slips' entries (after less before)
  // each slip's all once or none.
  void ExpectOnceOrNone(const Census& found, const Census& before, const Census& after, const std::string& where) {
    for (std::uint32_t k = 1; k <= 4; ++k) {
      std::multiset<std::string> added = after.count(k) ? after.at(k) : std::multiset<std::string>{};
      const std::multiset<std::string> old = before.count(k) ? before.at(k) : std::multiset<std::string>{};
      for (const std::string& e : old) added.erase(added.find(e));
      std::multiset<std::string> rest = found.count(k) ? found.at(k) : std::multiset<std::string>{};
      for (const std::string& e : old) {
        const auto at = rest.find(e);
        if (at == rest.end()) {
          ADD_FAILURE() << where << ": student " << k << " lost " << e;
          return;
        }
        rest.erase(at);
      }
      EXPECT_TRUE(rest.empty() || rest == added) << where << ": student " << k << " holds " << rest.size()
                                                 << " new entries of " << added.size();
    }
  }

  SiteTables site;
  std::unique_ptr<DataFolder> folder;
};

TEST_F(PostingCrashTest, DoneWithABackDatedSlipCutAtAnyPointLosesAndDoublesNothing) {
  School();
  const Census before = Take();
  CompleteBatch(s(), Slips(), "09-15", false, {});
  const Census after = Take();
  ASSERT_NE(after, before);
  for (bool kill : {true, false}) {
    std::uint64_t n = 1;
    for (;; ++n) {
      const std::string where = std::string(kill ? "killed" : "failed") + " at point " + std::to_string(n);
      School();
      for (const std::string& name : s().fs.List("Entered Infractions\\*.*")) s().fs.Kill("Entered Infractions\\" + name);
      DoneResult result;
      const auto run = [&] { result = CompleteBatch(s(), Slips(), "09-15", false, {}); };
      const bool reached = kill ? EndsAtFaultPoint(n, run) : FailsAtFaultPoint(n, run);
      if (!kill && result.end == DoneEnd::WriteFailed) {
        // The user hears which file failed, and the change in flight waits
        // for the next start.
        const std::string told = PostingStoppedText(s(), result);
        EXPECT_NE(told.find("Error 71"), std::string::npos) << where << ": " << told;
        EXPECT_NE(told.find("c:\\kvt\\kvt21\\"), std::string::npos) << where << ": " << told;
      }
      Restart();
      EXPECT_FALSE(t.Exists(kRecordsJournal)) << where;
      ExpectOnceOrNone(Take(), before, after, where);
      if (!reached || ::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(n, 10u);
  }
}

// A failed write stops the batch: the slips after it are not posted, the
// journal of the change in flight is never written over, and the start
// completes it.
TEST_F(PostingCrashTest, AFailedWriteStopsTheBatchAndTheStartCompletesIt) {
  School();
  const Census before = Take();
  CompleteBatch(s(), Slips(), "09-15", false, {});
  const Census after = Take();
  std::size_t stopped = 0, leftAJournal = 0;
  for (std::uint64_t n = 1;; ++n) {
    School();
    DoneResult result;
    const bool reached = FailsAtFaultPoint(n, [&] { result = CompleteBatch(s(), Slips(), "09-15", false, {}); });
    if (!reached) break;
    if (result.end != DoneEnd::WriteFailed) continue;
    ++stopped;
    ASSERT_TRUE(result.posted.failure.has_value());
    const std::vector<int> notPosted = result.posted.NotPosted();
    // Oldest first: Bob's back-dated slip (2nd... in the grid, 1st to post).
    EXPECT_FALSE(notPosted.empty() && result.posted.lines.back().problem.empty()) << "point " << n;
    leftAJournal += t.Exists(kRecordsJournal) ? 1u : 0u;
    Restart();
    ExpectOnceOrNone(Take(), before, after, "failed at point " + std::to_string(n));
  }
  EXPECT_GT(stopped, 3u);
  EXPECT_GT(leftAJournal, 0u) << "no failure fell inside a change of several records";
}

// The power cut before each write, sync, rename and removal of "Done", and
// once after it returned: the disk keeps what was synced and some of the
// rest, then the real start. Each slip is on file all or not at all, and a batch "Done"
// reported posted is there whole.
TEST_F(PostingCrashTest, APowerCutAtAnyPointKeepsEachSlipWholeAndEveryPostedOne) {
  School();
  const Census before = Take();
  ASSERT_EQ(CompleteBatch(s(), Slips(), "09-15", false, {}).end, DoneEnd::Posted);
  const Census after = Take();
  ASSERT_NE(after, before);
  std::uint64_t n = 1;
  for (bool reached = true; reached; ++n) {
    for (const std::uint64_t seed : PowerCutSeeds(n)) {
      const std::string where = "power cut at point " + std::to_string(n) + ", seed " + std::to_string(seed);
      School();
      for (const std::string& name : s().fs.List("Entered Infractions\\*.*")) s().fs.Kill("Entered Infractions\\" + name);
      {
        PowerCut power(t.root(), seed);
        reached = PowerCutAt(power, n, [&] {
          if (CompleteBatch(s(), Slips(), "09-15", false, {}).end != DoneEnd::Posted) ::_exit(3);
        });
      }
      Restart();
      EXPECT_FALSE(t.Exists(kRecordsJournal)) << where;
      if (!reached) {
        EXPECT_EQ(Take(), after) << where << ": the power cut after \"Done\" reported the batch posted lost some of it";
      } else {
        ExpectOnceOrNone(Take(), before, after, where);
      }
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(n, 10u);
}

// The year's first "Done" and a slip whose student's history is full: its
// oldest entries are carried into extend.dat, the record then links them,
// and the batch file goes into a folder made for it. The power cut at each
// write, sync, rename and removal, a few choices at each of what the disk
// kept of the rest, and after "Done": the carried entries are never lost
// while the record links them, and once "Done" has returned the batch and
// its folder are on the disk.
TEST_F(PostingCrashTest, APowerCutAtAnyPointOfACarryIntoExtendDatLosesNoEntry) {
  const auto school = [&] {
    core().extendFile.Write(1, ExtensionHeaderBytes(1));
    Students({{Inf('A', 2)}, NumberedEntries(22, 5), {}, {}});
    for (const std::string& name : s().fs.List("Entered Infractions\\*.*")) s().fs.Kill("Entered Infractions\\" + name);
    if (s().fs.FolderExists("Entered Infractions")) s().fs.RmDir("Entered Infractions");
  };
  const EntryRows slip{{"09-14", "[1002] Baker Bob", "smit", "B", "text B", "", "", ""}, EntryRow{}};
  school();
  const Census before = Take();
  ASSERT_EQ(CompleteBatch(s(), slip, "09-15", false, {}).end, DoneEnd::Posted);
  const Census after = Take();
  ASSERT_NE(after, before);
  ASSERT_FALSE(Record(2).HistoryView().find("EXTE") == std::string_view::npos) << "no history was carried";
  std::uint64_t n = 1;
  for (bool reached = true; reached; ++n) {
    for (const std::uint64_t seed : PowerCutSeeds(n, 3)) {
      const std::string where = "power cut at point " + std::to_string(n) + ", seed " + std::to_string(seed);
      school();
      {
        PowerCut power(t.root(), seed);
        reached = PowerCutAt(power, n, [&] { CompleteBatch(s(), slip, "09-15", false, {}); });
      }
      Restart();
      ExpectOnceOrNone(Take(), before, after, where);
      if (!reached) {
        EXPECT_EQ(Take(), after) << where << ": the power cut after \"Done\" took the slip";
        EXPECT_EQ(s().fs.List("Entered Infractions\\*.*").size(), 1u) << where << ": the batch file is lost";
      }
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(n, 5u);
}

class PublisherCrashTest : public PostingCrashTest {
 protected:
  void SetUp() override {
    PostingCrashTest::SetUp();
    core().sharing.SetSharedFolder("c:\\share\\");
    core().sharing.NetUserStatus = "publish";
    s().fs.MkDir("c:\\share");
  }
  // Short histories: the claim's steps are what is swept here.
  void School() { Students({{Inf('A', 2)}, {}, {}, {}}); }
  EntryRows Slips() {
    EntryRows rows = PostingCrashTest::Slips();
    rows[0].date = "09-13";
    return rows;
  }
  // ann's Editor offered the two slips.
  void Offered() {
    for (const char* dir : {"c:\\share\\Alt\\"}) {
      if (s().fs.FolderExists(dir))
        for (const std::string& name : s().fs.List(std::string(dir) + "*.*")) s().fs.Kill(dir + name);
    }
    if (t.Exists(kClaimMarksFile)) s().fs.Kill(kClaimMarksFile);
    MakeFolderUnlessThere(s().fs, "c:\\share\\Alt");
    WriteLines(s().fs, "c:\\share\\Alt\\ann.put", BatchLines(Slips(), false));
  }
  // The school with ann's batch offered, loaded as the window holds it:
  // its rows and an empty one after.
  LoadedBatch LoadedOffer() {
    School();
    Offered();
    LoadedBatch batch = LoadSharedBatch(s(), "ann", 1);
    batch.rows.emplace_back();
    return batch;
  }
  void CutAtEveryPoint(bool kill);
  // The window's opening, then every offered batch loaded and posted.
  void LoadAndDone() {
    SettleOwnClaims(s());
    for (const std::string& user : SharedBatchUsers(s(), ".put")) {
      const LoadedBatch batch = LoadSharedBatch(s(), user, 1);
      ASSERT_TRUE(batch.claimed);
      EXPECT_TRUE(batch.refused.empty());
      EntryRows rows = batch.rows;
      rows.emplace_back();
      EXPECT_EQ(CompleteBatch(s(), rows, "09-15", false, {batch.claimedName}).end, DoneEnd::Posted);
    }
  }
};

// Cut after its first slip, after its last, after the claim's removal or
// anywhere between: the next start and opening offer only what did not
// post, and a second "Done" finishes the batch with each slip once.
void PublisherCrashTest::CutAtEveryPoint(bool kill) {
  School();
  Offered();
  const Census before = Take();
  LoadAndDone();
  const Census after = Take();
  ASSERT_NE(after, before);
  EXPECT_TRUE(s().fs.List("c:\\share\\Alt\\*.*").empty());
  std::uint64_t n = 1;
  for (;; ++n) {
    const std::string where = std::string(kill ? "killed" : "failed") + " at point " + std::to_string(n);
    const LoadedBatch batch = LoadedOffer();
    ASSERT_TRUE(batch.claimed);
    const EntryRows& rows = batch.rows;
    const auto run = [&] { CompleteBatch(s(), rows, "09-15", false, {batch.claimedName}); };
    const bool reached = kill ? EndsAtFaultPoint(n, run) : FailsAtFaultPoint(n, run);
    // The window closes after a failure, offering its batch back.
    if (!kill) ReturnClaimedBatches(s(), {batch.claimedName});
    Restart();
    LoadAndDone();
    EXPECT_EQ(Take(), after) << where << ": the batch is finished, each slip once";
    EXPECT_TRUE(s().fs.List("c:\\share\\Alt\\*.*").empty()) << where;
    EXPECT_FALSE(t.Exists(kClaimMarksFile)) << where;
    if (!reached || ::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(n, 5u);
}

TEST_F(PublisherCrashTest, ALoadedBatchKilledAtAnyPointIsFinishedAndNeverPostedTwice) { CutAtEveryPoint(true); }

// The Publisher's window, opened: ann's batch loaded and "Done", with one
// write, sync, rename or removal failing at each point. Nothing ends the
// program; a failure is told unless the batch is posted whole all the
// same, and the next start, opening and "Done" post each slip once.
TEST_F(PublisherCrashTest, AFailedWriteInTheWindowsLoadOrDoneIsToldAndFinishedOnce) {
  School();
  Offered();
  LoadAndDone();
  const Census after = Take();
  Restart();  // its answers and notices from here on
  t.AttachScreen();
  ConnectEntry(s());
  s().entry.MinorEntryMode = 0;
  const auto session = [&] {
    frmInfractions& w = s().forms->Get<frmInfractions>();
    for (int i = 0; i < w.listAltEntry.ListCount(); ++i)
      if (w.listAltEntry.List(i) == "ann") w.listAltEntry.UserDblClickItem(i);
    w.cmdDone.UserClick();
    // A window left open goes as "Cancel" would, its claims offered back.
    if (w.Loaded()) w.Unload();
  };
  const auto failureTold = [&] {
    for (const std::string& text : folder->told)
      if (text.find("Error ") != std::string::npos) return true;
    return false;
  };
  std::uint64_t n = 1;
  for (;; ++n) {
    const std::string where = "failed at point " + std::to_string(n);
    School();
    Offered();
    ShowInfractions(s());
    folder->told.clear();
    fault_points::Arm(n, fault_points::Action::Fail);
    EXPECT_NO_THROW(session()) << where;
    const bool reached = fault_points::Passed() >= n;
    fault_points::Disarm();
    const bool whole = Take() == after && s().fs.List("c:\\share\\Alt\\*.*").empty();
    EXPECT_TRUE(whole || failureTold()) << where << ": the batch is not posted whole, and nobody was told";
    Restart();
    LoadAndDone();
    EXPECT_EQ(Take(), after) << where << ": the batch is finished, each slip once";
    if (!reached || ::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(n, 10u);
}

// The power cut at each point of the loaded batch's "Done", and after it:
// the claimed batch goes from the share only once its slips are on the
// disk, so the next start and a second "Done" post each slip once.
TEST_F(PublisherCrashTest, APowerCutAtAnyPointOfALoadedBatchLosesAndDoublesNothing) {
  School();
  Offered();
  LoadAndDone();
  const Census after = Take();
  std::uint64_t n = 1;
  for (bool reached = true; reached; ++n) {
    for (const std::uint64_t seed : PowerCutSeeds(n, 1)) {
      const std::string where = "power cut at point " + std::to_string(n) + ", seed " + std::to_string(seed);
      const LoadedBatch batch = LoadedOffer();
      ASSERT_TRUE(batch.claimed);
      const EntryRows& rows = batch.rows;
      {
        PowerCut power(t.root(), seed);
        reached = PowerCutAt(power, n, [&] { CompleteBatch(s(), rows, "09-15", false, {batch.claimedName}); });
      }
      Restart();
      if (!reached) {
        EXPECT_EQ(Take(), after) << where << ": a batch reported posted was lost to the power cut";
      }
      LoadAndDone();
      EXPECT_EQ(Take(), after) << where << ": the batch is finished, each slip once";
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(n, 5u);
}

TEST_F(PublisherCrashTest, ALoadedBatchFailingAtAnyPointIsFinishedAndNeverPostedTwice) { CutAtEveryPoint(false); }

// Another station acting between a look and a rename: at each point of an
// Editor's export the Publisher claims the offered batch (or, with no
// shared folder yet, makes it). No line is lost or doubled and nothing
// ends the program.
TEST_F(PostingCrashTest, AnotherStationAtAnyPointOfAnExportTakesNothingTwice) {
  core().sharing.SetSharedFolder("c:\\share\\");
  core().sharing.NetUserStatus = "Edit";
  core().sharing.NetUserID = "amy";
  s().fs.MkDir("c:\\share");
  const std::vector<std::string> waiting{"09-13\t[1001] Able Ann\tsmit\tA\ttext A"};
  const std::vector<std::string> mine = BatchLines(Slips(), false);
  for (bool withAlt : {true, false}) {
    std::uint64_t n = 1;
    for (bool acted = true; acted; ++n) {
      const std::string where = std::string(withAlt ? "taken" : "folder made") + " at point " + std::to_string(n);
      School();
      if (s().fs.FolderExists("c:\\share\\Alt")) {
        for (const std::string& name : s().fs.List("c:\\share\\Alt\\*.*")) s().fs.Kill("c:\\share\\Alt\\" + name);
        s().fs.RmDir("c:\\share\\Alt");
      }
      if (withAlt) {
        s().fs.MkDir("c:\\share\\Alt");
        WriteLines(s().fs, "c:\\share\\Alt\\amy.put", waiting);
      }
      acted = false;
      const std::filesystem::path alt = t.root() / "share" / "Alt";
      fault_points::ArmCall(n, [&] {
        acted = true;
        std::error_code ec;
        if (!withAlt) std::filesystem::create_directory(alt, ec);
        if (std::filesystem::exists(alt / "amy.put")) std::filesystem::rename(alt / "amy.put", alt / "amy.PUB.1.del");
      });
      DoneResult result;
      EXPECT_NO_THROW(result = CompleteBatch(s(), Slips(), "09-15", false, {})) << where;
      fault_points::Disarm();
      EXPECT_EQ(result.end, DoneEnd::Posted) << where;
      const std::multiset<std::string> all = LinesOnTheShare();
      std::multiset<std::string> expected(mine.begin(), mine.end());
      if (withAlt) expected.insert(waiting.begin(), waiting.end());
      EXPECT_EQ(all, expected) << where;
      if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(n, 5u);
  }
}

// The same over a network client that caches names for a second or two:
// at each point of an Export another station acts and this station's
// looks answer stale, the batch taken still there, one just offered not
// there yet. Only the renames' own answers count: the export goes through
// and every line is on the share once.
TEST_F(PostingCrashTest, AnExportTrustsTheRenameNotAStaleLookAtAnotherStationsFile) {
  core().sharing.SetSharedFolder("c:\\share\\");
  core().sharing.NetUserStatus = "Edit";
  core().sharing.NetUserID = "amy";
  core().sharing.MachineID = "DESK";
  s().fs.MkDir("c:\\share");
  s().fs.MkDir("c:\\share\\Alt");
  const std::filesystem::path alt = t.root() / "share" / "Alt";
  const std::vector<std::string> waiting{"09-13\t[1001] Able Ann\tsmit\tA\ttext A"};
  const std::vector<std::string> sameUserElsewhere{"09-12\t[1001] Able Ann\tsmit\tE\ttext E"};
  const std::vector<std::string> mine = BatchLines(Slips(), false);
  struct Row {
    const char* what;
    bool offeredBefore;
    std::function<bool()> act;  // true when it added a batch
    std::vector<std::string> added;
  } rows[] = {
      {"the Publisher claims the offered batch, which still looks there", true,
       [&] {
         std::error_code ec;
         std::filesystem::rename(alt / "amy.put", alt / "amy.PUB.1.del", ec);
         if (!ec) stale_looks::StillSeen(alt / "amy.put");
         return false;
       },
       {}},
      {"the Publisher claims the set-aside name's batch too, which still looks there", true,
       [&] {
         for (const char* name : {"amy", "+amy"}) {
           std::error_code ec;
           std::filesystem::rename(alt / (std::string(name) + ".put"), alt / (std::string(name) + ".PUB.1.del"), ec);
           if (!ec) stale_looks::StillSeen(alt / (std::string(name) + ".put"));
         }
         return false;
       },
       {}},
      {"the same user on another machine offers a batch not yet seen here", false,
       [&] {
         if (std::filesystem::exists(alt / "amy.put")) return false;
         std::ofstream(alt / "amy.put", std::ios::binary) << sameUserElsewhere[0] << "\r\n";
         stale_looks::NotYetSeen(alt / "amy.put");
         return true;
       },
       sameUserElsewhere},
  };
  for (const Row& row : rows) {
    std::uint64_t n = 1;
    for (bool acted = true; acted; ++n) {
      const std::string where = std::string(row.what) + ", at point " + std::to_string(n);
      School();
      for (const std::string& name : s().fs.List("c:\\share\\Alt\\*.*")) s().fs.Kill("c:\\share\\Alt\\" + name);
      if (row.offeredBefore) WriteLines(s().fs, "c:\\share\\Alt\\amy.put", waiting);
      acted = false;
      bool added = false;
      fault_points::ArmCall(n, [&] {
        acted = true;
        added = row.act();
      });
      DoneResult result;
      EXPECT_NO_THROW(result = CompleteBatch(s(), Slips(), "09-15", false, {})) << where;
      fault_points::Disarm();
      stale_looks::Clear();
      EXPECT_EQ(result.end, DoneEnd::Posted) << where;
      const std::multiset<std::string> all = LinesOnTheShare();
      std::multiset<std::string> expected(mine.begin(), mine.end());
      if (row.offeredBefore) expected.insert(waiting.begin(), waiting.end());
      if (added) expected.insert(row.added.begin(), row.added.end());
      EXPECT_EQ(all, expected) << where;
      if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(n, 4u) << row.what;
  }
}

}  // namespace
}  // namespace kvt::test
