// The installation choices: the first launch without a data folder, the
// shared folder's published year fetched (or the message why not), the
// typed data path, and last year's files from the removable media.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/SchoolYear.h"
#include "platform/fs/TextFile.h"
#include "startup/YearNames.h"
#include "startup/firstlaunch/ConnectFirstLaunch.h"
#include "startup/firstlaunch/InstallChoices.h"
#include "startup/firstlaunch/frmNewYear.h"
#include "startup/firstlaunch/frmWorkingDirectoryFixed.h"
#include "startup/newyear/NewYearCheck.h"
#include "startup/sharingsetup/SharingSetUp.h"
#include "state/ProgramState.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

using Lines = std::vector<std::string>;

// Drives the installation choices from the outside: handlers registered with OnModal press the
// window's buttons while ShowNewYear is running, and queued answers meet the message boxes.
// EndReason then reports the reason with which the program ended, or nothing if the call simply
// returned. The tests compare that reason with the files left behind, above all the pointer
// KVTpath.txt and the data files of this year and last. Year names are set before anything else
// runs, since file and folder names such as kvt21 are built from them.
void PressIn(ui::Form& f, const char* button) { f.FindAs<ui::CommandButton>(button)->Press(); }

// A station whose working-directory window names `shared` as its shared folder.
void SharingSetUpNames(test::TestState& t, const std::string& shared) {
  // Stands in for the window by writing the sharing.txt that a choice there would leave. The
  // lambda holds its own copy of the path because it runs after this helper has returned.
  t.s().ports.startup.showWorkingDirectoryFixed = [shared](ProgramState& s) {
    WriteLines(s.fs, "sharing.txt", {"sub," + shared});
  };
}

TEST(InstallChoices, FirstLaunchWithoutADataFolderShowsTheChoicesAndCancelEnds) {
  test::TestState t;
  SetYearNames(t.s());
  t.AttachScreen();
  ConnectFirstLaunch(t.s());
  // Removed on the real disk under the test's root, so the start finds a pointer that names a
  // folder which is not there.
  std::filesystem::remove_all(t.root() / "kvt" / "kvt21");
  WriteLines(t.s().fs, "c:\\kvt\\KVTpath.txt", {"c:\\kvt\\kvt21"});
  t.s().startup.DataFolder = "c:\\kvt\\kvt21";
  std::string caption, versionYear, diagnostics;
  // The handler copies the captions out while the window is open; they are compared after the
  // program has ended.
  t.host().OnModal("frmNewYear", [&](ui::Form& f) {
    caption = f.Caption();
    versionYear = f.FindAs<ui::Label>("VersionYear")->Caption();
    diagnostics = f.FindAs<ui::Label>("Label8")->Caption();
    // The path box stays hidden until "Set Path" is pressed.
    EXPECT_FALSE(f.FindAs<ui::TextBox>("OurPath")->Visible());
    PressIn(f, "Command3");  // "Cancel"
  });
  EXPECT_EQ(test::EndReason([&] { IsThisNewYear(t.s()); }), "Cancel");
  // The missing folder has been made again even though the user cancelled.
  EXPECT_TRUE(t.s().fs.FolderExists("c:\\kvt\\kvt21"));
  EXPECT_EQ(caption, "Quorin Level System Installation - Choose One of the following:");
  EXPECT_EQ(versionYear, "KVT software for the " + ThisSchoolYearText(t.s()) + " school year.");
  EXPECT_NE(diagnostics.find(t.s().install.supportPhone), std::string::npos);
  t.s().forms->DestroyAll();
}

TEST(InstallChoices, TheCallersCaptionIsShown) {
  test::TestState t;
  SetYearNames(t.s());
  t.AttachScreen();
  std::string caption;
  t.host().OnModal("frmNewYear", [&](ui::Form& f) {
    caption = f.Caption();
    PressIn(f, "Command3");
  });
  EXPECT_EQ(test::EndReason([&] { ShowNewYear(t.s(), "You must first install the new data for this year."); }),
            "Cancel");
  EXPECT_EQ(caption, "You must first install the new data for this year.");
  t.s().forms->DestroyAll();
}

TEST(InstallChoices, UpdateFromNetworkWithoutThisYearsFilesSaysWhyAndCopiesNothing) {
  // The three rows are a folder with only last year's file, an empty folder, and a folder holding
  // something unrelated. Only the first earns the extra sentence about last year.
  struct Case {
    const char* sharedFile;  // "" for an empty shared folder
    bool lastYearsLine;
  };
  const Case cases[] = {{"site.kvt20", true}, {"", false}, {"notes.txt", false}};
  for (const Case& c : cases) {
    test::TestState t;
    SetYearNames(t.s());
    t.AttachScreen();
    t.s().fs.MkDir("c:\\share");
    // An empty name means that no file is written, which leaves the shared folder empty.
    if (*c.sharedFile) t.Write(std::string("c:\\share\\") + c.sharedFile, "x\r\n");
    WriteLines(t.s().fs, "c:\\kvt\\KVTpath.txt", {"c:\\kvt\\kvt20"});
    SharingSetUpNames(t, "c:\\share");
    t.host().OnModal("frmNewYear", [](ui::Form& f) { PressIn(f, "Command9"); });  // "Update from Network"
    t.host().AnswerMessage(ui::MsgResult::OK, "This year's files are not here!");
    EXPECT_EQ(test::EndReason([&] { ShowNewYear(t.s()); }), "no published data");
    const ui::MessageRequest& box = t.host().Messages().back().request;
    // rfind with position 0 matches only at the start, so this asks whether the prompt begins with
    // the sentence, not whether it contains it somewhere.
    EXPECT_EQ(box.prompt.rfind("Files from last year are found in your shared folder.\r", 0) == 0, c.lastYearsLine)
        << c.sharedFile;
    // The title shows a closing backslash although sharing.txt named the folder without one.
    EXPECT_EQ(box.title, "Sharing Path: c:\\share\\");
    EXPECT_FALSE(t.Exists("c:\\kvt\\kvt21\\kvt.dat"));
    // The pointer must still name last year's folder; moving it without data would send the next
    // start to a folder that has no kvt.dat.
    EXPECT_EQ(t.Lines("c:\\kvt\\KVTpath.txt"), Lines{"c:\\kvt\\kvt20"});
    t.s().forms->DestroyAll();
  }
}

// A year fetched from another station's publication: the sharing set-up
// comes up as "Other User" with "Publisher" refused.
TEST(InstallChoices, UpdateFromNetworkRefusesPublisherInTheSharingSetUp) {
  test::TestState t;
  SetYearNames(t.s());
  t.AttachScreen();
  ConnectFirstLaunch(t.s());
  t.s().ports.sharing.setSharingPath = SetSharingPath;
  t.s().fs.MkDir("c:\\share");
  WriteLines(t.s().fs, "c:\\kvt\\KVTpath.txt", {"c:\\kvt\\kvt20"});
  // Both start at the opposite of what is expected, so the test also fails if the window never
  // opens.
  bool publisherEnabled = true, otherUser = false;
  t.host().OnModal(frmWorkingDirectoryFixed::kName, [&](ui::Form& f) {
    auto& w = dynamic_cast<frmWorkingDirectoryFixed&>(f);
    publisherEnabled = w.optPub.Enabled();
    otherUser = w.optSub.Value();
    // Closes the window without choosing a folder. How the fetch then ends does not matter here,
    // so the end reason is not looked at.
    w.Unload();
  });
  t.host().OnModal("frmNewYear", [](ui::Form& f) { PressIn(f, "Command9"); });
  t.host().SetMessageResponder([](const ui::MessageRequest&) { return ui::MsgResult::OK; });
  test::EndReason([&] { ShowNewYear(t.s()); });
  EXPECT_FALSE(publisherEnabled);
  EXPECT_TRUE(otherUser);
  t.s().forms->DestroyAll();
}

// Lays out a publication as five files with the year as extension; maindata also carries BM1 in
// its name. Without the teacher file it is one short, which is how the incomplete case is made.
void PublishYear(test::TestState& t, bool withTeacher) {
  t.s().fs.MkDir("c:\\share");
  t.Write("c:\\share\\kvt.kvt21", "Published School\r\n");
  t.Write("c:\\share\\site.kvt21", "Principal\r\n");
  t.Write("c:\\share\\maindata.BM1.kvt21", "students");
  t.Write("c:\\share\\extend.kvt21", "history");
  if (withTeacher) t.Write("c:\\share\\teacher.kvt21", "staff\r\n");
}

// The pointer's own last folder becomes this year's, through a Redirect
// the file it names; a parent that spells the year text stays.
TEST(InstallChoices, UpdateFromNetworkFetchesThePublishedYearAndPointsAtIt) {
  test::TestState t;
  SetYearNames(t.s());
  t.AttachScreen();
  PublishYear(t, true);
  t.s().fs.MkDir("c:\\kvt20");
  WriteLines(t.s().fs, "c:\\kvt\\KVTpath.txt", {"Redirect", "c:\\kvt\\pointer.txt"});
  // Both folders in this path read kvt20. Only the last may change, giving c:\kvt20\kvt21;
  // replacing the text wherever it occurs would name c:\kvt21\kvt21, a folder nobody made.
  WriteLines(t.s().fs, "c:\\kvt\\pointer.txt", {"c:\\kvt20\\kvt20", "kept"});
  SharingSetUpNames(t, "c:\\share");
  t.host().OnModal("frmNewYear", [](ui::Form& f) { PressIn(f, "Command9"); });
  t.host().AnswerMessage(ui::MsgResult::OK, "Now please relaunch the program");
  EXPECT_EQ(test::EndReason([&] { ShowNewYear(t.s()); }), "relaunch after update from network");
  // The files land in the station's current folder, not in the one the pointer names.
  EXPECT_EQ(t.Lines("c:\\kvt\\kvt21\\kvt.dat"), Lines{"Published School"});
  EXPECT_EQ(t.Read("c:\\kvt\\kvt21\\maindata.dat"), "students");
  EXPECT_EQ(t.Read("c:\\kvt\\kvt21\\extend.dat"), "history");
  EXPECT_EQ(t.Lines("c:\\kvt\\kvt21\\teacher.dat"), Lines{"staff"});
  EXPECT_EQ(t.Lines("c:\\kvt\\KVTpath.txt"), (Lines{"Redirect", "c:\\kvt\\pointer.txt"}));
  EXPECT_EQ(t.Lines("c:\\kvt\\pointer.txt"), (Lines{"c:\\kvt20\\kvt21", "kept"}));
  t.s().forms->DestroyAll();
}

TEST(InstallChoices, UpdateFromNetworkWithAPublishedFileMissingSaysWhichAndKeepsThePointer) {
  test::TestState t;
  SetYearNames(t.s());
  t.AttachScreen();
  PublishYear(t, false);
  WriteLines(t.s().fs, "c:\\kvt\\KVTpath.txt", {"c:\\kvt\\kvt20"});
  // Given with a closing backslash this time, so both spellings of the shared folder are covered.
  SharingSetUpNames(t, "c:\\share\\");
  t.host().OnModal("frmNewYear", [](ui::Form& f) { PressIn(f, "Command9"); });
  t.host().AnswerMessage(ui::MsgResult::OK, "teacher.kvt21");
  t.host().AnswerMessage(ui::MsgResult::OK, "Now please relaunch the program");
  EXPECT_EQ(test::EndReason([&] { ShowNewYear(t.s()); }), "relaunch after update from network");
  // The relaunch message comes even when a file is missing, so the unchanged pointer is what marks
  // the year as not fetched.
  EXPECT_EQ(t.Lines("c:\\kvt\\KVTpath.txt"), Lines{"c:\\kvt\\kvt20"});
  // No answer left over proves that both boxes were shown, the one naming the file and the one
  // asking for a relaunch.
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  t.s().forms->DestroyAll();
}

TEST(InstallChoices, SetPathRewritesThePointerAndGoesOnOnlyForAFolderItMade) {
  struct Case {
    const char* typed;
    std::optional<ui::MsgResult> makeIt;  // the question for a missing folder
    // Empty when ShowNewYear returns and the start goes on, which happens only in the row where
    // the folder was missing and the user let it be made.
    std::optional<std::string> end;
    bool madeAfter;
  };
  const Case cases[] = {
      {"c:\\kvt\\kvt21", std::nullopt, "data path set", true},
      {"c:\\kvt\\elsewhere", ui::MsgResult::Yes, std::nullopt, true},
      {"c:\\kvt\\elsewhere", ui::MsgResult::No, "data path not made", false},
      {"c:\\gone\\deeper", ui::MsgResult::Yes, "data path could not be made", false},
  };
  for (const Case& c : cases) {
    test::TestState t;
    SetYearNames(t.s());
    t.AttachScreen();
    WriteLines(t.s().fs, "c:\\kvt\\KVTpath.txt", {"c:\\kvt\\kvt20"});
    std::string shownPath;
    t.host().OnModal("frmNewYear", [&](ui::Form& f) {
      // Swaps the buttons and shows the path box, so it has to come before the path is read or
      // typed.
      PressIn(f, "Command4");  // "Set Path"
      EXPECT_FALSE(f.FindAs<ui::CommandButton>("Command9")->Visible());
      EXPECT_TRUE(f.FindAs<ui::CommandButton>("Command10")->Visible());
      auto* path = f.FindAs<ui::TextBox>("OurPath");
      shownPath = path->Text();
      path->SetText(c.typed);
      PressIn(f, "Command5");  // "OK"
    });
    if (c.makeIt) t.host().AnswerMessage(*c.makeIt, "does not exist. Shall we create this directory now?");
    // The parent c:\gone does not exist, so making the folder fails after a Yes and a second box
    // follows.
    if (std::string(c.typed) == "c:\\gone\\deeper") t.host().AnswerMessage(ui::MsgResult::OK, "yourself");
    EXPECT_EQ(test::EndReason([&] { ShowNewYear(t.s()); }), c.end) << c.typed;
    // The box offers this year's folder although the pointer still names last year's.
    EXPECT_EQ(shownPath, "c:\\kvt\\kvt21");
    // The pointer takes the typed path in all four rows, even where the folder was refused or
    // could not be made.
    EXPECT_EQ(t.Lines("c:\\kvt\\KVTpath.txt"), Lines{c.typed});
    EXPECT_EQ(t.s().fs.FolderExists(c.typed), c.madeAfter) << c.typed;
    if (!c.end) {
      // The window object still exists but is unloaded, so the start can go on without it.
      EXPECT_FALSE(t.s().forms->Existing("frmNewYear")->Loaded());
    }
    t.s().forms->DestroyAll();
  }
}

TEST(InstallChoices, LastYearFromTheDiskTakesAllFiveOrNone) {
  struct Case {
    std::vector<const char*> onDisk;
    const char* said;
    const char* end;
  };
  const std::vector<const char*> all = {"kvt.dat", "site.dat", "maindata.dat", "extend.dat", "teacher.dat"};
  const Case cases[] = {
      {all, "Now Please relaunch your program.", "relaunch after disk copy"},
      {{"kvt.dat", "site.dat", "maindata.dat", "teacher.dat"}, "This disk does not contain the file: extend.dat",
       "disk lacks a file"},
  };
  for (const Case& c : cases) {
    test::StateOptions options;
    options.driveA = true;
    test::TestState t(options);
    SetYearNames(t.s());
    // The disk copy is expected to turn this file into bump.tmp in both rows, including the one
    // that ends because a file is lacking.
    t.Write("bump.xxx", "");
    for (const char* name : c.onDisk) t.Write(std::string("a:\\") + name, std::string(name) + "\r\n");
    t.host().AnswerMessage(ui::MsgResult::OK, "Place a backup copy of last year's data in drive a:");
    t.host().AnswerMessage(ui::MsgResult::OK, c.said);
    EXPECT_EQ(test::EndReason([&] { CopyLastYearFromDisk(t.s()); }), c.end);
    EXPECT_TRUE(t.Exists("c:\\kvt\\kvt21\\bump.tmp"));
    const bool whole = c.onDisk.size() == all.size();
    for (const char* name : all) {
      // One missing file means that none arrives: with extend.dat absent, the four files that are
      // on the disk must not be in last year's folder either.
      EXPECT_EQ(t.Exists(std::string("c:\\kvt\\kvt20\\") + name), whole) << name;
    }
    EXPECT_EQ(t.host().PendingAnswers(), 0u);
  }
}

TEST(InstallChoices, ADiskThatIsNotInAsksAgain) {
  test::StateOptions options;
  options.driveA = true;
  test::TestState t(options);
  SetYearNames(t.s());
  // The drive stays known to the program while its folder is gone, which is how an empty drive
  // looks here.
  std::filesystem::remove_all(t.root() / "drive-a");
  t.host().AnswerMessage(ui::MsgResult::OK, "Place a backup copy");
  // Answers are used in order: OK with no disk in brings the same question again, and Cancel then
  // ends the installation.
  t.host().AnswerMessage(ui::MsgResult::Cancel, "Place a backup copy");
  EXPECT_EQ(test::EndReason([&] { CopyLastYearFromDisk(t.s()); }), "installation cancelled");
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

// A fetch cut short anywhere leaves no kvt.dat (the next start offers the
// choices again) or every published file whole beside it.
TEST(InstallChoices, AFetchCutShortNeverLeavesKvtDatWithoutTheRest) {
  bool reached = true;
  // Runs until a fetch completes without meeting point n, so the uninterrupted fetch is the last
  // one checked.
  for (std::uint64_t n = 1; reached; ++n) {
    test::TestState t;
    SetYearNames(t.s());
    PublishYear(t, true);
    WriteLines(t.s().fs, "c:\\kvt\\KVTpath.txt", {"c:\\kvt\\kvt20"});
    WriteLines(t.s().fs, "sharing.txt", {"sub,c:\\share"});
    t.host().SetMessageResponder([](const ui::MessageRequest&) { return ui::MsgResult::OK; });
    reached = test::EndsAtFaultPoint(n, [&] { FetchPublishedYear(t.s()); });
    // No kvt.dat is an allowed outcome, so the round is over. Once it exists, the other four files
    // must be whole, which means kvt.dat has to be the last data file to land.
    if (!t.Exists("kvt.dat")) continue;
    EXPECT_EQ(t.Lines("kvt.dat"), Lines{"Published School"}) << n;
    EXPECT_EQ(t.Read("maindata.dat"), "students") << n;
    EXPECT_EQ(t.Read("extend.dat"), "history") << n;
    EXPECT_EQ(t.Lines("teacher.dat"), Lines{"staff"}) << n;
    EXPECT_EQ(t.Lines("site.dat"), Lines{"Principal"}) << n;
    const Lines pointer = t.Lines("c:\\kvt\\KVTpath.txt");
    // The pointer may be old or new at this stage, but never partly written.
    EXPECT_TRUE(pointer == Lines{"c:\\kvt\\kvt20"} || pointer == Lines{"c:\\kvt\\kvt21"}) << n;
  }
}

}  // namespace
}  // namespace kvt
