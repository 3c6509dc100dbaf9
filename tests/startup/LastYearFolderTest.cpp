// Last year's folder after the new year has begun: what the clear-out
// keeps, the hand-over at start, and the archive copies to and from the
// shared folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/SchoolYear.h"
#include "core/services/SchoolMode.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "startup/YearNames.h"
#include "startup/newyear/LastYearFolder.h"
#include "state/ProgramState.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"

namespace kvt {
namespace {

using Lines = std::vector<std::string>;

// A station whose data folder is still last year's, c:\kvt\kvt20, with
// this year's folder c:\kvt\kvt21 beside it.
struct LastYearStation {
  test::TestState t;
  // One call of the data copy as the station saw it: the two folders, plus the school name and
  // year folder in force at that moment. The archive code swaps those two for the length of a
  // copy, so they have to be caught inside the call; afterwards they are back to normal.
  struct Copy {
    std::string from, to, school, kvtDir;
  };
  std::vector<Copy> copies;

  // Builds the state in which the data folder and the pointer both still name kvt20 while the year
  // names are already this year's.
  LastYearStation() {
    SetYearNames(t.s());
    t.s().fs.MkDir("c:\\kvt\\kvt20");
    t.s().startup.DataFolder = "c:\\kvt\\kvt20";
    t.s().core.School = "Synthetic High School";
    // The pointer is indirect: KVTpath.txt holds the word Redirect and the path of where.txt, and
    // where.txt holds the data folder. A hand-over has to rewrite where.txt and leave KVTpath.txt
    // alone.
    WriteLines(t.s().fs, "c:\\kvt\\KVTpath.txt", {"Redirect", "c:\\kvt\\where.txt"});
    WriteLines(t.s().fs, "c:\\kvt\\where.txt", {"c:\\kvt\\kvt20"});
    // Stands in for the real copy and moves no files, so whatever appears on disk in these tests
    // was put there by the test or by the code under test. The lambda holds this, so a station
    // must stay where it was built.
    t.s().ports.sharing.copyDataFiles = [this](ProgramState& s, const std::string& from, const std::string& to) {
      copies.push_back({from, to, s.core.School, YearFolderName(s)});
    };
  }
  ProgramState& s() { return t.s(); }
};

TEST(ClearOutOldFiles, KeepsTheYearsFilesMovesSharingAndDeletesTheRest) {
  LastYearStation st;
  struct Case {
    const char* name;
    bool kept;
  };
  // Names are matched whole and without regard to case: MainData.DAT is kept, while
  // maindata.dat.old and site, which merely resemble kept names, go.
  const Case cases[] = {{"site.dat", true},     {"MainData.DAT", true},  {"extend.dat", true},
                        {"teacher.dat", true},   {"kvt.dat", true},       {"QXalias.dat", true},
                        {"myID.txt", true},      {"multidir.txt", true},  {"AlwaysPrintComments.txt", true},
                        {"safeNet.bkp", false},  {"date.dat", false},     {"list.dat", false},
                        {"maindata.dat.old", false}, {"site", false}};
  for (const Case& c : cases) st.t.Write(std::string("c:\\kvt\\kvt20\\") + c.name, c.name);
  st.t.Write("c:\\kvt\\kvt20\\sharing.txt", "\"Edit\",\"c:\\share\"\r\n");
  st.s().fs.MkDir("c:\\kvt\\kvt20\\0-Sunday");
  st.t.Write("c:\\kvt\\kvt20\\0-Sunday\\maindata.dat", "back-up");
  // ClearOutOldFiles is given no folder; it works on the current one, so the station has to be
  // moved there first.
  st.s().fs.ChDir("c:\\kvt\\kvt20");
  ClearOutOldFiles(st.s());
  for (const Case& c : cases) EXPECT_EQ(st.t.Exists(std::string("c:\\kvt\\kvt20\\") + c.name), c.kept) << c.name;
  EXPECT_FALSE(st.t.Exists("c:\\kvt\\kvt20\\sharing.txt"));
  EXPECT_EQ(st.t.Read("c:\\kvt\\kvt21\\sharing.txt"), "\"Edit\",\"c:\\share\"\r\n");
  EXPECT_TRUE(st.t.Exists("c:\\kvt\\kvt20\\0-Sunday\\maindata.dat")) << "folders stay";
}

// With a sharing.txt in both years the move is not made: this year's is not overwritten, and last
// year's is not deleted with the rest.
TEST(ClearOutOldFiles, ASharingFileThisYearAlreadyHasStaysInLastYears) {
  LastYearStation st;
  st.t.Write("c:\\kvt\\kvt20\\sharing.txt", "last year's");
  st.t.Write("c:\\kvt\\kvt21\\sharing.txt", "this year's");
  st.s().fs.ChDir("c:\\kvt\\kvt20");
  ClearOutOldFiles(st.s());
  EXPECT_EQ(st.t.Read("c:\\kvt\\kvt20\\sharing.txt"), "last year's");
  EXPECT_EQ(st.t.Read("c:\\kvt\\kvt21\\sharing.txt"), "this year's");
}

TEST(ClearOutOldFiles, NeverInThisYearsFolder) {
  // DataFolder still names kvt20 here, so it is the current folder that must hold the clear-out
  // back. The second spelling shows that the comparison ignores case. Both files are ones the
  // clear-out deletes from kvt20.
  for (const char* folder : {"c:\\kvt\\kvt21", "c:\\kvt\\KVT21"}) {
    LastYearStation st;
    st.t.Write("c:\\kvt\\kvt21\\date.dat", "today");
    st.t.Write("c:\\kvt\\kvt21\\safeNet.bkp", "rescue");
    st.s().fs.ChDir(folder);
    ClearOutOldFiles(st.s());
    EXPECT_TRUE(st.t.Exists("c:\\kvt\\kvt21\\date.dat")) << folder;
    EXPECT_TRUE(st.t.Exists("c:\\kvt\\kvt21\\safeNet.bkp")) << folder;
  }
}

TEST(LastYearDir, APendingInstallationIsLeftToTheNewYearCheck) {
  LastYearStation st;
  // An empty bump.tmp in this year's folder is enough to mark the installation as pending.
  st.t.Write("c:\\kvt\\kvt21\\bump.tmp", "");
  st.t.Write("c:\\kvt\\kvt20\\sharing.txt", "\"Edit\",\"c:\\share\"\r\n");
  // Called without EndReason, because here LastYearDir has to return and let the start go on.
  LastYearDir(st.s());
  EXPECT_TRUE(st.copies.empty());
  EXPECT_EQ(st.s().fs.CurDir(), "c:\\kvt\\kvt20");
}

TEST(LastYearDir, ThisYearsDataIsFetchedFromTheSharedFolderAndTheStartEnds) {
  for (const char* shared : {"c:\\share", "c:\\share\\"}) {
    LastYearStation st;
    st.t.Write("c:\\kvt\\kvt20\\sharing.txt", std::string("\"Edit\",\"") + shared + "\"\r\n");
    st.t.Write("c:\\kvt\\kvt20\\maindata.dat", "last year's students");
    st.t.host().AnswerMessage(ui::MsgResult::OK, "Data for the new year has been found on your network.");
    EXPECT_EQ(test::EndReason([&] { LastYearDir(st.s()); }), "new year's data fetched") << shared;
    ASSERT_EQ(st.copies.size(), 1u) << shared;
    EXPECT_EQ(st.copies[0].from, "c:\\share\\");
    EXPECT_EQ(st.copies[0].to, "c:\\kvt\\kvt21");
    // The school is called LastYear while the copy runs, and the next check finds the real name
    // back although the start has ended.
    EXPECT_EQ(st.copies[0].school, "LastYear");
    EXPECT_EQ(st.s().core.School, "Synthetic High School");
    EXPECT_EQ(st.t.Lines("c:\\kvt\\KVTpath.txt"), (Lines{"Redirect", "c:\\kvt\\where.txt"}));
    EXPECT_EQ(st.t.Lines("c:\\kvt\\where.txt"), Lines{"c:\\kvt\\kvt21"});
    EXPECT_EQ(st.t.Read("c:\\kvt\\kvt20\\maindata.dat"), "last year's students");
  }
}

TEST(LastYearDir, WithoutSharingTheInstallationChoicesOpenAndTheStartEnds) {
  LastYearStation st;
  std::string caption;
  // Without a sharing.txt there is nowhere to fetch from, so the hand-over goes to this window
  // instead; the stub keeps its caption.
  st.s().ports.startup.showNewYearCaptioned = [&](ProgramState&, const std::string& text) { caption = text; };
  EXPECT_EQ(test::EndReason([&] { LastYearDir(st.s()); }), "new data to install");
  EXPECT_EQ(caption, "You must first install the new data for this year.");
  EXPECT_TRUE(st.copies.empty());
}

// In parts, so gtest's shards spread the sweep.
class LastYearDirSweep : public ::testing::TestWithParam<test::SweepPart> {};

TEST_P(LastYearDirSweep, ThePointerAndTheSharingFileAreEachInOnePlaceAtEveryFaultPoint) {
  // Each part takes every Step()th fault point from its own First(), so the parts share out the
  // points between them. The loop has no upper limit; it ends at the first n that the run does not
  // reach.
  for (std::uint64_t n = GetParam().First();; n += GetParam().Step()) {
    // A new station for each point, since the run before may have stopped with its files half
    // changed.
    LastYearStation st;
    st.t.Write("c:\\kvt\\kvt20\\sharing.txt", "\"Edit\",\"c:\\share\"\r\n");
    st.t.Write("c:\\kvt\\kvt20\\date.dat", "old");
    st.t.host().SetMessageResponder([](const ui::MessageRequest&) { return ui::MsgResult::OK; });
    const bool reached = test::EndsAtFaultPoint(n, [&] { LastYearDir(st.s()); });
    const Lines pointer = st.t.Lines("c:\\kvt\\where.txt");
    EXPECT_TRUE(pointer == Lines{"c:\\kvt\\kvt20"} || pointer == Lines{"c:\\kvt\\kvt21"}) << "fault point " << n;
    // Two booleans that must differ: true and true would mean the file was left in both folders,
    // false and false that it was lost between them.
    EXPECT_NE(st.t.Exists("c:\\kvt\\kvt20\\sharing.txt"), st.t.Exists("c:\\kvt\\kvt21\\sharing.txt"))
        << "fault point " << n;
    EXPECT_EQ(st.t.Lines("c:\\kvt\\KVTpath.txt"), (Lines{"Redirect", "c:\\kvt\\where.txt"})) << "fault point " << n;
    // Tested last, so that the run that finishes without a fault is checked as well.
    if (!reached) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Sweep, LastYearDirSweep, test::SweepParts(2), test::SweepPartName);

// From this year's folder, which holds sharing.txt.
struct ThisYearStation : LastYearStation {
  // The base constructor has just made kvt20, still empty, and it is removed again so that last
  // year is missing. The ChDir must come before the Write, because sharing.txt is a relative name,
  // as is the ..\kvt20 the archive copies use.
  ThisYearStation() {
    s().fs.RmDir("c:\\kvt\\kvt20");
    s().fs.ChDir("c:\\kvt\\kvt21");
    t.Write("sharing.txt", "\"Edit\",\"c:\\share\"\r\n");
    s().fs.MkDir("c:\\share");
  }
};

TEST(RecoverArchive, RebuildsAMissingLastYearUnderLastYearsName) {
  ThisYearStation st;
  // The year at the end of the name tells whose data was published; the same file ending in kvt21
  // does not count as last year's.
  st.t.Write("c:\\share\\maindata.BM2.kvt20", "published last year");
  RecoverArchive(st.s());
  ASSERT_EQ(st.copies.size(), 1u);
  EXPECT_EQ(st.copies[0].from, "c:\\share\\");
  EXPECT_EQ(st.copies[0].to, "..\\kvt20");
  EXPECT_EQ(st.copies[0].school, "Recover Archive");
  // During the copy the year folder is kvt20, and the next check finds it back at kvt21.
  EXPECT_EQ(st.copies[0].kvtDir, "kvt20");
  EXPECT_EQ(YearFolderName(st.s()), "kvt21");
  EXPECT_EQ(st.s().core.School, "Synthetic High School");
  // The recorded copy creates nothing, so RecoverArchive must have made the folder itself.
  EXPECT_TRUE(st.s().fs.FolderExists("c:\\kvt\\kvt20"));
}

TEST(RecoverArchive, NothingPublishedOrTheFolderThereCopiesNothing) {
  {
    ThisYearStation st;
    st.t.Write("c:\\share\\maindata.BM2.kvt21", "this year's only");
    RecoverArchive(st.s());
    EXPECT_TRUE(st.copies.empty());
    EXPECT_FALSE(st.s().fs.FolderExists("c:\\kvt\\kvt20"));
  }
  {
    ThisYearStation st;
    st.t.Write("c:\\share\\maindata.BM2.kvt20", "published last year");
    st.s().fs.MkDir("c:\\kvt\\kvt20");
    // This file is what makes the folder count as present; an empty kvt20 is filled again, as the
    // next test shows.
    st.t.Write("c:\\kvt\\kvt20\\maindata.dat", "last year's students");
    RecoverArchive(st.s());
    EXPECT_TRUE(st.copies.empty());
    EXPECT_EQ(YearFolderName(st.s()), "kvt21");
  }
}

TEST(RecoverArchive, AFolderARecoveryLeftWithoutStudentsIsFilledAgain) {
  ThisYearStation st;
  st.t.Write("c:\\share\\maindata.BM2.kvt20", "published last year");
  st.s().fs.MkDir("c:\\kvt\\kvt20");
  RecoverArchive(st.s());
  ASSERT_EQ(st.copies.size(), 1u);
  EXPECT_EQ(st.copies[0].to, "..\\kvt20");
}

TEST(PublishArchive, GivesTheSharedFolderLastYearAndRestoresOnAFailedCopy) {
  ThisYearStation st;
  st.s().core.sharing.SetSharedFolder("c:\\share\\");
  st.s().ports.sharing.copyDataFiles = [&](ProgramState& s, const std::string& from, const std::string& to) {
    st.copies.push_back({from, to, s.core.School, YearFolderName(s)});
    // Thrown after the call is recorded, so the test sees both the swapped year and what is left
    // after the failure. PublishArchive has to absorb the error, since one that escaped would fail
    // the test.
    throw FileError(ErrDeviceUnavailable, to, FileOp::Copy);
  };
  PublishArchive(st.s());
  ASSERT_EQ(st.copies.size(), 1u);
  EXPECT_EQ(st.copies[0].from, "..\\kvt20");
  EXPECT_EQ(st.copies[0].to, "c:\\share\\");
  EXPECT_EQ(st.copies[0].kvtDir, "kvt20");
  EXPECT_EQ(YearFolderName(st.s()), "kvt21");
  EXPECT_EQ(st.s().core.School, "Synthetic High School");
}

TEST(DumpSoftwareArchive, LastYearsProgramCopiesGoFromBothFolders) {
  ThisYearStation st;
  st.s().core.sharing.SetSharedFolder("c:\\share\\");
  const std::string base = st.s().BasePath();
  for (const std::string& folder : {base, std::string("c:\\share\\")}) {
    st.t.Write(folder + "kvt20.08-09-20.exe", "old");
    st.t.Write(folder + "kvt21.08-09-21.exe", "this year");
    // Begins with last year's name but lacks the date and .exe, so matching on kvt20 alone would
    // wrongly delete it.
    st.t.Write(folder + "kvt20", "not a program copy");
  }
  DumpSoftwareArchive(st.s());
  for (const std::string& folder : {base, std::string("c:\\share\\")}) {
    EXPECT_FALSE(st.t.Exists(folder + "kvt20.08-09-20.exe")) << folder;
    EXPECT_TRUE(st.t.Exists(folder + "kvt21.08-09-21.exe")) << folder;
    EXPECT_TRUE(st.t.Exists(folder + "kvt20")) << folder;
  }
  DumpSoftwareArchive(st.s());  // nothing left to match: nothing happens
}

}  // namespace
}  // namespace kvt
