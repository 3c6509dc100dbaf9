// "Done" of the entry window on a small school: the local batch file, the
// Editor's shared batch and its hand-over, the checks that stop it before
// any file is touched, and the posting of the keys it builds.

#include "entry/batch/CompleteBatch.h"
#include "entry/batch/SharedBatches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/entry/PostingFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

// A row with a date, a student and a staff member opens a slip. The description is made from the
// code, so the expected lines can be written out by hand: code B gives "text B".
EntryRow FullRow(const std::string& date, const std::string& student, const std::string& code) {
  EntryRow r;
  r.date = date;
  r.student = student;
  r.staff = "smit";
  r.code = code;
  r.description = "text " + code;
  return r;
}
// Date, student and staff stay empty, which makes the row a further code of the slip above it and
// not a slip of its own.
EntryRow MoreRow(const std::string& code) {
  EntryRow r;
  r.code = code;
  r.description = "text " + code;
  return r;
}

class CompleteBatchTest : public PostingTest {
 protected:
  // Two slips, the newest on top, and the grid's empty rows below.
  EntryRows TwoSlips() {
    // Rows count from 0: Bob's slip is rows 0 and 1, Ann's is row 2. The tests rely on that 2,
    // both as the ordinal of a posted line and as the number of a bad row.
    return {FullRow("09-15", "[1002] Bob Baker", "B"), MoreRow("C"), FullRow("09-14", "[1001] Ann Able", "A"),
            EntryRow{}, EntryRow{}};
  }
  // The empty last argument means that no shared batch was loaded into the window. The test of
  // claimed batches calls CompleteBatch itself to pass one.
  DoneResult Done(const EntryRows& rows, const std::string& dateBox = "09-15") {
    return CompleteBatch(s(), rows, dateBox, false, {});
  }
  // The folder is made only when it is missing, so a test may turn the station into an Editor
  // after making the share itself. The user ID matters because it names the export: "amy" writes
  // to amy.put.
  void Editor(const std::string& user) {
    core().sharing.SetSharedFolder("c:\\share\\");
    core().sharing.NetUserStatus = "Edit";
    core().sharing.NetUserID = user;
    if (!s().fs.FolderExists("c:\\share")) s().fs.MkDir("c:\\share");
  }
  // Each line carries its own number, so a lost, doubled or moved line shows in a comparison.
  // Lines(3, "old ") gives "old 0", "old 1" and "old 2".
  std::vector<std::string> Lines(int n, const std::string& tag) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(tag + std::to_string(i));
    return out;
  }
  // Gives bare names without their folder, so a caller has to put the folder in front again before
  // it reads or removes a file.
  std::vector<std::string> Listed(const std::string& pattern) { return s().fs.List(pattern); }
};

// One line for each filled row, in grid order, with tabs between date, student, staff, code and
// description. The further code C keeps its three empty fields as leading tabs, and the empty rows
// at the bottom leave no line.
const std::vector<std::string> kTwoSlipLines = {"09-15\t[1002] Bob Baker\tsmit\tB\ttext B", "\t\t\tC\ttext C",
                                                "09-14\t[1001] Ann Able\tsmit\tA\ttext A"};

TEST_F(CompleteBatchTest, SavesTheLinesAndPostsEachSlipIntoItsStudent) {
  t.clock().Set(DateTime{Date{2021, 9, 15}, 9, 5, 0});
  const DoneResult r = Done(TwoSlips());
  ASSERT_EQ(r.end, DoneEnd::Posted);
  // The name is the day code followed by hour and minute, so 9:05 ends in 0905. The clock is set
  // above to make this predictable.
  EXPECT_EQ(r.localFile, "Entered Infractions\\" + core().dj + "0905.txt");
  EXPECT_EQ(t.Lines(r.localFile), kTwoSlipLines);
  ASSERT_EQ(r.posted.lines.size(), 2u);
  EXPECT_TRUE(r.posted.NotPosted().empty());
  // Oldest first: Ann's slip of the 14th posts before Bob's of the 15th;
  // Bob's further code is an extra-code entry below his infraction.
  EXPECT_EQ(r.posted.lines[0].ordinal, 2);
  ASSERT_FALSE(Slots(1).empty());
  EXPECT_EQ(Slots(1)[0].substr(0, 2), "Da");
  // Characters 6 and 7 of a slot hold the day of the infraction: with the clock on the 15th, 09-14
  // is one day ago.
  EXPECT_EQ(Slots(1)[0].substr(6, 2), Ago(1));
  ASSERT_EQ(Slots(2).size(), 2u);
  EXPECT_EQ(Slots(2)[0].substr(6, 2), Ago(0));
  EXPECT_EQ(core().CurrentRecordNo, 0u);
}

TEST_F(CompleteBatchTest, ASecondDoneInTheSameMinuteKeepsTheFirstFile) {
  const DoneResult first = Done(TwoSlips());
  const DoneResult second = Done({FullRow("09-15", "[1003] Cat Cole", "D"), EntryRow{}});
  // Nothing here moves the clock between the two calls, so the second batch has to find another
  // name instead of writing over the first.
  EXPECT_NE(first.localFile, second.localFile);
  EXPECT_EQ(t.Lines(first.localFile), kTwoSlipLines);
  EXPECT_EQ(t.Lines(second.localFile), std::vector<std::string>{"09-15\t[1003] Cat Cole\tsmit\tD\ttext D"});
}

TEST_F(CompleteBatchTest, OldBatchFilesGoAndOtherFilesStay) {
  s().fs.MkDir("Entered Infractions");
  // The age limit is tested from both sides: a batch of eight days ago goes, one of seven days ago
  // stays. The day code is turned into a number for the subtraction and back into a code for the
  // name.
  const std::string old = DayCodeOf(DayNumber(core().dj) - 8) + "1200.txt";
  const std::string kept = DayCodeOf(DayNumber(core().dj) - 7) + "1200.txt";
  for (const std::string& name : {old, kept, std::string("notes.txt")}) t.Write("Entered Infractions\\" + name, "x\r\n");
  Done(TwoSlips());
  EXPECT_FALSE(t.Exists("Entered Infractions\\" + old));
  EXPECT_TRUE(t.Exists("Entered Infractions\\" + kept));
  EXPECT_TRUE(t.Exists("Entered Infractions\\notes.txt"));
}

TEST_F(CompleteBatchTest, ABadDateStopsItBeforeAnyFileIsTouched) {
  struct Row {
    const char* dateBox;
    const char* rowDate;
    DoneEnd end;
    int badRow;
  };
  // A bad date box is reported without a row, as -1. The last case has a good box, so the refusal
  // names the grid row instead.
  const Row rows[] = {{"", "09-15", DoneEnd::DateBoxInvalid, -1},
                      {"13-45", "09-15", DoneEnd::DateBoxInvalid, -1},
                      {"09-15", "2021-", DoneEnd::RowDateInvalid, 2}};
  for (const Row& row : rows) {
    EntryRows grid = TwoSlips();
    // Row 2 lies below a good slip, so a refusal here also shows that the dates of the whole grid
    // are looked at before the first write.
    grid[2].date = row.rowDate;
    const DoneResult r = Done(grid, row.dateBox);
    EXPECT_EQ(r.end, row.end) << row.dateBox << " " << row.rowDate;
    EXPECT_EQ(r.badRow, row.badRow) << row.rowDate;
    EXPECT_FALSE(s().fs.FolderExists("Entered Infractions")) << row.rowDate;
    EXPECT_TRUE(Slots(1).empty() && Slots(2).empty()) << row.rowDate;
  }
}

TEST_F(CompleteBatchTest, AnEmptyBatchLeavesAFileOnlyOnAStationThatWorksAlone) {
  const DoneResult alone = Done({EntryRow{}, EntryRow{}});
  ASSERT_FALSE(alone.localFile.empty());
  EXPECT_EQ(t.Read(alone.localFile), "");
  // Removed so that the listing below can only show what the second call leaves.
  s().fs.Kill(alone.localFile);
  core().sharing.SetSharedFolder("c:\\share\\");
  s().fs.MkDir("c:\\share");
  const DoneResult shared = Done({EntryRow{}, EntryRow{}});
  EXPECT_EQ(shared.localFile, "");
  EXPECT_TRUE(Listed("Entered Infractions\\*.*").empty());
  // Nor does an Editor offer the Publisher an empty batch.
  Editor("amy");
  Done({EntryRow{}, EntryRow{}});
  EXPECT_TRUE(Listed("c:\\share\\Alt\\*.*").empty());
}

TEST_F(CompleteBatchTest, AnEditorsExportAccumulatesUntilItPassesSeventyFourLines) {
  Editor("amy");
  struct Row {
    int pending;  // lines of amy.put not loaded yet
    bool setAside;
  };
  // The limit counts the lines already waiting, not the new ones: 74 waiting lines take the three
  // new ones and become 77 in the same file, while 75 are moved aside first.
  for (const Row row : {Row{0, false}, Row{10, false}, Row{74, false}, Row{75, true}}) {
    // The export of the round before would otherwise count as waiting lines.
    for (const std::string& name : Listed("c:\\share\\Alt\\*.*")) s().fs.Kill("c:\\share\\Alt\\" + name);
    // With nothing pending amy.put does not exist, and in the first round neither does its folder,
    // so the export has to create both.
    if (row.pending > 0) {
      if (!s().fs.FolderExists("c:\\share\\Alt")) s().fs.MkDir("c:\\share\\Alt");
      WriteLines(s().fs, "c:\\share\\Alt\\amy.put", Lines(row.pending, "old "));
    }
    // Each round needs fresh records: the slips of the round before would otherwise add to the two
    // slots expected for Bob at the end.
    Students({});
    const DoneResult r = Done(TwoSlips());
    ASSERT_EQ(r.end, DoneEnd::Posted);
    std::vector<std::string> expected = row.setAside ? std::vector<std::string>{} : Lines(row.pending, "old ");
    expected.insert(expected.end(), kTwoSlipLines.begin(), kTwoSlipLines.end());
    EXPECT_EQ(t.Lines("c:\\share\\Alt\\amy.put"), expected) << row.pending;
    EXPECT_FALSE(t.Exists("c:\\share\\Alt\\amy.wrk")) << row.pending;
    EXPECT_EQ(t.Exists("c:\\share\\Alt\\+amy.put"), row.setAside) << row.pending;
    if (row.setAside) {
      EXPECT_EQ(t.Lines("c:\\share\\Alt\\+amy.put"), Lines(75, "old "));
    }
    // The Editor posts into its own records too; its local file stays empty.
    EXPECT_EQ(t.Read(r.localFile), "") << row.pending;
    EXPECT_EQ(Slots(2).size(), 2u) << row.pending;
  }
}

TEST_F(CompleteBatchTest, ASetAsideBatchTakesTheFirstFreePlusName) {
  Editor("amy");
  s().fs.MkDir("c:\\share\\Alt");
  WriteLines(s().fs, "c:\\share\\Alt\\amy.put", Lines(80, "old "));
  WriteLines(s().fs, "c:\\share\\Alt\\+amy.put", {"earlier"});
  Done(TwoSlips());
  EXPECT_EQ(t.Lines("c:\\share\\Alt\\+amy.put"), std::vector<std::string>{"earlier"});
  // The name with one plus is taken, so a second plus is added. The earlier batch is neither
  // replaced nor extended.
  EXPECT_EQ(t.Lines("c:\\share\\Alt\\++amy.put"), Lines(80, "old "));
  EXPECT_EQ(t.Lines("c:\\share\\Alt\\amy.put"), kTwoSlipLines);
}

TEST_F(CompleteBatchTest, MinorBatchesGoToTheirOwnFolderAndNoUserIsUnknownUser) {
  Editor("");
  s().entry.MinorEntryMode = 1;
  core().site.MinorCodes = "TL";
  Done({FullRow("09-15", "[1001] Ann Able", "T"), EntryRow{}});
  EXPECT_EQ(t.Lines("c:\\share\\Mnr\\Unknown User.put"),
            std::vector<std::string>{"09-15\t[1001] Ann Able\tsmit\tT\ttext T"});
  // A second export without an ID appends: the earlier one is not lost.
  Done({FullRow("09-15", "[1002] Bob Baker", "T"), EntryRow{}});
  EXPECT_EQ(t.Lines("c:\\share\\Mnr\\Unknown User.put").size(), 2u);
}

TEST_F(CompleteBatchTest, AUserIdThatCannotNameAFileExportsNothing) {
  // The ID becomes part of a path: this one would lead out of Alt into the share itself. Both
  // folders are therefore listed below.
  Editor("..\\amy");
  host.AnswerMessage(ui::MsgResult::OK);
  const DoneResult r = Done(TwoSlips());
  EXPECT_EQ(r.end, DoneEnd::ExportRefused);
  EXPECT_TRUE(Listed("c:\\share\\Alt\\*.*").empty());
  EXPECT_TRUE(Listed("c:\\share\\*.*").empty());
  // A refused export also keeps the slips out of the records.
  EXPECT_TRUE(Slots(1).empty());
}

// Only the batches this window claimed: another station's claim stays.
TEST_F(CompleteBatchTest, PostedBatchesLoadedHereAreRemovedAndCancelledOnesOffered) {
  core().sharing.SetSharedFolder("c:\\share\\");
  s().fs.MkDir("c:\\share");
  s().fs.MkDir("c:\\share\\Alt");
  // A claimed batch is named after its user, the claiming station, a number and .del. Here "me" is
  // this window's station and "other" a different one.
  WriteLines(s().fs, "c:\\share\\Alt\\amy.me.1.del", {"a"});
  WriteLines(s().fs, "c:\\share\\Alt\\bob.me.1.del", {"b"});
  WriteLines(s().fs, "c:\\share\\Alt\\bob.put", {"b2"});
  WriteLines(s().fs, "c:\\share\\Alt\\cat.other.1.del", {"c"});
  // amy.put is free, so amy's batch gets its old name back. A new bob.put is already waiting, so
  // bob's batch goes to bob+.put and both are kept.
  ReturnClaimedBatches(s(), {"amy.me.1.del", "bob.me.1.del"});
  EXPECT_EQ(t.Lines("c:\\share\\Alt\\amy.put"), std::vector<std::string>{"a"});
  EXPECT_EQ(t.Lines("c:\\share\\Alt\\bob.put"), std::vector<std::string>{"b2"});
  EXPECT_EQ(t.Lines("c:\\share\\Alt\\bob+.put"), std::vector<std::string>{"b"});
  WriteLines(s().fs, "c:\\share\\Alt\\dan.me.1.del", {"d"});
  CompleteBatch(s(), TwoSlips(), "09-15", false, {"dan.me.1.del"});
  EXPECT_EQ(Listed("c:\\share\\Alt\\*.del"), std::vector<std::string>{"cat.other.1.del"});
  // dan is not in the list: his batch was posted, so its claim was removed and not offered again.
  EXPECT_EQ(SharedBatchUsers(s(), ".put"), (std::vector<std::string>{"amy", "bob", "bob+"}));
}

// An export ended at each write, sync, rename and removal in turn, as a
// kill would end it: every line of the waiting batch and of the new one is
// in exactly one of the shared files, or the new lines are in none yet.
TEST_F(CompleteBatchTest, AnExportEndedAtAnyPointLosesAndDoublesNoLine) {
  Editor("amy");
  s().fs.MkDir("c:\\share\\Alt");
  const std::vector<std::string> waiting = Lines(5, "old ");
  bool reached = true;
  std::uint64_t points = 0;
  // The number of fault points need not be known: n grows until a run finishes without reaching
  // point n, and that last, complete run is checked like the others.
  for (std::uint64_t n = 1; reached; ++n) {
    for (const std::string& name : Listed("c:\\share\\Alt\\*.*")) s().fs.Kill("c:\\share\\Alt\\" + name);
    if (s().fs.FolderExists("Entered Infractions"))
      for (const std::string& name : Listed("Entered Infractions\\*.*")) s().fs.Kill("Entered Infractions\\" + name);
    WriteLines(s().fs, "c:\\share\\Alt\\amy.put", waiting);
    Students({});
    reached = EndsAtFaultPoint(n, [&] { Done(TwoSlips()); });
    points += reached ? 1 : 0;
    // A multiset counts a doubled line twice, where a set would hide it. Order is left out, since
    // a line may be in any of the shared files.
    std::multiset<std::string> all;
    for (const std::string& name : Listed("c:\\share\\Alt\\*.*")) {
      if (name.ends_with(".tmp")) continue;  // a work file not yet in place
      for (const std::string& line : t.Lines("c:\\share\\Alt\\" + name)) all.insert(line);
    }
    std::multiset<std::string> before(waiting.begin(), waiting.end());
    // Five waiting lines before, eight with the three new ones. Any other content means that a
    // line was lost, doubled or only partly handed over.
    std::multiset<std::string> after = before;
    after.insert(kTwoSlipLines.begin(), kTwoSlipLines.end());
    EXPECT_TRUE(all == before || all == after) << "point " << n << ": " << all.size() << " lines";
    if (::testing::Test::HasFailure()) break;
  }
  // Without this the test would also pass if no fault point were ever reached.
  EXPECT_GT(points, 3u) << "the export wrote almost nothing";
}

// "Done" ended at each point on a station that works alone: the local
// batch file is there whole or not at all.
TEST_F(CompleteBatchTest, ALocalBatchEndedAtAnyPointIsWholeOrAbsent) {
  bool reached = true;
  for (std::uint64_t n = 1; reached; ++n) {
    if (s().fs.FolderExists("Entered Infractions"))
      for (const std::string& name : Listed("Entered Infractions\\*.*")) s().fs.Kill("Entered Infractions\\" + name);
    Students({});
    reached = EndsAtFaultPoint(n, [&] { Done(TwoSlips()); });
    // An empty listing passes, which is the "absent" half of the rule. A file that has its final
    // name must hold all three lines.
    for (const std::string& name : Listed("Entered Infractions\\*.*")) {
      if (name.ends_with(".tmp")) continue;
      EXPECT_EQ(t.Lines("Entered Infractions\\" + name), kTwoSlipLines) << "point " << n << ": " << name;
    }
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace kvt::test
