// An editing session on a history that runs on into extend.dat (two
// re-dates that move entries between the records, two deletes, then
// "Done"), ended or failed at each write, sync, rename and removal, then
// the real start: every entry is on file once, as it stood after one of
// the session's steps, and the confirmation queue is old or purged.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "core/records/OpenFiles.h"
#include "core/records/RecordsTogether.h"
#include "core/standing/SynchDates.h"
#include "platform/fs/TextFile.h"
#include "recordscreen/historyeditor/EditorRows.h"
#include "recordscreen/Video.h"
#include "recordscreen/historyeditor/HistoryEdits.h"
#include "recordscreen/historyeditor/frmEditHistory.h"
#include "recordscreen/windows/frmVideo.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/recordscreen/historyeditor/HistoryEditorFixture.h"
#include "platform/fs/FaultPoints.h"
#include "tests/support/FaultRun.h"
#include "tests/support/PowerCut.h"
#include "tests/support/SweepPart.h"

namespace kvt::test {
namespace {

using Entries = std::multiset<std::string>;

constexpr const char* kQueue = "Confirmations\\1001.txt";

bool DroppedBySort(const std::string& e) { return std::string_view("WXYZVwxyzv").find(e[0]) != std::string_view::npos; }

class HistoryEditorCrashTest : public HistoryEditorFixture {
 protected:
  // Doe John: 22 entries in his record, the last the link to extension
  // record 2, which holds the older ones.
  // fillers: students after him in the file, with short histories.
  void Prepare(std::uint32_t fillers = 0) {
    if (t.Exists(kRecordsJournal)) s().fs.Kill(kRecordsJournal);
    std::vector<std::string> newest = {Minor('T', 0), Inf('E', 1), Extra('F', 1)};
    for (int day = 2; day <= 18; ++day) newest.push_back(Minor('T', day));
    newest.push_back(Inf('B', 21));
    newest.push_back("EXTE0002");
    std::string slots;
    for (const std::string& e : Older()) slots += HistoryEntry(e).Text();
    std::vector<StudentRecord> students{RecordBuilder().History(newest).Build()};
    for (std::uint32_t k = 1; k <= fillers; ++k) {
      const std::string number = std::to_string(10000 + k);
      students.push_back(RecordBuilder().Name("Filler Fay" + number).StudentID(number).History({Inf('A', 3)}).Build());
    }
    students.push_back(Marker());
    t.Write("maindata.dat", RecordBytes(students));
    t.Write("extend.dat", ExtensionHeaderBytes(2) + ExtensionRecord::Make(slots, "Doe John").Bytes());
    if (!t.Exists("teacher.dat")) t.Write("teacher.dat", "aasmi\r\nabjon*\r\nzzzzzz\r\n");
    if (!s().fs.FolderExists("Confirmations")) s().fs.MkDir("Confirmations");
    WriteLines(s().fs, kQueue, QueueBefore());
    t.OpenDataFiles();
    s().core.StudentCount = fillers + 2;
    ReadCurrentRecord(s(), 1);
  }
  static std::vector<std::string> Older() {
    return {Extra('C', 21), Inf('A', 25), Minor('T', 26), Inf('C', 27), Extra('D', 27), Minor('L', 30)};
  }
  // Lines of a deleted and a re-dated event, which Done purges, and of one
  // left alone.
  static std::vector<std::string> QueueBefore() {
    return {Inf('E', 1) + "31|0|Lunch|09-14-21|Late|smit", Inf('A', 25) + "31|0|Lunch|09-14-21|Late|smit",
            Inf('C', 27) + "31|0|Lunch|09-14-21|Late|smit"};
  }

  int RowOf(const std::string& entry) {
    const std::vector<std::string> chain = Chain();
    for (std::size_t n = 0; n < chain.size(); ++n)
      if (chain[n] == entry) return static_cast<int>(n + 1);
    ADD_FAILURE() << entry << " is not in the history";
    return 1;
  }
  void Redate(const std::string& entry, int ago) {
    const std::vector<EditorRow> rows = EditorRowsOf(s(), s().core.CurrentRecord);
    RedateEvent(s(), rows, EventOfRow(rows, RowOf(entry)), Ago(ago));
  }

  struct Step {
    std::function<void()> run;
    bool sorts;  // writes the history in date order, deleted entries gone
  };
  // In the order the user makes them: an old event brought forward into the
  // record and today's minor sent back past the link, then two events
  // deleted, one each side of the link, and "Done".
  std::vector<Step> Session() {
    return {
        {[this] { Redate(Inf('A', 25), 3); }, true},
        {[this] { Redate(Minor('T', 0), 28); }, true},
        {[this] { ToggleEvent(s(), static_cast<std::size_t>(RowOf(Inf('E', 1))), false); }, false},
        {[this] { ToggleEvent(s(), static_cast<std::size_t>(RowOf(Inf('B', 21))), false); }, false},
        {[this] { FinishEditing(s()); }, true},
    };
  }
  void RunSession() {
    for (const Step& step : Session()) step.run();
  }

  Entries OnDisk() {
    const std::vector<std::string> chain = Chain();
    return Entries(chain.begin(), chain.end());
  }

  // Every history the session may leave: before and after each step, and
  // for a sorting step the moment between its change and its sort.
  std::vector<Entries> Reachable() {
    Prepare();
    std::vector<Entries> states{OnDisk()};
    for (const Step& step : Session()) {
      const Entries before = OnDisk();
      step.run();
      const Entries after = OnDisk();
      states.push_back(after);
      if (!step.sorts) continue;
      Entries unsorted = after;
      for (const std::string& e : before)
        if (DroppedBySort(e)) unsorted.insert(e);
      states.push_back(unsorted);
    }
    return states;
  }

  void Restart() {
    s().core.studentFile.Close();
    s().core.extendFile.Close();
    if (!folder) folder = std::make_unique<DataFolder>(t);
    folder->answers = {ui::MsgResult::No};
    s().startup.StartUpLogOn = false;
    EXPECT_EQ(folder->Run([&] { OpenFiles(s()); }), "");
  }

  std::unique_ptr<DataFolder> folder;
};

// Killed (in parts) and failed each its own test, so gtest's shards spread the sweeps.
struct SessionCut {
  bool kill;
  SweepPart part;
};

class HistoryEditorCrashCut : public HistoryEditorCrashTest, public ::testing::WithParamInterface<SessionCut> {};

TEST_P(HistoryEditorCrashCut, ASessionCutAtAnyPointLeavesEveryEntryOnceAsOneOfItsSteps) {
  const std::vector<Entries> reachable = Reachable();
  const Entries finished = OnDisk();
  const std::vector<std::string> queueAfter = t.Lines(kQueue);
  ASSERT_NE(queueAfter, QueueBefore()) << "Done purged nothing";
  ASSERT_EQ(OnDisk(), finished);
  ASSERT_NE(reachable.front(), finished);
  Restart();
  ASSERT_EQ(OnDisk(), finished) << "the start changes a finished session";
  const std::set<Entries> allowed(reachable.begin(), reachable.end());
  const bool kill = GetParam().kill;
  const SweepPart& part = GetParam().part;
  bool reachedTwentieth = false;
  for (std::uint64_t n = part.First();; n += part.Step()) {
    const std::string where = std::string(kill ? "killed" : "failed") + " at point " + std::to_string(n);
    Prepare();
    const bool reached = kill ? EndsAtFaultPoint(n, [&] { RunSession(); }) : FailsAtFaultPoint(n, [&] { RunSession(); });
    Restart();
    EXPECT_FALSE(t.Exists(kRecordsJournal)) << where;
    const Entries found = OnDisk();
    EXPECT_TRUE(allowed.contains(found)) << where << ": the history holds " << found.size() << " entries, none of the "
                                         << "session's steps leaves it so";
    const std::vector<std::string> queue = t.Lines(kQueue);
    EXPECT_TRUE(queue == QueueBefore() || queue == queueAfter) << where;
    reachedTwentieth = reachedTwentieth || (n == 20 && reached);
    if (!reached || HasFailure()) break;
  }
  if (part.Holds(20)) {
    EXPECT_TRUE(reachedTwentieth) << (kill ? "killed" : "failed") << ": 20 points at least";
  }
}

INSTANTIATE_TEST_SUITE_P(EachCut, HistoryEditorCrashCut,
                         ::testing::Values(SessionCut{true, {0, 3}}, SessionCut{true, {1, 3}}, SessionCut{true, {2, 3}},
                                           SessionCut{false, {0, 1}}),
                         [](const ::testing::TestParamInfo<SessionCut>& paramInfo) {
                           return (paramInfo.param.kill ? "Killed" : "Failed") + paramInfo.param.part.Name();
                         });

// The editor's window on a school of 300, opened from the record screen:
// an event deleted across the link, then "Done" and the record screen
// again, with one write, sync, rename or removal failing at
// each point. Nothing ends the program, the history after the restart is
// one the session passes through, and one that is not the finished
// session's was told.
TEST_F(HistoryEditorCrashTest, AFailedWriteInTheWindowsDoneIsToldAndLeavesOneOfTheSteps) {
  constexpr std::uint32_t kFillers = 299;
  folder = std::make_unique<DataFolder>(t);  // its answers and notices from here on
  folder->answers = {ui::MsgResult::No};
  const auto open = [&] {
    Screen();
    Video(s());
    Screen().Command2.Press();
  };
  const auto session = [&] {
    frmEditHistory& w = s().forms->Get<frmEditHistory>();
    w.grdVideoExtra.UserClickCell(RowOf(Inf('B', 21)), 0);
    if (w.Loaded()) w.Command1.Press();
    if (auto* screen = s().forms->Existing(frmVideo::kName)) screen->Unload();
    if (w.Loaded()) w.Unload();
  };
  Prepare(kFillers);
  const Entries old = OnDisk();
  Prepare(kFillers);
  open();
  session();
  const Entries finished = OnDisk();
  ASSERT_NE(old, finished);
  ASSERT_TRUE(folder->told.empty());
  // Between the deletion and the sort of "Done".
  Prepare(kFillers);
  ToggleEvent(s(), static_cast<std::size_t>(RowOf(Inf('B', 21))), false);
  const std::set<Entries> allowed{old, OnDisk(), finished};
  std::uint64_t n = 1;
  for (;; ++n) {
    const std::string where = "failed at point " + std::to_string(n);
    Prepare(kFillers);
    open();
    folder->told.clear();
    fault_points::Arm(n, fault_points::Action::Fail);
    EXPECT_NO_THROW(session()) << where;
    const bool reached = fault_points::Passed() >= n;
    fault_points::Disarm();
    const bool told = !folder->told.empty();
    Restart();
    const Entries found = OnDisk();
    EXPECT_TRUE(allowed.contains(found)) << where << ": the history holds " << found.size() << " entries, none of the "
                                         << "session's steps leaves it so";
    if (found != finished) {
      EXPECT_TRUE(told) << where << ": the edit did not reach the disk, and nobody was told";
    }
    if (!reached || HasFailure()) break;
  }
  EXPECT_GT(n, 10u);
}

// The window again, on a small school: an old event re-dated out of
// extend.dat into the record, one event deleted, then "Done", one write,
// sync, rename or removal failing at each point. After each press the
// editor holds the record as the disk has it and what it told is true (a
// step said not saved left the disk as it was; the re-date said saved is
// on the disk), and after the restart every entry is on file once, old
// or new: none lost, none doubled.
TEST_F(HistoryEditorCrashTest, ADoneFailedAtAnyPointLosesAndDoublesNoEntryAndTellsWhatWasSaved) {
  constexpr std::uint32_t kFillers = 9;
  const std::string redated = Inf('A', 25), redatedTo = Inf('A', 3), deleted = Inf('B', 21);
  // The deleted event: its main entry and the extra code after it.
  const std::vector<std::string> event = {deleted, Extra('C', 21)};
  std::vector<std::string> eventDeleted;
  for (std::string e : event) {
    e[0] = *PartnerKind(e[0]);
    eventDeleted.push_back(e);
  }
  folder = std::make_unique<DataFolder>(t);
  folder->answers = {ui::MsgResult::No};
  Prepare(kFillers);
  const Entries old = OnDisk();
  // Every history of the old entries with the re-date made or not and the
  // deleted event kept, marked deleted or dropped by a sort.
  std::set<Entries> allowed;
  for (const std::string& r : {redated, redatedTo}) {
    for (const std::vector<std::string>& d : {event, eventDeleted, std::vector<std::string>()}) {
      Entries e = old;
      e.erase(e.find(redated));
      for (const std::string& x : event) e.erase(e.find(x));
      e.insert(r);
      e.insert(d.begin(), d.end());
      allowed.insert(e);
    }
  }
  struct Press {
    const char* what;
    std::function<void(frmEditHistory&)> press;
  };
  const std::vector<Press> presses = {
      {"the new date",
       [&](frmEditHistory& w) {
         w.grdVideoExtra.UserClickCell(RowOf(redated), kColDate);
         w.TextDate.SetText("09-12-21");  // three days ago
         w.Command2.Press();
       }},
      {"the deletion", [&](frmEditHistory& w) { w.grdVideoExtra.UserClickCell(RowOf(deleted), kColNumber); }},
      {"Done", [&](frmEditHistory& w) { w.Command1.Press(); }},
  };
  std::uint64_t n = 1;
  for (;; ++n) {
    const std::string where = "failed at point " + std::to_string(n);
    Prepare(kFillers);
    Screen();
    Video(s());
    Screen().Command2.Press();
    frmEditHistory& w = s().forms->Get<frmEditHistory>();
    folder->told.clear();
    fault_points::Arm(n, fault_points::Action::Fail);
    for (const Press& p : presses) {
      if (!w.Loaded()) break;
      const Entries before = OnDisk();
      const std::size_t toldBefore = folder->told.size();
      EXPECT_NO_THROW(p.press(w)) << where << ", " << p.what;
      const Entries after = OnDisk();
      const bool halfDone = t.Exists(kRecordsJournal);
      for (std::size_t k = toldBefore; k < folder->told.size(); ++k) {
        const std::string& text = folder->told[k];
        if (text.find("The change could not be saved") != std::string::npos && !halfDone) {
          EXPECT_EQ(after, before) << where << ", " << p.what << ": told not saved, but the disk changed";
        }
        if (text.find("The new date was saved") != std::string::npos && !halfDone) {
          EXPECT_TRUE(after.contains(redatedTo) && !after.contains(redated)) << where << ": told saved, not on disk";
        }
      }
      if (w.Loaded() && !halfDone) {
        EXPECT_EQ(s().core.CurrentRecord.Bytes(), OnFile().Bytes()) << where << ", " << p.what
                                                                     << ": the editor holds a record not on file";
      }
    }
    const bool reached = fault_points::Passed() >= n;
    fault_points::Disarm();
    if (auto* screen = s().forms->Existing(frmVideo::kName)) screen->Unload();
    if (w.Loaded()) w.Unload();
    Restart();
    const Entries found = OnDisk();
    EXPECT_TRUE(allowed.contains(found)) << where << ": the history holds " << found.size()
                                         << " entries, an entry lost or doubled: " << ::testing::PrintToString(found);
    if (!reached || HasFailure()) break;
  }
  EXPECT_GT(n, 20u);
}

// The power cut before each write, sync, rename and removal of the session,
// and once after "Done" returned: the disk keeps what was synced and, at
// each point once, a random part of the rest.
// Every entry is on file once as after one of the steps, and a finished
// session is on the disk whole.
TEST_F(HistoryEditorCrashTest, APowerCutAtAnyPointLeavesOneOfTheStepsAndAFinishedSessionWhole) {
  const std::vector<Entries> reachable = Reachable();
  const Entries finished = OnDisk();
  const std::vector<std::string> queueAfter = t.Lines(kQueue);
  const std::set<Entries> allowed(reachable.begin(), reachable.end());
  std::uint64_t n = 1;
  for (bool reached = true; reached; ++n) {
    for (const std::uint64_t seed : PowerCutSeeds(n, 1)) {
      const std::string where = "power cut at point " + std::to_string(n) + ", seed " + std::to_string(seed);
      Prepare();
      {
        PowerCut power(t.root(), seed);
        reached = PowerCutAt(power, n, [&] { RunSession(); });
      }
      Restart();
      const Entries found = OnDisk();
      const std::vector<std::string> queue = t.Lines(kQueue);
      if (!reached) {
        EXPECT_EQ(found, finished) << where << ": the power cut after \"Done\" took some of the session";
        EXPECT_EQ(queue, queueAfter) << where;
      } else {
        EXPECT_TRUE(allowed.contains(found)) << where << ": the history holds " << found.size()
                                             << " entries, none of the session's steps leaves it so";
        EXPECT_TRUE(queue == QueueBefore() || queue == queueAfter) << where;
      }
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(n, 20u);
}

}  // namespace
}  // namespace kvt::test
