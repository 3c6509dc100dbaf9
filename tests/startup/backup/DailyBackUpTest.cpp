// The weekday back-up sets: made once a day from the data files, IDs
// without blanks, and a back-up that fails or is cut short at any write,
// sync, rename or removal keeps the previous set and counts as not made.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/services/MasterLog.h"
#include "startup/backup/DailyBackUp.h"
#include "core/records/WeekdaySets.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;
using test::DataFolder;
using test::Student;

// 2021-09-15, the test state's day, is a Wednesday.
constexpr const char* kBackUpSet = "3-Wednesday";

// Builds a small data folder, runs DailyBackUp on it and compares the Wednesday set byte for byte
// with what the data files should give. The helpers write the data files and last week's set, and
// work out the old and new bytes of a set member, so a test can tell an untouched set from a
// replaced one. The marker file beside the set decides whether a start makes it again. The sweeps
// cut the run at successive points, check that state, then run DailyBackUp once more to see it
// completed.
const std::map<std::string, std::string> kBackUpTextFiles = {
    {"teacher.dat", "aasmi\r\nabjon*\r\nzzzzzz\r\n"},
    {"kvt.dat", "Test School\r\nab\r\n"},
    {"site.dat", "site line 1\r\ndone\r\n"},
};

// Two records of 126 characters plus a line end, 128 bytes each. The trace is expected to report 1
// extension for them, so the first record is not counted as one.
std::string BackUpExtendBytes() { return std::string(126, 'h') + "\r\n" + std::string(126, 'x') + "\r\n"; }

// The students on file: one ID with blanks inside and before, one blank.
std::vector<StudentRecord> BackUpStudentsOnFile() {
  return {Student("Abel Ann", " 12 34"), Student("Baker Bob", ""), Student("Cole Cy", "5678"), test::Marker()};
}
std::vector<StudentRecord> BackUpStudentsCopied() {
  // The first student's ID goes from " 12 34" to "1234"; the other records come through unchanged.
  // The data file itself is expected to end up like this too, not just its copy.
  return {Student("Abel Ann", "1234"), Student("Baker Bob", ""), Student("Cole Cy", "5678"), test::Marker()};
}

void WriteBackUpDataFiles(test::TestState& t) {
  t.Write("maindata.dat", test::RecordBytes(BackUpStudentsOnFile()));
  t.Write("extend.dat", BackUpExtendBytes());
  for (const auto& [name, bytes] : kBackUpTextFiles) t.Write(name, bytes);
}

// The set a week ago: a longer student copy and an older marker.
void WritePreviousBackUpSet(test::TestState& t) {
  // Dated exactly seven days before the test's Wednesday. Its suffix AB differs from the CD
  // expected for today, and that difference makes the set due again.
  t.Write(std::string(kBackUpSet) + ".AB", "9/8/2021\r\n08:00 AM\r\n");
  // The suffix in the text makes the members differ from one another, so swapped files would be
  // noticed. The 600 letters make them longer than the new text files, so a tail left over from an
  // overwrite would show.
  for (const SetMember& m : WeekdaySetMembers()) t.Write(SetFileName(kBackUpSet, m), std::string("old ") + m.suffix + std::string(600, 'o'));
}

std::string NewSetBytesOf(const SetMember& m) {
  const std::string file = m.dataFile;
  if (file == "maindata.dat") return test::RecordBytes(BackUpStudentsCopied());
  if (file == "extend.dat") return BackUpExtendBytes();
  // The lookup throws for a data file that is not in the map, so a member added to the weekday set
  // needs its bytes here before these tests can run.
  return kBackUpTextFiles.at(file);
}
// Must stay in step with WritePreviousBackUpSet, which writes the same text.
std::string OldSetBytesOf(const SetMember& m) { return std::string("old ") + m.suffix + std::string(600, 'o'); }

// The dot straight after the day name keeps the set's own files out: 3-WednesdayMaindata.bkp does
// not match, 3-Wednesday.CD does.
std::vector<std::string> BackUpMarkersOf(test::TestState& t) { return t.s().fs.List(std::string(kBackUpSet) + ".*"); }

struct BackUpDiagnosticCalls {
  int systemInfo = 0, hostName = 0, dirList = 0;
};

// Replaces the three diagnostic calls with counters. The lambdas hold calls by reference, so it
// has to outlive the last DailyBackUp of the test.
void CountBackUpDiagnostics(test::TestState& t, BackUpDiagnosticCalls& calls) {
  t.s().ports.startup.collectSystemInfo = [&calls](ProgramState&) { ++calls.systemInfo; };
  t.s().ports.startup.findHostName = [&calls](ProgramState& s) {
    ++calls.hostName;
    s.core.sharing.HostName = "office-pc";
  };
  t.s().ports.startup.collectWorkingDirList = [&calls](ProgramState&) { ++calls.dirList; };
}

TEST(DailyBackUp, FirstStartOfTheDayMakesTheSetAndTheSecondRewritesNothing) {
  test::TestState t;
  DataFolder folder(t);
  // The log switch is off here, yet the trace lines checked below are still expected from the
  // start that makes the set.
  t.s().startup.StartUpLogOn = false;
  WriteBackUpDataFiles(t);
  BackUpDiagnosticCalls calls;
  CountBackUpDiagnostics(t, calls);

  DailyBackUp(t.s());

  for (const SetMember& m : WeekdaySetMembers()) EXPECT_EQ(t.Read(SetFileName(kBackUpSet, m)), NewSetBytesOf(m)) << m.suffix;
  EXPECT_EQ(test::RecordBytes(folder.Records()), test::RecordBytes(BackUpStudentsCopied())) << "IDs lose their blanks on file too";
  EXPECT_EQ(BackUpMarkersOf(t), std::vector<std::string>{"3-Wednesday.CD"});
  EXPECT_EQ(t.Lines("3-Wednesday.CD"), (std::vector<std::string>{"9/15/2021", "10:15 AM"}));
  // This file appears when a set is made and stays away when none is. The tests use it as a second
  // sign beside the set itself.
  EXPECT_TRUE(t.Exists("pod"));
  EXPECT_TRUE(t.s().fs.List("*.part").empty());
  EXPECT_EQ(calls.systemInfo, 1);
  const std::vector<std::string> trace = folder.Trace();
  EXPECT_NE(std::find(trace.begin(), trace.end(), "File contains 1 extensions"), trace.end());
  EXPECT_NE(std::find(trace.begin(), trace.end(), "Host Name:office-pc"), trace.end());

  // The second start of the day: nothing of the set is written again.
  t.s().fs.Kill("pod");
  // If the second start copied again, "kept" would be replaced by the changed school text written
  // next.
  t.Write("3-WednesdayKVT.bkp", "kept");
  t.Write("kvt.dat", "Changed School\r\nab\r\n");
  DailyBackUp(t.s());
  EXPECT_EQ(t.Read("3-WednesdayKVT.bkp"), "kept");
  EXPECT_FALSE(t.Exists("pod"));
  EXPECT_EQ(calls.systemInfo, 1);
  EXPECT_EQ(calls.hostName, 2) << "the host name and the folder listing run at every start";
  EXPECT_EQ(calls.dirList, 2);
  EXPECT_TRUE(folder.told.empty());
}

TEST(DailyBackUp, MakesTheSetOnlyWhenItsMarkerNamesAnEarlierDay) {
  struct Case {
    const char* marker;  // "" for none
    bool made;
  };
  // The suffixes fit alphabetical order: AB sorts before today's CD, so the set is due, while CD
  // and the later DA leave it alone. With no marker the set is made.
  for (const Case& c : std::vector<Case>{{"", true}, {"3-Wednesday.AB", true}, {"3-Wednesday.CD", false}, {"3-Wednesday.DA", false}}) {
    test::TestState t;
    DataFolder folder(t);
    WriteBackUpDataFiles(t);
    // The marker is written empty, so its name alone has to decide.
    if (*c.marker) t.Write(c.marker, "");
    DailyBackUp(t.s());
    EXPECT_EQ(t.Exists("3-WednesdayMaindata.bkp"), c.made) << c.marker;
    EXPECT_EQ(t.Exists("pod"), c.made) << c.marker;
    const std::vector<std::string> trace = folder.Trace();
    EXPECT_EQ(std::find(trace.begin(), trace.end(), "Daily Backup was executed earlier this day.") != trace.end(), !c.made)
        << c.marker;
  }
}

TEST(DailyBackUp, ReplacesLastWeeksSetWholeAndKeepsOneMarker) {
  test::TestState t;
  DataFolder folder(t);
  WriteBackUpDataFiles(t);
  WritePreviousBackUpSet(t);
  t.Write("1-MondayMaindata.bkp", "another day's set");
  DailyBackUp(t.s());
  for (const SetMember& m : WeekdaySetMembers()) EXPECT_EQ(t.Read(SetFileName(kBackUpSet, m)), NewSetBytesOf(m)) << m.suffix;
  EXPECT_EQ(BackUpMarkersOf(t), std::vector<std::string>{"3-Wednesday.CD"});
  EXPECT_EQ(t.Read("1-MondayMaindata.bkp"), "another day's set");
}

TEST(DailyBackUp, StudentIdsLoseTheirBlanks) {
  struct Case {
    const char* id;
    const char* after;
    bool changed;
  };
  // The result tells whether the record's bytes changed, not whether blanks were seen. "1234" and
  // an ID of ten blanks both give false, since squeezing and padding them again yields the same
  // field.
  for (const Case& c : std::vector<Case>{{" 12 34", "1234", true},
                                         {"12 34     ", "1234", true},
                                         {"1 2 3 4 5 ", "12345", true},
                                         {"1234", "1234", false},
                                         {"          ", "", false},
                                         {"", "", false}}) {
    std::string bytes = Student("Abel Ann", c.id).Bytes();
    EXPECT_EQ(SqueezeStudentIdBlanks(bytes), c.changed) << c.id;
    // Both IDs are read back through a record, so the padding of the field is alike on the two
    // sides.
    EXPECT_EQ(StudentRecord(bytes).StudentID(), StudentRecord(Student("Abel Ann", c.after).Bytes()).StudentID()) << c.id;
    // The blank inside the name must survive: squeezing is limited to the ID field.
    EXPECT_EQ(StudentRecord(bytes).NameTrimmed(), "Abel Ann");
  }
}

// A full disk or a read-only file met part-way: here site.dat's copy
// cannot be written (a folder stands where its work file goes).
TEST(DailyBackUp, AFailurePartWayKeepsThePreviousSetAndSaysSo) {
  test::TestState t;
  DataFolder folder(t);
  WriteBackUpDataFiles(t);
  WritePreviousBackUpSet(t);
  fs::create_directories(t.DataFolder() / "3-WednesdaySite.bkp.part");
  BackUpDiagnosticCalls calls;
  CountBackUpDiagnostics(t, calls);

  DailyBackUp(t.s());

  // The trouble is with one member, but the whole set must still be last week's, including any
  // member whose own copy could be written. A mixture of two weeks would be no use for restoring.
  for (const SetMember& m : WeekdaySetMembers()) EXPECT_EQ(t.Read(SetFileName(kBackUpSet, m)), OldSetBytesOf(m)) << m.suffix;
  EXPECT_EQ(BackUpMarkersOf(t), std::vector<std::string>{"3-Wednesday.AB"}) << "not counted as made: the next start tries again";
  EXPECT_FALSE(t.Exists("pod"));
  // Work files that were already written have to be cleared away again when the back-up is given
  // up.
  EXPECT_FALSE(t.Exists("3-WednesdayMaindata.bkp.part"));
  ASSERT_EQ(folder.told.size(), 1u);
  EXPECT_NE(folder.told[0].find("could not make today's back-up"), std::string::npos) << folder.told[0];
  EXPECT_NE(folder.told[0].find("3-WednesdaySite.bkp"), std::string::npos) << folder.told[0];
  const std::string log = t.Read(MasterLogPath(t.s()));
  EXPECT_NE(log.find("Daily back-up 3-Wednesday not made"), std::string::npos) << log;
  // The system report belongs to a set that was made, so a failed back-up does not collect it.
  EXPECT_EQ(calls.systemInfo, 0);

  // Once the disk has room again, the next start makes the set.
  fs::remove(t.DataFolder() / "3-WednesdaySite.bkp.part");
  DailyBackUp(t.s());
  for (const SetMember& m : WeekdaySetMembers()) EXPECT_EQ(t.Read(SetFileName(kBackUpSet, m)), NewSetBytesOf(m)) << m.suffix;
  EXPECT_EQ(BackUpMarkersOf(t), std::vector<std::string>{"3-Wednesday.CD"});
}

// A data file missing: the opening that follows says so; no set is made
// without it, and last week's stays.
TEST(DailyBackUp, MakesNoSetWhileADataFileIsMissing) {
  // Takes away one data file per round, so the result cannot depend on where in the set the
  // missing file stands.
  for (const SetMember& gone : WeekdaySetMembers()) {
    test::TestState t;
    DataFolder folder(t);
    WriteBackUpDataFiles(t);
    WritePreviousBackUpSet(t);
    t.s().fs.Kill(gone.dataFile);
    DailyBackUp(t.s());
    for (const SetMember& m : WeekdaySetMembers()) EXPECT_EQ(t.Read(SetFileName(kBackUpSet, m)), OldSetBytesOf(m)) << gone.dataFile;
    EXPECT_EQ(BackUpMarkersOf(t), std::vector<std::string>{"3-Wednesday.AB"}) << gone.dataFile;
    // Unlike a failed write, a missing data file brings up no message from the back-up itself.
    EXPECT_TRUE(folder.told.empty()) << gone.dataFile;
  }
}

// After a cut at any point: the students are all there, each set file is
// whole (last week's bytes or today's), a marker naming today only over a
// whole new set, and the next start finishes the set.
bool BackUpMadeToday(test::TestState& t) {
  const std::vector<std::string> markers = BackUpMarkersOf(t);
  return std::any_of(markers.begin(), markers.end(), [](const std::string& m) { return NamesEqual(m, "3-Wednesday.CD"); });
}

void ExpectBackUpSetWholeAfterCut(test::TestState& t, std::uint64_t n) {
  const std::vector<StudentRecord> students = test::ReadRecords(t, "maindata.dat");
  const std::string onFile = test::RecordBytes(students);
  // The ID clean-up rewrites the student file, so a cut may leave it before or after that change,
  // but not with part of the records.
  EXPECT_TRUE(onFile == test::RecordBytes(BackUpStudentsOnFile()) || onFile == test::RecordBytes(BackUpStudentsCopied())) << n;
  bool allNew = true;
  for (const SetMember& m : WeekdaySetMembers()) {
    const std::string bytes = t.Read(SetFileName(kBackUpSet, m));
    EXPECT_TRUE(bytes == OldSetBytesOf(m) || bytes == NewSetBytesOf(m)) << n << " " << m.suffix;
    allNew = allNew && bytes == NewSetBytesOf(m);
  }
  // Some marker must survive a cut, so the old one may not be removed before the new one is there.
  // The assert leaves just this helper; the calling test goes on.
  ASSERT_FALSE(BackUpMarkersOf(t).empty()) << n;
  // Checked in one direction: today's marker requires a new set. New files under the old marker
  // are allowed, as after a cut just before the marker is written, and merely cause the set to be
  // made again.
  if (BackUpMadeToday(t)) {
    EXPECT_TRUE(allNew) << n;
  }
}

void ExpectNextStartFinishesBackUp(test::TestState& t, std::uint64_t n) {
  DailyBackUp(t.s());
  for (const SetMember& m : WeekdaySetMembers()) EXPECT_EQ(t.Read(SetFileName(kBackUpSet, m)), NewSetBytesOf(m)) << n << " " << m.suffix;
  // If a cut left two markers side by side, the next start has to remove the older one even when
  // it finds the set already made.
  EXPECT_EQ(BackUpMarkersOf(t), std::vector<std::string>{"3-Wednesday.CD"}) << n;
  EXPECT_EQ(test::RecordBytes(test::ReadRecords(t, "maindata.dat")), test::RecordBytes(BackUpStudentsCopied())) << n;
}

// In parts, so gtest's shards spread the sweep.
class DailyBackUpCrashSafetySweep : public ::testing::TestWithParam<test::SweepPart> {};

TEST_P(DailyBackUpCrashSafetySweep, EndedAtEveryPointTheNextStartFindsAWholeSet) {
  bool reachedEnd = false;
  // Every part starts at its own first point and moves on by the common step. The limit of 200
  // stops a run that keeps meeting fault points, and the check after the loop turns that into a
  // failure.
  for (std::uint64_t n = GetParam().First(); n < 200 && !reachedEnd; n += GetParam().Step()) {
    test::TestState t;
    DataFolder folder(t);
    WriteBackUpDataFiles(t);
    WritePreviousBackUpSet(t);
    // False from the helper means the back-up finished before point n, so this round also checks
    // an undisturbed run.
    reachedEnd = !test::EndsAtFaultPoint(n, [&] { DailyBackUp(t.s()); });
    ExpectBackUpSetWholeAfterCut(t, n);
    ExpectNextStartFinishesBackUp(t, n);
  }
  EXPECT_TRUE(reachedEnd);
}

TEST_P(DailyBackUpCrashSafetySweep, FailingAtEveryPointKeepsThePreviousSetAndTells) {
  bool reachedEnd = false;
  for (std::uint64_t n = GetParam().First(); n < 200 && !reachedEnd; n += GetParam().Step()) {
    test::TestState t;
    DataFolder folder(t);
    WriteBackUpDataFiles(t);
    WritePreviousBackUpSet(t);
    reachedEnd = !test::FailsAtFaultPoint(n, [&] { DailyBackUp(t.s()); });
    ExpectBackUpSetWholeAfterCut(t, n);
    // Ties the message to the marker: one box if the set does not count as made, none if the
    // failure came after today's marker was in place. A user is therefore not told of a failed
    // back-up that did succeed.
    EXPECT_EQ(folder.told.size(), BackUpMadeToday(t) ? 0u : 1u) << n;
    ExpectNextStartFinishesBackUp(t, n);
  }
  EXPECT_TRUE(reachedEnd);
}

INSTANTIATE_TEST_SUITE_P(Sweep, DailyBackUpCrashSafetySweep, test::SweepParts(5), test::SweepPartName);

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

TEST(BackUpToFloppy, ShowsTheWizardWithTheNotLoadedWordAndGivesTheSchoolBack) {
  test::TestState t;
  t.s().core.School = "Lincoln High";
  std::string seen;
  t.s().ports.maintenance.showBackUpWizard = [&seen](ProgramState& s, BackUpWizardForm form) {
    EXPECT_EQ(form, BackUpWizardForm::BackUp);
    seen = s.core.School;
  };
  BackUpToFloppy(t.s());
  EXPECT_EQ(seen, "Not Yet Known");
  EXPECT_EQ(t.s().core.School, "Lincoln High");
}

}  // namespace
}  // namespace kvt
