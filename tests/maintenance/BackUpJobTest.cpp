// The job files the wizard writes for each choice, the engine carrying
// them out between a data folder and a set, station files on a restore,
// and a job cut short at every fault point leaving each file old or new.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/records/WeekdaySets.h"
#include "core/records/OpenFiles.h"
#include "maintenance/backup/JobEngine.h"
#include "maintenance/backup/JobFiles.h"
#include "maintenance/backup/JobWriters.h"
#include "maintenance/backup/WizardChoices.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/TextFile.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/maintenance/BackUpSchool.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"

namespace kvt::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Drives the back-up engine without its wizard and checks the bytes it leaves on disk. BackUpTo
// and RestoreFrom turn a set of options into job lines, start a JobRun between the data folder and
// a set, and hand it to RunJob. The tests seed folders through PutSchool, whose tag goes into the
// file bytes, so that a later read tells which copy won. The two sweeps repeat one job with the
// fault a few points further on in each round, until a round ends without reaching it. Tests that
// touch files build their own TestState, so no folder carries over.
const fs::path kGolden = fs::path(__FILE__).parent_path() / ".." / "fixtures" / "maintenance" / "backup-jobs";
// The names must agree with the paths spelled out below and with the folders PutSchool makes,
// kvt21 and kvt20 with NotesKVT21 and NotesKVT20. If one is changed alone, the sections for notes
// and archive find nothing.
const YearNames kYears{"kvt21", "kvt20"};

// The last line gets its line end too: {"a", "b"} becomes "a\r\nb\r\n", and an empty list becomes
// an empty string. The result is compared with raw file bytes, so the golden files must hold CR
// LF.
std::string JoinedCrLf(const Lines& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// The whole job, as the ticks would carry it out; a failure abandons it.
void RunJob(FileSystem& files, JobRun& run) {
  try {
    while (!JobDone(run)) CarryOutNextLine(files, run);
    // Stands inside the try, so a FileError while finishing abandons the job just as one from a
    // line does.
    FinishJob(files, run);
  } catch (const FileError&) {
    // The error goes on to the caller after the clean-up, since the tests need to see that the job
    // failed. An exception of another type passes by without AbandonJob.
    AbandonJob(files, run);
    throw;
  }
}

void BackUpTo(TestState& t, const std::string& set, const BackUpOptions& o, bool archivedNotes = true) {
  // The lines are worked out from what the data folder holds at this moment, so a test must seed
  // it first. The fixed false is the modSet choice, which the golden cases alone turn on.
  const Lines lines = BackUpJobLines(t.s().fs, {"c:\\kvt\\kvt21", kYears, o, false, archivedNotes});
  JobRun run = StartJob(JobMode::BackUp, "c:\\kvt\\kvt21", set, "kvt20", lines);
  // The folder was chosen in the list, so it is there.
  MakeSetFolders(t.s().fs, run);
  RunJob(t.s().fs, run);
}

void RestoreFrom(TestState& t, const std::string& set, const BackUpOptions& o, bool stationFiles) {
  // Here the lines come from the set and not from the data folder, so a part missing in the set
  // gets no line.
  const Lines lines = RestoreJobLines(t.s().fs, {set, kYears, o, stationFiles});
  // The data folder still comes before the set, as in BackUpTo; the mode is what turns the
  // direction of the copying.
  JobRun run = StartJob(JobMode::Restore, "c:\\kvt\\kvt21", set, "kvt20", lines);
  RunJob(t.s().fs, run);
}

// The five options read in the order Essential, Extended, notes, archive, photos: {true, false,
// false, true, true} is the row "archive-photos". Rows that leave out the last two fields get
// false for both.
struct JobCase {
  const char* golden;
  BackUpOptions options;
  bool modSet = false;
  bool archivedNotes = false;
};

TEST(BackUpJobFile, EachChoiceWritesItsGoldenJob) {
  const std::vector<JobCase> cases{
      {"essential", {true, false, false, false, false}},
      {"essential-modset", {true, false, false, false, false}, true},
      {"nothing", {false, false, false, false, false}},
      {"extended", {true, true, false, false, false}},
      {"notes", {true, false, true, false, false}},
      {"archive-photos", {true, false, false, true, true}},
      {"everything-archived-notes", {true, true, true, true, true}, false, true},
      {"everything-without-archived-notes", {true, true, true, true, true}, false, false},
  };
  TestState t;
  // One school serves all the rows, because they ask for job lines and carry none of them out.
  PutSchool(t, "now");
  for (const JobCase& c : cases) {
    SCOPED_TRACE(c.golden);
    const Lines lines = BackUpJobLines(t.s().fs, {"c:\\kvt\\kvt21", kYears, c.options, c.modSet, c.archivedNotes});
    // The comparison is byte for byte, so the order of the lines and their ends count as well as
    // their text.
    EXPECT_EQ(JoinedCrLf(lines), FileBytes(kGolden / (std::string(c.golden) + ".bkp")));
  }
}

TEST(BackUpJobFile, MissingFoldersLeaveTheirSectionsOut) {
  TestState t;
  PutSchool(t, "now", false);
  fs::remove_all(t.DataFolder() / "NotesKVT21");
  fs::remove_all(t.DataFolder() / "Photos");
  // Notes, archive and photos are all ticked, but last year's folder was not made and the other
  // two were removed. A ticked option without its folder adds no lines and raises no error, which
  // leaves the Essential files.
  const Lines lines = BackUpJobLines(t.s().fs, {"c:\\kvt\\kvt21", kYears, {true, false, true, true, true}, false, true});
  EXPECT_EQ(lines, EssentialFiles());
}

TEST(BackUpJobFile, AnIncompleteArchiveIsToldApartFromAMissingOne) {
  TestState t;
  // The path is taken from the data folder, so it means the kvt20 folder beside kvt21, which does
  // not exist until PutSchool runs.
  EXPECT_EQ(ArchiveIn(t.s().fs, "..\\kvt20"), ArchiveState::Missing);
  PutSchool(t, "now");
  EXPECT_EQ(ArchiveIn(t.s().fs, "..\\kvt20"), ArchiveState::Complete);
  // Five of the six data files remain, and one gap is enough to make the archive Incomplete rather
  // than Missing.
  fs::remove(t.DataFolder().parent_path() / "kvt20" / "site.dat");
  EXPECT_EQ(ArchiveIn(t.s().fs, "..\\kvt20"), ArchiveState::Incomplete);
}

TEST(BackUpJobFile, ARestoreJobFollowsWhatTheSetHolds) {
  TestState t;
  PutSchool(t, "set");
  // The set holds everything, so the essential row shows that the options still narrow a restore,
  // and the other row shows the full list.
  BackUpTo(t, "c:\\set", {true, true, true, true, true});
  const std::vector<JobCase> cases{
      {"restore-essential", {true, false, false, false, false}},
      {"restore-everything", {true, true, true, true, true}},
  };
  for (const JobCase& c : cases) {
    SCOPED_TRACE(c.golden);
    const Lines lines = RestoreJobLines(t.s().fs, {"c:\\set", kYears, c.options, false});
    EXPECT_EQ(JoinedCrLf(lines), FileBytes(kGolden / (std::string(c.golden) + ".bkp")));
  }
}

TEST(BackUpJobFile, TheBackUpAndTheRestoreJobAreOneFile) {
  TestState t;
  WriteJobFile(t.s().fs, kBackUpJobFile, {"maindata.dat"});
  WriteJobFile(t.s().fs, kRestoreJobFile, {">>Photos"});
  // The second write replaces the first: no "maindata.dat" line is left in front. The name is also
  // found in capitals, so a lookup does not depend on case.
  EXPECT_EQ(t.Lines("JOB.BKP"), Lines{">>Photos"});
  Lines names;
  for (const auto& e : fs::directory_iterator(t.DataFolder())) names.push_back(e.path().filename().string());
  // Listing the folder itself shows one entry; two files differing in case would pass the read
  // above but fail here.
  EXPECT_EQ(names, Lines{"Job.bkp"});
  RemoveJobFile(t.s().fs);
  EXPECT_FALSE(t.Exists("job.bkp"));
}

TEST(BackUpEngine, TheSetHoldsEachPartWhereItBelongsAndARestorePutsItBack) {
  TestState t;
  PutSchool(t, "set");
  BackUpTo(t, "c:\\backups\\set", {true, true, true, true, true});
  const std::map<std::string, std::string> set = TreeOf(t.root() / "backups" / "set");
  Lines places;
  for (const auto& [path, bytes] : set) places.push_back(path);
  // The map sorts by byte value, so capitals come before small letters. Last year's notes lie at
  // the top of the set although they come from inside kvt20. The readme.doc and the .sync folder,
  // which is no student's, are left out.
  EXPECT_EQ(places, (Lines{"Log.dat",
                           "NotesKVT20/S009/R3.txt",
                           "NotesKVT21/S001/D1.txt",
                           "NotesKVT21/S002/A2.txt",
                           "Photos/S001.jpg",
                           "extend.dat",
                           "flag.dat",
                           "kvt.dat",
                           "kvt20/extend.dat",
                           "kvt20/flag.dat",
                           "kvt20/kvt.dat",
                           "kvt20/maindata.dat",
                           "kvt20/site.dat",
                           "kvt20/teacher.dat",
                           "maindata.dat",
                           "myID.txt",
                           "sharing.txt",
                           "site.dat",
                           "teacher.dat",
                           "temp.tmp"}));
  EXPECT_EQ(set.at("NotesKVT20/S009/R3.txt"), "old note set");

  // The school's folders as another year left them: the set brings them back.
  const std::map<std::string, std::string> before = TreeOf(t.root() / "kvt");
  // PutSchool then writes this year's files again with the tag "later" but leaves last year's out,
  // so the restore has to create kvt20 as well as replace files.
  fs::remove_all(t.root() / "kvt" / "kvt20");
  fs::remove_all(t.DataFolder() / "NotesKVT21");
  fs::remove_all(t.DataFolder() / "Photos");
  PutSchool(t, "later", false);
  // Station files are asked for here; without them sharing.txt and myID.txt would stay "later" and
  // differ from the tree taken before.
  RestoreFrom(t, "c:\\backups\\set", {true, true, true, true, true}, true);
  std::map<std::string, std::string> after = TreeOf(t.root() / "kvt");
  std::map<std::string, std::string> expected = before;
  expected.erase("kvt21/NotesKVT21/.sync/x.txt");
  expected["kvt21/readme.doc"] = "readme.doc later\r\n";  // not in an Extended set
  after.erase("kvt21/NotesKVT21/.sync/x.txt");
  // The whole tree is compared, so a work file left behind by the restore would fail the test as
  // well as a wrong byte.
  EXPECT_EQ(after, expected);
}

TEST(BackUpEngine, ARestoreLeavesTheStationFilesUnlessAsked) {
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "asked" : "not asked");
    TestState t;
    PutSchool(t, "set");
    BackUpTo(t, "c:\\set", {true, true, false, false, false});
    PutSchool(t, "here");
    PutFile(t.DataFolder() / "InArchive.txt", "InArchive here");
    PutFile(t.root() / "set" / "InArchive.txt", "InArchive set");
    // This one exists in the set alone, so its presence afterwards shows whether the restore
    // brought it. The other three exist on both sides and are told apart by their bytes.
    PutFile(t.root() / "set" / "OldSharing.txt", "OldSharing set");
    RestoreFrom(t, "c:\\set", {true, true, false, false, false}, asked);
    const std::string from = asked ? " set" : " here";
    EXPECT_EQ(t.Read("sharing.txt"), "sharing.txt" + from + "\r\n");
    EXPECT_EQ(t.Read("myID.txt"), "myID.txt" + from + "\r\n");
    EXPECT_EQ(t.Read("InArchive.txt"), "InArchive" + from);
    EXPECT_EQ(t.Exists("OldSharing.txt"), asked);
    // Holds in both rounds and shows that the restore did run, so " here" in the files above is a
    // choice and not a job that did nothing.
    EXPECT_EQ(t.Read("maindata.dat"), "maindata.dat set\r\n");
  }
}

TEST(BackUpEngine, NamesFromASetThatWouldLeadElsewhereAreNotFollowed) {
  TestState t;
  PutSchool(t, "set", false);
  BackUpTo(t, "c:\\set", {true, false, true, false, false});
  // A folder name holding a separator, as a set from another system can.
  PutFile(t.root() / "set" / "NotesKVT21" / "..\\..\\escape" / "x.txt", "x");
  const Lines lines = RestoreJobLines(t.s().fs, {"c:\\set", kYears, {true, false, true, false, false}, false});
  for (const std::string& line : lines) EXPECT_EQ(line.find("escape"), std::string::npos) << line;

  // These lines are made by hand and go round RestoreJobLines, so the engine's own check is
  // tested: one leads up out of the folder, the other names a full path.
  JobRun run = StartJob(JobMode::Restore, "c:\\kvt\\kvt21", "c:\\set", "kvt20", {">>..\\..\\kvt", "c:\\x.dat"});
  EXPECT_THROW(CarryOutNextLine(t.s().fs, run), FileError);
  // The line that threw was not counted, so the run is moved on by hand to reach the second one.
  run.linesDone = 1;
  EXPECT_THROW(CarryOutNextLine(t.s().fs, run), FileError);
}

TEST(BackUpEngine, AFailedCopyIsTriedAgainAsTheSameLine) {
  TestState t;
  PutSchool(t, "now", false);
  JobRun run = StartJob(JobMode::BackUp, "c:\\kvt\\kvt21", "c:\\fresh\\disk", "kvt20", {"site.dat"});
  EXPECT_THROW(CarryOutNextLine(t.s().fs, run), FileError) << "the set's folder is not there";
  // A line counts when it has succeeded, not when it is begun. The next call therefore takes
  // site.dat again, and a retry skips no file.
  EXPECT_EQ(run.linesDone, 0u);
  MakeSetFolders(t.s().fs, run);
  CarryOutNextLine(t.s().fs, run);
  FinishJob(t.s().fs, run);
  EXPECT_EQ(FileBytes(t.root() / "fresh" / "disk" / "site.dat"), "site.dat now\r\n");
}

// The previous set or the data stays whole through any cut: every file
// holds its old bytes or its new ones, and before the job's last line no
// file has changed at all.
// In parts of its points (SweepPart): the whole sweep runs for a minute.
class BackUpCut : public ::testing::TestWithParam<test::SweepPart> {};

TEST_P(BackUpCut, ABackUpCutShortKeepsThePreviousSet) {
  const BackUpOptions options{true, false, true, false, false};
  const test::SweepPart& part = GetParam();
  for (const test::Cut cut : {test::Cut::Fails, test::Cut::Ends}) {
    // The loop has no end of its own: it stops at the first point the job does not reach. With a
    // step of 5, a part starting at 2 would try 2, 7, 12 and so on.
    for (std::uint64_t n = part.First();; n += part.Step()) {
      SCOPED_TRACE(test::CutText(cut, n));
      TestState t;
      PutSchool(t, "v1", false);
      BackUpTo(t, "c:\\set", options);
      const std::size_t files = TreeOf(t.root() / "set").size();
      PutSchool(t, "v2", false);
      // The v1 back-up above ran whole, so the cut falls in the second one, when there is a
      // previous set to lose.
      const bool reached = test::CutAt(cut, n, [&] { BackUpTo(t, "c:\\set", options); });
      std::size_t renewed = 0, kept = 0;
      for (const auto& [path, bytes] : TreeOf(t.root() / "set")) {
        if (path.find(kSetWorkSuffix) != std::string::npos) continue;  // a work copy, whole or not
        // Two endings are looked for because the data files end in a line break and the notes do
        // not.
        if (bytes.ends_with(" v1\r\n") || bytes.ends_with(" v1")) ++kept;
        else if (bytes.ends_with(" v2\r\n") || bytes.ends_with(" v2")) ++renewed;
        else ADD_FAILURE() << path << " torn: " << bytes;
      }
      // The loop sees the files that are there, so a vanished one shows up as a count that is too
      // small.
      EXPECT_EQ(kept + renewed, files);
      if (!reached) {
        // The fault was not reached, so the job ran to its end, and then a single old file is an
        // error.
        EXPECT_EQ(renewed, files);
        break;
      }
      // Keeps the sweep from running without end if the point is somehow reached every time.
      ASSERT_LT(n, 400u);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Sweep, BackUpCut, test::SweepParts(5), test::SweepPartName);

// The restore's cut through the opening the next start runs: the student
// file and the others old or new, and the files open. In parts of its
// points (SweepPart): the whole sweep runs for minutes.
class RestoreCut : public ::testing::TestWithParam<test::SweepPart> {};

TEST_P(RestoreCut, ARestoreCutShortLeavesEachDataFileOldOrNewForTheNextStart) {
  // The two schools differ in size, so the names read back tell which student file is in place.
  const std::vector<StudentRecord> oldSchool = test::Students(3), newSchool = test::Students(5, 7);
  const test::SweepPart& part = GetParam();
  // With 0 the replacing renames go through; with EEXIST they are refused as on a share, and the
  // restore must then reach the same result another way.
  for (const int refusal : {0, EEXIST}) {
    for (const test::Cut cut : {test::Cut::Fails, test::Cut::Ends}) {
      for (std::uint64_t n = part.First();; n += part.Step()) {
        SCOPED_TRACE(test::CutText(cut, n) + (refusal ? " on a share" : ""));
        TestState t;
        test::DataFolder folder(t);
        folder.answers = {ui::MsgResult::OK};
        folder.Write(newSchool);
        PutFile(t.DataFolder() / "site.dat", "site new\r\n");
        PutFile(t.DataFolder() / "kvt.dat", "kvt new\r\n");
        BackUpTo(t, "c:\\set", {true, false, false, false, false});
        // The set now holds the new school and the data folder the old one. kvt.dat is not put
        // back, so site.dat is the plain file that shows old or new.
        folder.Write(oldSchool);
        PutFile(t.DataFolder() / "site.dat", "site old\r\n");
        // Made after the folders are ready, so the refusal does not disturb the set-up. It lasts
        // to the end of the round and so covers the opening below too.
        const test::RenamesOver share(refusal);
        const bool reached =
            test::CutAt(cut, n, [&] { RestoreFrom(t, "c:\\set", {true, false, false, false, false}, false); });
        // The same state plays the next start, so both files are closed before OpenFiles opens
        // them afresh.
        t.s().core.studentFile.Close();
        t.s().core.extendFile.Close();
        EXPECT_EQ(folder.Run([&] { OpenFiles(t.s()); }), "");
        const Lines names = test::Names(folder.Records());
        const Lines oldNames = test::Names(oldSchool), newNames = test::Names(newSchool);
        EXPECT_TRUE(std::equal(oldNames.begin(), oldNames.end(), names.begin()) ||
                    std::equal(newNames.begin(), newNames.end(), names.begin()))
            << testing::PrintToString(names);
        const std::string site = t.Read("site.dat");
        EXPECT_TRUE(site == "site old\r\n" || site == "site new\r\n") << site;
        EXPECT_TRUE(t.s().core.studentFile.IsOpen());
        if (!reached) {
          EXPECT_EQ(site, "site new\r\n");
          break;
        }
        ASSERT_LT(n, 400u);
      }
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Sweep, RestoreCut, test::SweepParts(5), test::SweepPartName);

struct TimeLeftCase {
  std::size_t lines, done;
  double elapsed;
  const char* caption;
};

TEST(BackUpTimeLeft, MinutesAboveAMinuteSecondsAboveOneElseNothing) {
  // The rows fit elapsed * (lines - done) / done in seconds. 60 * 90 / 10 is 540, nine whole
  // minutes, and one is added: 10 Minutes. 61 gives 2 Minutes, but exactly 60 stays in seconds,
  // and 45 * 10 / 90 gives 5. One second or less shows nothing, and with no line done there is
  // nothing to reckon from.
  for (const TimeLeftCase& c : std::vector<TimeLeftCase>{{100, 10, 60, "10 Minutes Remaining"},
                                                         {100, 50, 61, "2 Minutes Remaining"},
                                                         {100, 50, 60, "60 Seconds Remaining"},
                                                         {100, 90, 45, "5 Seconds Remaining"},
                                                         {100, 99, 99, ""},
                                                         {100, 100, 500, ""},
                                                         {100, 0, 5, ""}}) {
    SCOPED_TRACE(std::to_string(c.done) + " of " + std::to_string(c.lines));
    EXPECT_EQ(TimeLeftCaption(c.lines, c.done, c.elapsed), c.caption);
  }
  // Both sets of options include the notes. With notes alone the estimate begins at a note file;
  // once photos are ticked too, it waits for a photo.
  const BackUpOptions notes{true, false, true, false, false}, photos{true, false, true, false, true};
  EXPECT_TRUE(EstimatesTimeLeft(JobMode::BackUp, notes, "c:\\kvt\\kvt21\\NotesKVT21\\S001\\D1.txt", 1));
  EXPECT_FALSE(EstimatesTimeLeft(JobMode::BackUp, notes, "c:\\kvt\\kvt21\\maindata.dat", 1));
  EXPECT_FALSE(EstimatesTimeLeft(JobMode::BackUp, photos, "c:\\kvt\\kvt21\\NotesKVT21\\S001\\D1.txt", 1));
  EXPECT_TRUE(EstimatesTimeLeft(JobMode::BackUp, photos, "c:\\kvt\\kvt21\\Photos\\S001.jpg", 1));
  // A restore goes by the last number instead of the path: 15 is too few, 16 is enough.
  EXPECT_FALSE(EstimatesTimeLeft(JobMode::Restore, notes, "maindata.dat", 15));
  EXPECT_TRUE(EstimatesTimeLeft(JobMode::Restore, notes, "maindata.dat", 16));
  // With photos ticked the start is put 30 earlier, 1000 to 970, so the elapsed time, and the
  // estimate made from it, comes out larger.
  EXPECT_EQ(JobStartedAt(1000, photos), 970);
}

TEST(BackUpJobRecord, ReadsBackWhatItWroteAndRefusesAShortOrDamagedOne) {
  const JobRecord r{"9/15/2021 10:15:00 AM", "a:", "a:\\sets", {false, true, true, false, true}};
  // Eight lines in a fixed order: time, drive, folder, then the five options as 0 or 1.
  // ParseJobRecord relies on that order.
  EXPECT_EQ(JobRecordLines(r), (Lines{"9/15/2021 10:15:00 AM", "a:", "a:\\sets", "0", "1", "1", "0", "1"}));
  const std::optional<JobRecord> back = ParseJobRecord(JobRecordLines(r));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->folder, "a:\\sets");
  EXPECT_EQ(back->options, r.options);
  // Seven lines, one option short. The next record has all eight, but "yes" is neither 0 nor 1;
  // both are refused whole, with no option guessed.
  EXPECT_FALSE(ParseJobRecord({"x", "a:", "a:\\", "1", "0", "0", "1"}));
  EXPECT_FALSE(ParseJobRecord({"x", "a:", "a:\\", "1", "0", "yes", "1", "0"}));
}

TEST(BackUpDateFile, TheStampKeepsTheVersionLine) {
  TestState t;
  WriteLines(t.s().fs, "date.dat", {"9/1/2021", "9/1/2021", "KVT 21.08 caption"});
  StampBackUpDate(t.s().fs, "9/15/2021");
  // The date goes into both of the first two lines, and whatever stands third is kept.
  EXPECT_EQ(t.Lines("date.dat"), (Lines{"9/15/2021", "9/15/2021", "KVT 21.08 caption"}));
  fs::remove(t.DataFolder() / "date.dat");
  StampBackUpDate(t.s().fs, "9/16/2021");
  // With no file to read, the stamp makes one of two lines and invents no version line.
  EXPECT_EQ(t.Lines("date.dat"), (Lines{"9/16/2021", "9/16/2021"}));
}

TEST(BackUpNewFolder, ATypedNameIsOneFolderInsideTheChosenOne) {
  TestState t;
  NewFolderOutcome made = MakeNewFolder(t.s().fs, "c:\\", "sets");
  EXPECT_EQ(made.path, "c:\\sets");
  EXPECT_TRUE(fs::is_directory(t.root() / "sets"));
  // The name is matched without regard to case, so SETS is the folder just made; it is reported as
  // existing and not refused.
  made = MakeNewFolder(t.s().fs, "c:\\", "SETS");
  EXPECT_TRUE(made.existed);
  // A way up, a separator, a drive and blanks: each would lead out of the chosen folder or name
  // nothing.
  for (const char* bad : {"..\\up", "a\\b", "c:x", "  "}) EXPECT_TRUE(MakeNewFolder(t.s().fs, "c:\\", bad).refused) << bad;
  // Case and a closing separator make no difference, but a folder inside is a different one, as
  // the next line shows.
  EXPECT_TRUE(SameFolder(t.s().fs, "c:\\KVT\\kvt21\\", "c:\\kvt\\kvt21"));
  EXPECT_FALSE(SameFolder(t.s().fs, "c:\\kvt\\kvt21\\sets", "c:\\kvt\\kvt21"));
}

}  // namespace
}  // namespace kvt::test
