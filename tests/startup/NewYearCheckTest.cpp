// The new school year at start: folder lines carried to this year, the
// newest published student file, the pending installation with its
// sources and its abort, installed .kvt files over existing ones, and the
// archive label of a folder that is not this year's.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/services/MasterLog.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "startup/YearNames.h"
#include "startup/newyear/NewYearCheck.h"
#include "startup/newyear/NewYearFolders.h"
#include "startup/newyear/NewYearInstall.h"
#include "state/ProgramState.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"

namespace kvt {
namespace {

using Lines = std::vector<std::string>;

// Drives the year change at program start, on a test disk where this year is kvt21 and last year
// kvt20. Two tests check pure rules on lines and file names; the others set the year names and
// folders, write files, queue message answers and then run IsThisNewYear or RenameKvtFiles. The
// returned StartUpNext tells how the start continues, and an ending of the program is caught
// through test::EndReason. The sweeps repeat a run with a failure at successive fault points and
// check what is left on disk.
TEST(FolderLineForThisYear, OnlyAWholeLastYearFolderChanges) {
  struct Case {
    const char* line;
    const char* carried;
  };
  // The folder is what follows the first #, and only its last component is compared, whole and
  // without regard to case. So d:\kvt20\kvt20 changes once, at the end, while kvt20data and xkvt20
  // stay. A changed line loses its trailing backslash, the caption is untouched, and a line
  // without # comes back as it was.
  const Case cases[] = {
      {"School A#c:\\kvt\\SchoolA\\kvt20", "School A#c:\\kvt\\SchoolA\\kvt21"},
      {"Parent#d:\\kvt20\\kvt20", "Parent#d:\\kvt20\\kvt21"},
      {"kvt20 caption#c:\\kvt\\KVT20\\", "kvt20 caption#c:\\kvt\\kvt21"},
      {"Other#c:\\kvt20data\\other", "Other#c:\\kvt20data\\other"},
      {"Near#c:\\kvt\\xkvt20", "Near#c:\\kvt\\xkvt20"},
      {"no hash c:\\kvt\\kvt20", "no hash c:\\kvt\\kvt20"},
      {"Hash#c:\\a#b\\kvt20", "Hash#c:\\a#b\\kvt21"},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderLineForThisYear(c.line, "kvt20", "kvt21"), c.carried) << c.line;
}

TEST(NewestPublishedStudentFile, PublishedSequenceThenHighestDayAndNumber) {
  // BN10 must beat BN2, so the number after the day letters is compared as a number; as text BN2
  // would come out on top. BZ1 has the latest day but belongs to kvt20 and is passed over.
  const Lines names = {"maindata.BM9.kvt21", "maindata.BN2.kvt21", "maindata.BN10.kvt21", "maindata.BZ1.kvt20",
                       "maindata.kvt21"};
  struct Case {
    const char* sequence;
    const char* chosen;
  };
  // A sequence that names an existing file wins even over a newer one: BM9 is chosen although BN10
  // is there. An empty sequence, or one without a file, falls back to the highest day and number.
  const Case cases[] = {
      {"", "maindata.BN10.kvt21"},
      {"BM9", "maindata.BM9.kvt21"},
      {"BX1", "maindata.BN10.kvt21"},  // names no file here
  };
  for (const Case& c : cases) EXPECT_EQ(NewestPublishedStudentFile(names, c.sequence, "kvt21"), c.chosen) << c.sequence;
  // A student file without day and number is not a candidate, so the result is empty.
  EXPECT_EQ(NewestPublishedStudentFile({"maindata.kvt21", "site.kvt21"}, "", "kvt21"), "");
}

// A start on this year's folder with a pending installation.
struct PendingYear {
  test::TestState t;
  PendingYear() {
    SetYearNames(t.s());
    t.s().startup.DataFolder = "c:\\kvt\\kvt21";
    t.s().fs.MkDir("c:\\kvt\\kvt20");
    // The presence of bump.tmp, here empty, is what marks an installation as pending.
    t.Write("bump.tmp", "");
  }
  ProgramState& s() { return t.s(); }
};

TEST(CarryOverLastYear, TheNewConfigurationComesFromTheBestSource) {
  struct Case {
    const char* name;
    bool shipped, lastYears, own;
    const char* expected;
  };
  // The rows drop one source at a time, so each shows the next in rank: newkvt.dat, then last
  // year's kvt.dat, then the one already in this year's folder.
  const Case cases[] = {
      {"shipped over both", true, true, true, "shipped"},
      {"last year's over this year's", false, true, true, "last year"},
      {"this year's own", false, false, true, "own"},
  };
  for (const Case& c : cases) {
    PendingYear p;
    // A site.dat has to be found as well, or the installation aborts before the configuration is
    // replaced.
    p.t.Write("c:\\kvt\\kvt20\\site.dat", "site\r\n");
    if (c.shipped) p.t.Write("newkvt.dat", "shipped\r\nline 2\r\n");
    if (c.lastYears) p.t.Write("c:\\kvt\\kvt20\\kvt.dat", "last year\r\nline 2\r\n");
    if (c.own) p.t.Write("kvt.dat", "own\r\nline 2\r\n");
    p.t.host().AnswerMessage(ui::MsgResult::OK, "Your software has been updated for the 2021-2022 school year.");
    EXPECT_EQ(IsThisNewYear(p.s()), StartUpNext::FromTheTop) << c.name;
    // Both lines are compared, so the file must have come over whole and not just its first line,
    // which is also what ends up in School.
    EXPECT_EQ(p.t.Lines("kvt.dat"), (Lines{c.expected, "line 2"})) << c.name;
    EXPECT_EQ(p.s().core.School, c.expected) << c.name;
    // A bump.tmp left behind would make the next start install again.
    for (const char* gone : {"bump.tmp", "kvt.tmp", "newkvt.dat"}) EXPECT_FALSE(p.t.Exists(gone)) << c.name << gone;
    const Lines log = p.t.Lines(kInstallLog);
    EXPECT_EQ(std::count(log.begin(), log.end(), "newkvt.dat file shipped"), c.shipped ? 1 : 0) << c.name;
  }
}

TEST(CarryOverLastYear, WithoutAnySiteFileTheInstallationWaitsForTheNextStart) {
  PendingYear p;
  p.t.Write("c:\\kvt\\kvt20\\kvt.dat", "last year\r\n");
  p.t.Write("kvt.dat", "own\r\n");
  p.t.host().AnswerMessage(ui::MsgResult::OK, "Cannot locate last year's site.dat file");
  EXPECT_EQ(test::EndReason([&] { IsThisNewYear(p.s()); }), "installation aborted");
  EXPECT_TRUE(p.t.Exists("bump.tmp"));
  // Last year's kvt.dat would normally replace this one. That it still reads "own" shows that the
  // abort comes before any replacement, and with bump.tmp kept the next start can try again.
  EXPECT_EQ(p.t.Lines("kvt.dat"), Lines{"own"});
  const Lines log = p.t.Lines(kInstallLog);
  // The lines below index from the end, and size() - 2 on a shorter log would wrap round to a huge
  // index.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "Installation Aborted: Cannot locate last year's site.dat file");
  EXPECT_EQ(log.back(), std::string(61, '+'));
}

// A parent folder named like a year folder: last year's folder is the one
// beside this year's, not one found where the year text first occurs.
TEST(CarryOverLastYear, LastYearIsBesideThisYearUnderAParentNamedLikeAYear) {
  // With the parent c:\kvt21, changing the first kvt21 in c:\kvt21\kvt21 would point to
  // c:\kvt20\kvt21. The right folder is c:\kvt21\kvt20, and the text "beside" is found only there.
  for (const std::string parent : {"c:\\kvt2021", "c:\\kvt21", "c:\\kvt20"}) {
    test::TestState t;
    SetYearNames(t.s());
    t.s().fs.MkDir(parent);
    t.s().fs.MkDir(parent + "\\kvt21");
    t.s().fs.MkDir(parent + "\\kvt20");
    t.Write(parent + "\\kvt20\\kvt.dat", "beside\r\n");
    t.Write(parent + "\\kvt20\\site.dat", "site\r\n");
    t.Write(parent + "\\kvt21\\bump.tmp", "");
    t.s().startup.DataFolder = parent + "\\kvt21";
    // Makes this year's folder the working directory too, in step with DataFolder.
    t.s().fs.ChDir(parent + "\\kvt21");
    t.host().AnswerMessage(ui::MsgResult::OK, "Your software has been updated");
    EXPECT_EQ(IsThisNewYear(t.s()), StartUpNext::FromTheTop) << parent;
    EXPECT_EQ(t.Lines(parent + "\\kvt21\\kvt.dat"), Lines{"beside"}) << parent;
    EXPECT_EQ(t.Lines("c:\\kvt\\KVTpath.txt"), Lines{parent + "\\kvt21"}) << parent;
  }
}

// In parts, so gtest's shards spread the sweep.
class CarryOverLastYearSweep : public ::testing::TestWithParam<test::SweepPart> {};

TEST_P(CarryOverLastYearSweep, EveryFaultPointLeavesTheOldOrTheFinishedConfiguration) {
  // Each part begins at its own number and moves on by the common step, so the parts share out the
  // fault points. There is no upper limit: the loop ends with the first run that gets through
  // without reaching fault point n.
  for (std::uint64_t n = GetParam().First();; n += GetParam().Step()) {
    // A run changes the disk, so each fault point starts from a new one.
    PendingYear p;
    p.t.Write("c:\\kvt\\kvt20\\kvt.dat", "last year\r\n");
    p.t.Write("c:\\kvt\\kvt20\\site.dat", "new site\r\n");
    p.t.Write("newkvt.dat", "shipped\r\n");
    p.t.Write("kvt.dat", "own\r\n");
    p.t.Write("site.dat", "old site\r\n");
    p.t.host().AnswerMessage(ui::MsgResult::OK, "Your software has been updated");
    const bool reached = test::EndsAtFaultPoint(n, [&] { IsThisNewYear(p.s()); });
    const Lines kvt = p.t.Lines("kvt.dat");
    // A mixture or an empty file would fail here. "last year" is not accepted either, because the
    // shipped file outranks it.
    EXPECT_TRUE(kvt == Lines{"own"} || kvt == Lines{"shipped"}) << "fault point " << n;
    const Lines site = p.t.Lines("site.dat");
    EXPECT_TRUE(site == Lines{"old site"} || site == Lines{"new site"}) << "fault point " << n;
    // Done means done with the shipped configuration; else it is all still to do.
    if (!p.t.Exists("bump.tmp")) {
      EXPECT_EQ(kvt, Lines{"shipped"}) << "fault point " << n;
    } else {
      // With bump.tmp still there the next start repeats the installation, and it needs newkvt.dat
      // as its source.
      EXPECT_TRUE(p.t.Exists("newkvt.dat")) << "fault point " << n;
    }
    if (!reached) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Sweep, CarryOverLastYearSweep, test::SweepParts(3), test::SweepPartName);

// This year's data fetched from the shared folder into a new folder: each
// file arrives whole, and kvt.dat only once the rest is there.
// In parts, so gtest's shards spread the sweep.
class IsThisNewYearSweep : public ::testing::TestWithParam<test::SweepPart> {};

TEST_P(IsThisNewYearSweep, AFetchCutShortLeavesWholeFilesAndKvtDatLast) {
  // Pairs the name in the shared folder with the name in the data folder. The student file carries
  // a day and number that are dropped on arrival.
  const std::vector<std::pair<std::string, std::string>> published = {
      {"maindata.BM2.kvt21", "maindata.dat"}, {"extend.kvt21", "extend.dat"}, {"teacher.kvt21", "teacher.dat"},
      {"site.kvt21", "site.dat"},             {"pubseq.dat", "pubseq.dat"},   {"kvt.kvt21", "kvt.dat"}};
  for (std::uint64_t n = GetParam().First();; n += GetParam().Step()) {
    test::TestState t;
    SetYearNames(t.s());
    // The working directory is moved out first so that this year's folder can be removed; the
    // fetch then has to make it anew.
    t.s().fs.ChDir("c:\\kvt");
    t.s().fs.RmDir("c:\\kvt\\kvt21");
    t.s().fs.MkDir("c:\\kvt\\kvt20");
    t.s().fs.MkDir("c:\\share");
    // Last year's sharing.txt is how a new folder learns where the shared folder is.
    t.Write("c:\\kvt\\kvt20\\sharing.txt", "\"Edit\",\"c:\\share\"\r\n");
    for (const auto& [name, local] : published) t.Write("c:\\share\\" + name, "published " + local);
    t.s().startup.DataFolder = "c:\\kvt\\kvt21";
    t.host().AnswerMessage(ui::MsgResult::Yes, "Data files have been located in your shared directory");
    const bool reached = test::EndsAtFaultPoint(n, [&] { IsThisNewYear(t.s()); });
    for (const auto& [name, local] : published) {
      const std::string path = "c:\\kvt\\kvt21\\" + local;
      // A file that has not arrived yet is fine after a cut; one that is there must be complete.
      if (t.Exists(path)) {
        EXPECT_EQ(t.Read(path), "published " + local) << "fault point " << n;
      }
      // Once kvt.dat exists the other five must exist too, so a folder holding kvt.dat has the
      // full set.
      if (t.Exists("c:\\kvt\\kvt21\\kvt.dat")) {
        EXPECT_TRUE(t.Exists(path)) << "fault point " << n << " " << local;
      }
    }
    if (!reached) {
      // A fetch that ran to its end also leaves the sharing settings in the new folder.
      EXPECT_TRUE(t.Exists("c:\\kvt\\kvt21\\sharing.txt"));
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sweep, IsThisNewYearSweep, test::SweepParts(2), test::SweepPartName);

TEST(RenameKvtFiles, InstalledFilesTakeTheirPlaces) {
  test::TestState t;
  SetYearNames(t.s());
  t.Write("maindata.kvt", "installed students");
  t.Write("extend.kvt", "installed history");
  // Neither .dat was written beforehand, so no overwrite warning is queued and the call is
  // expected to return, unlike in the test below.
  RenameKvtFiles(t.s());
  EXPECT_EQ(t.Read("maindata.dat"), "installed students");
  EXPECT_EQ(t.Read("extend.dat"), "installed history");
  EXPECT_TRUE(t.s().fs.List("*.kvt").empty());
}

TEST(RenameKvtFiles, DataInstalledOverCurrentRecordsIsReportedAndEnds) {
  test::TestState t;
  SetYearNames(t.s());
  // The station name and the text of myID.txt are given so that they can be found again in the log
  // line about the overwrite.
  t.s().core.sharing.HostName = "HOST1";
  t.Write("myID.txt", "Front Desk\r\n");
  t.Write("maindata.dat", "current students");
  t.Write("maindata.kvt", "installed students");
  // Two messages come in this order: the warning about the overwrite, then the request to start
  // again.
  t.host().AnswerMessage(ui::MsgResult::OK, "You have installed new data over your current records!");
  t.host().AnswerMessage(ui::MsgResult::OK, "Now please resart your Quorin Level Program");
  // The program ends even though the file did take its place. The installed data has won, and the
  // .kvt is gone.
  EXPECT_EQ(test::EndReason([&] { RenameKvtFiles(t.s()); }), "TwiceIsBad");
  EXPECT_EQ(t.Read("maindata.dat"), "installed students");
  EXPECT_FALSE(t.Exists("maindata.kvt"));
  const Lines log = t.Lines(MasterLogPath(t.s()));
  // One line is for the overwrite and one for the report that was not sent. The indexing below
  // relies on there being two.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("HOST1"), std::string::npos);
  EXPECT_NE(log[0].find("Front Desk"), std::string::npos);
  EXPECT_NE(log[0].find(" - DATA OVERWRITE!"), std::string::npos);
  EXPECT_NE(log[1].find("SMTP has been disabled. Report not sent"), std::string::npos);
}

// A .kvt that cannot be put in place (here its .dat is a folder) is kept,
// not deleted, and the user is told to call instead of starting again.
TEST(RenameKvtFiles, AKvtFileThatCannotTakeItsPlaceIsKeptAndSaid) {
  test::TestState t;
  SetYearNames(t.s());
  // A folder with the target's name stands in the way, so the .kvt cannot be moved onto it.
  t.s().fs.MkDir("maindata.dat");
  t.Write("maindata.kvt", "installed students");
  t.host().AnswerMessage(ui::MsgResult::OK, "You have installed new data over your current records!");
  // This takes the place of the request to start again, and names the file that is in trouble.
  t.host().AnswerMessage(ui::MsgResult::OK, "could not be put in place of maindata.dat");
  EXPECT_EQ(test::EndReason([&] { RenameKvtFiles(t.s()); }), "TwiceIsBad");
  EXPECT_EQ(t.Read("maindata.kvt"), "installed students");
  EXPECT_NE(t.Read(MasterLogPath(t.s())).find("TwiceIsBad: maindata.kvt could not be replaced"), std::string::npos);
}

// In parts, so gtest's shards spread the sweep.
class RenameKvtFilesSweep : public ::testing::TestWithParam<test::SweepPart> {};

TEST_P(RenameKvtFilesSweep, TheDatFileIsOldOrInstalledAtEveryFaultPoint) {
  for (std::uint64_t n = GetParam().First();; n += GetParam().Step()) {
    test::TestState t;
    SetYearNames(t.s());
    t.Write("maindata.dat", "current students");
    t.Write("maindata.kvt", "installed students");
    t.host().AnswerMessage(ui::MsgResult::OK, "You have installed new data over your current records!");
    // A fault can lead to messages other than the queued one, so the responder answers OK to
    // whatever else is asked.
    t.host().SetMessageResponder([](const ui::MessageRequest&) { return ui::MsgResult::OK; });
    const bool reached = test::EndsAtFaultPoint(n, [&] { RenameKvtFiles(t.s()); });
    const std::string dat = t.Read("maindata.dat");
    EXPECT_TRUE(dat == "current students" || dat == "installed students") << "fault point " << n;
    // If maindata.dat still holds the current students, the .kvt must still be there, or the
    // installed data would be lost altogether.
    EXPECT_TRUE(dat == "installed students" || t.Exists("maindata.kvt")) << "fault point " << n;
    if (!reached) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Sweep, RenameKvtFilesSweep, test::SweepParts(2), test::SweepPartName);

TEST(IsThisNewYear, AMissingFolderWithNothingToFillItOpensTheInstallationChoices) {
  test::TestState t;
  SetYearNames(t.s());
  t.s().fs.ChDir("c:\\kvt");
  t.s().fs.RmDir("c:\\kvt\\kvt21");
  t.s().startup.DataFolder = "c:\\kvt\\kvt21";
  int shown = 0;
  // Stands in for the window with the installation choices. The check inside shows that the
  // missing folder has been made and entered before the window opens.
  t.s().ports.startup.showNewYear = [&](ProgramState& s) {
    ++shown;
    EXPECT_EQ(s.fs.CurDir(), "c:\\kvt\\kvt21");
  };
  EXPECT_EQ(IsThisNewYear(t.s()), StartUpNext::FromTheTop);
  EXPECT_EQ(shown, 1);
}

// bump.tmp with no kvt.dat anywhere: the upgrade window's load may unpack
// an installation (unseen); one that leaves nothing to carry is bounded.
TEST(IsThisNewYear, APendingInstallationWithoutConfigurationGoesToTheUpgradeWindow) {
  {
    PendingYear p;
    p.t.Write("site.dat", "site\r\n");
    // Plays an upgrade window that unpacks last year's kvt.dat and reports success. The check must
    // then pick that file up and finish the installation in the same call.
    p.s().ports.startup.showLastYearGone = [](ProgramState& s) {
      WriteLines(s.fs, "c:\\kvt\\kvt20\\kvt.dat", {"unpacked school"});
      return true;
    };
    p.t.host().AnswerMessage(ui::MsgResult::OK, "Your software has been updated");
    EXPECT_EQ(IsThisNewYear(p.s()), StartUpNext::FromTheTop);
    EXPECT_EQ(p.t.Lines("kvt.dat"), Lines{"unpacked school"});
  }
  {
    PendingYear p;
    int shown = 0;
    // Reports false and writes nothing, so each new pass finds the same state as before. Only the
    // limit on repeats can end this.
    p.s().ports.startup.showLastYearGone = [&](ProgramState&) {
      ++shown;
      return false;
    };
    p.t.host().AnswerMessage(ui::MsgResult::OK, "could not finish setting up this year's data folder");
    EXPECT_EQ(test::EndReason([&] { IsThisNewYear(p.s()); }), "new-year check repeats");
    // More than one showing proves that the check did go round again before it gave up.
    EXPECT_GT(shown, 1);
    EXPECT_TRUE(p.t.Exists("bump.tmp"));
  }
}

// The folder picked from the list is used for this start only: the pointer
// keeps the folder it named, also after an installation in the chosen one.
TEST(IsThisNewYear, TheChosenFolderIsForThisStartOnly) {
  test::TestState t;
  SetYearNames(t.s());
  // The folder list is a real form here, so a screen is needed.
  t.AttachScreen();
  WriteLines(t.s().fs, "c:\\kvt\\KVTpath.txt", {"c:\\kvt\\kvt21"});
  t.Write("MultiDir.txt", "School A#c:\\kvt\\SchoolA\\kvt21\r\n");
  for (const char* folder : {"c:\\kvt\\SchoolA", "c:\\kvt\\SchoolA\\kvt21", "c:\\kvt\\SchoolA\\kvt20"}) {
    t.s().fs.MkDir(folder);
  }
  // The pending installation lies in the chosen folder, not in the one the pointer names.
  // Installing there is the case in which the pointer could be overwritten.
  t.Write("c:\\kvt\\SchoolA\\kvt21\\bump.tmp", "");
  t.Write("c:\\kvt\\SchoolA\\kvt20\\kvt.dat", "School A\r\n");
  t.Write("c:\\kvt\\SchoolA\\kvt20\\site.dat", "site\r\n");
  t.s().startup.DataFolder = "c:\\kvt\\kvt21";
  // Index 0 is the button for the first line of MultiDir.txt, School A.
  t.host().OnModal("frmMultiDir", [](ui::Form& f) { f.FindAs<ui::CommandButton>("LaunchDir", 0)->Press(); });
  t.host().AnswerMessage(ui::MsgResult::OK, "Your software has been updated");
  EXPECT_EQ(IsThisNewYear(t.s()), StartUpNext::FromTheTop);
  EXPECT_EQ(t.Lines("c:\\kvt\\SchoolA\\kvt21\\kvt.dat"), Lines{"School A"});
  EXPECT_EQ(t.Lines("c:\\kvt\\KVTpath.txt"), Lines{"c:\\kvt\\kvt21"});
  EXPECT_EQ(t.s().startup.DataPath, "c:\\kvt\\SchoolA\\kvt21");
  t.s().forms->DestroyAll();
}

TEST(IsThisNewYear, ADriveThatIsNotThereAsksAbortRetryOrIgnore) {
  struct Case {
    ui::MsgResult answer;
    std::optional<std::string> end;
    bool paused;
  };
  // An empty end means the program goes on. Retry does not look for the drive again within this
  // run: it pauses and then ends, asking for a new launch.
  const Case cases[] = {{ui::MsgResult::Abort, "abort", false},
                        {ui::MsgResult::Retry, "retry: launch again", true},
                        {ui::MsgResult::Ignore, std::nullopt, false}};
  for (const Case& c : cases) {
    test::TestState t;
    SetYearNames(t.s());
    t.s().startup.DataFolder = "q:\\kvt\\kvt21";
    bool paused = false;
    t.s().ports.startup.repaintPause = [&](ProgramState&) { paused = true; };
    t.host().AnswerMessage(c.answer, "Unable to locate drive q: Perhaps your network is down");
    // Ignore is the one answer that goes on, so it alone brings the second message about data that
    // may not be current.
    if (!c.end) t.host().AnswerMessage(ui::MsgResult::OK, "The data you are about to view may not be current.");
    // Starts with a value other than the expected one, so LoadSiteData can come only from the
    // call. When the program ends, nothing is assigned.
    StartUpNext next = StartUpNext::GoOn;
    EXPECT_EQ(test::EndReason([&] { next = IsThisNewYear(t.s()); }), c.end);
    if (!c.end) {
      EXPECT_EQ(next, StartUpNext::LoadSiteData);
    }
    EXPECT_EQ(paused, c.paused);
  }
}

// Any other failure while this year's folder is made: the shared folder is
// given up for this start and the working directory is set again.
TEST(IsThisNewYear, AnotherFailureGivesUpTheSharedFolderAndStartsAgain) {
  test::TestState t;
  SetYearNames(t.s());
  t.s().fs.ChDir("c:\\kvt");
  t.s().fs.RmDir("c:\\kvt\\kvt21");
  t.s().startup.DataFolder = "c:\\kvt\\kvt21";
  t.s().core.sharing.SetSharedFolder("c:\\share");
  // The window's port throws a file error in place of a real failure, which happens after the
  // folder step has begun.
  t.s().ports.startup.showNewYear = [](ProgramState&) { throw FileError(ErrPathFileAccess, "c:\\share\\x"); };
  std::vector<std::string> calls;
  t.s().ports.sharing.setSharingPath = [&](ProgramState&) { calls.push_back("setSharingPath"); };
  t.s().ports.startup.showWorkingDirectoryFixed = [&](ProgramState&) { calls.push_back("frmWorkingDirectoryFixed"); };
  // Cancel gives up the shared folder: its path must then be empty and SharingStop set.
  t.host().AnswerMessage(ui::MsgResult::Cancel, "Can't get to c:\\share\\");
  EXPECT_EQ(IsThisNewYear(t.s()), StartUpNext::FromTheTop);
  // The order matters as well: the sharing path is set before the working directory is put right.
  EXPECT_EQ(calls, (std::vector<std::string>{"setSharingPath", "frmWorkingDirectoryFixed"}));
  EXPECT_TRUE(t.s().core.sharing.SharedFolder().empty());
  EXPECT_TRUE(t.s().core.sharing.SharingStop);
}

TEST(IsThisNewYear, AFolderThatIsNotThisYearsIsLabelledAndLeavesSharing) {
  test::TestState t;
  SetYearNames(t.s());
  t.s().fs.MkDir("c:\\kvt\\kvt20");
  // The old folder still carries sharing settings. They must be gone afterwards, so that archived
  // data is no longer tied to the shared folder.
  t.Write("c:\\kvt\\kvt20\\sharing.txt", "\"Edit\",\"c:\\share\"\r\n");
  WriteLines(t.s().fs, "c:\\kvt\\KVTpath.txt", {"c:\\kvt\\kvt20"});
  t.s().startup.DataFolder = "c:\\kvt\\kvt20";
  // An old folder is accepted as it is: the start goes on with DataFolder unchanged and just
  // labels the data, kvt20 giving 2020-2021.
  EXPECT_EQ(IsThisNewYear(t.s()), StartUpNext::GoOn);
  EXPECT_EQ(DataYearLabel(t.s().core.dataYear), "Archived Data 2020-2021");
  EXPECT_EQ(t.s().startup.DataFolder, "c:\\kvt\\kvt20");
  EXPECT_FALSE(t.Exists("c:\\kvt\\kvt20\\sharing.txt"));
}

TEST(IsThisNewYear, ThisYearsFolderGoesOnAndTheRunsOfOneLaunchAreBounded) {
  test::TestState t;
  SetYearNames(t.s());
  t.s().startup.DataFolder = "c:\\kvt\\kvt21";
  // The runs are counted in the program state, across calls, even when each returns GoOn. With
  // kNewYearRunLimit runs used up, the next call ends the program and writes the reason to the
  // master log.
  for (int run = 0; run < kNewYearRunLimit; ++run) ASSERT_EQ(IsThisNewYear(t.s()), StartUpNext::GoOn);
  t.host().AnswerMessage(ui::MsgResult::OK, "could not finish setting up this year's data folder");
  EXPECT_EQ(test::EndReason([&] { IsThisNewYear(t.s()); }), "new-year check repeats");
  EXPECT_NE(t.Read(MasterLogPath(t.s())).find("stopped repeating itself"), std::string::npos);
}

}  // namespace
}  // namespace kvt
