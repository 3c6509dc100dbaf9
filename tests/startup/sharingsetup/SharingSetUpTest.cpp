// "Set Sharing Path" as a whole: a Publisher and an Other User set-up,
// the refusals that change nothing, a cancelled name, the closing publish
// and its SharingStop, and the replication over a multi-directory
// installation.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "platform/fs/TextFile.h"
#include "startup/KvtProgram.h"
#include "startup/YearNames.h"
#include "startup/firstlaunch/frmWorkingDirectoryFixed.h"
#include "startup/frmMain.h"
#include "startup/sharingsetup/MultiDirSharing.h"
#include "startup/sharingsetup/SharingSetUp.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"

namespace kvt {
namespace {

using Lines = std::vector<std::string>;

// Runs the whole sharing set-up against a TestState, with the user's answers scripted beforehand,
// and judges it by the files, window captions and port calls it leaves. The answers must be queued
// before the call, because the set-up asks its questions while it runs; a PendingAnswers() of 0
// afterwards shows that the scripted ones were used up. The fixture swaps the publish and report
// ports for recorders. Two sweeps repeat a set-up with a failure or a cut at fault point 1, 2, 3
// and so on, each run on a fresh state, until a run ends without reaching its point.
constexpr const char* kSetUpProceedQuestion = "This button may alter your KVT sharing capabilities.";
// Asked only of a Publisher without a usable name in myID.txt. Tests that store "Office" there
// first script no answer to it.
constexpr const char* kSetUpNameQuestion = "Please enter a name for this workstation";

// Shared by the tests of a single station. The recorders hold the fixture's this pointer, so they
// are good only for the state t of the same test; the sweep below builds states of its own and
// goes without them.
class SharingSetUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetYearNames(t.s());
    t.s().core.dj = "CK";
    t.s().fs.MkDir("c:\\share");
    // Notes the status at the moment of the call. The set-up holds "pub" only while it publishes
    // and clears it afterwards, so reading NetUserStatus after the set-up could not show which
    // role was used.
    t.s().ports.sharing.publishNow = [this](ProgramState& s) { publishedAs.push_back(s.core.sharing.NetUserStatus); };
    // Answers Started, as if the report were on its way, and keeps the subject so that a test can
    // tell whether and how often one was sent.
    t.s().ports.startup.blab = [this](ProgramState&, const std::string& subject) {
      reports.push_back(subject);
      return ReportOutcome::Started;
    };
  }
  // The screen is attached and the factory registered before Get, which builds the window. The
  // forms own it, so the reference returned is good only until DestroyAll. The caption is the
  // caller's choice because the set-up may rewrite it.
  frmMain& MainWindow(const std::string& caption) {
    t.AttachScreen();
    t.s().forms->Register<frmMain>([this] { return std::make_unique<frmMain>(*t.s().host, t.s()); });
    frmMain& main = t.s().forms->Get<frmMain>();
    main.SetCaption(caption);
    // Shown on purpose: the Publisher test expects the set-up to hide this label, and that would
    // prove nothing if it had been hidden from the start.
    main.Label3.SetVisible(true);
    return main;
  }
  test::TestState t;
  // One entry for each publish, so comparing with a one-element list checks both the role and that
  // it happened exactly once.
  std::vector<std::string> publishedAs;
  std::vector<std::string> reports;
};

// The full path for a station without a name: caution, name, sharing.txt, report, files handed to
// the shared folder, then one publish.
TEST_F(SharingSetUpTest, APublisherIsNamedSharesAndPublishesOnce) {
  frmMain& main = MainWindow("KVT - Subscriber");
  // The two files fare differently: SMTPoff must turn up in the shared folder, while DoOnce.dat
  // must turn up there with its content and be gone from the data folder.
  t.Write("SMTPoff", "");
  t.Write("DoOnce.dat", "once\r\n");
  t.host().AnswerMessage(ui::MsgResult::Yes, kSetUpProceedQuestion);
  // Typed with one dot, which the naming rule takes out: "office.1" is stored in myID.txt as
  // "office1".
  t.host().AnswerInput("office.1", kSetUpNameQuestion);
  t.host().AnswerMessage(ui::MsgResult::OK, "Publish path written to sharing.txt");
  SetUpSharing(t.s(), "c:\\share\\", true);
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  EXPECT_EQ(t.Lines("sharing.txt"), Lines{"Publish,c:\\share\\"});
  EXPECT_EQ(t.Lines("myID.txt"), Lines{"office1"});
  EXPECT_EQ(t.s().core.sharing.SharedFolder(), "c:\\share\\");
  const Lines header = t.Lines("c:\\kvt\\Report.hdr");
  // An ASSERT, since the lines below index the header and a shorter one would be read past its
  // end.
  ASSERT_EQ(header.size(), 4u);
  EXPECT_EQ(header[0], std::string(40, '='));
  EXPECT_EQ(header[1], "9/15/2021     10:15:00 AM   Sharing Set Up");
  // The header gives the folder without its closing backslash, while sharing.txt keeps it; the two
  // texts are not interchangeable.
  EXPECT_EQ(header[2], "Publish,c:\\share");
  EXPECT_EQ(header[3], std::string(40, '='));
  EXPECT_EQ(reports, Lines{" - Sharing SetUp"});
  EXPECT_TRUE(t.Exists("c:\\share\\SMTPoff"));
  EXPECT_EQ(t.Read("c:\\share\\DoOnce.dat"), "once\r\n");
  EXPECT_FALSE(t.Exists("DoOnce.dat"));
  EXPECT_EQ(publishedAs, Lines{"pub"});
  EXPECT_EQ(t.s().core.sharing.NetUserStatus, "");
  EXPECT_EQ(main.Caption(), "KVT - Publisher");
  EXPECT_FALSE(main.Label3.Visible());
  t.s().forms->DestroyAll();
}

// SharingStop holds back only the publish. The role is still written and the old failure mark
// removed, but publishNow is not called and the main window's caption stays "KVT".
TEST_F(SharingSetUpTest, WithSharingStopThePublisherIsSetUpButNotPublished) {
  frmMain& main = MainWindow("KVT");
  t.s().core.sharing.SharingStop = true;
  t.Write("myID.txt", "Office\r\n");
  t.Write("sharing.failed.txt", "");
  t.host().AnswerMessage(ui::MsgResult::Yes, kSetUpProceedQuestion);
  t.host().AnswerMessage(ui::MsgResult::OK, "Publish path written to sharing.txt");
  // Given without a closing backslash, unlike the test above, yet sharing.txt gets one: both
  // spellings of the folder end in the same line.
  SetUpSharing(t.s(), "c:\\share", true);
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  EXPECT_EQ(t.Lines("sharing.txt"), Lines{"Publish,c:\\share\\"});
  EXPECT_EQ(t.Lines("myID.txt"), Lines{"Office"});
  EXPECT_TRUE(publishedAs.empty());
  EXPECT_EQ(main.Caption(), "KVT");
  EXPECT_FALSE(t.Exists("sharing.failed.txt"));
  EXPECT_EQ(main.VersionIdent.Caption(), "Simple Networking");
  EXPECT_EQ(main.VersionIdent.ForeColor(), ui::FromBgr(0x00C0C0C0));
  t.s().forms->DestroyAll();
}

// An Other User must not go on holding a Publisher's seat. Office.pub bears this station's own
// name from myID.txt and goes; Library.pub belongs to another station and stays. The one publish
// is made as "pub" although the new role is Subscribe. No main window is registered, so the set-up
// has to manage without it.
TEST_F(SharingSetUpTest, AnOtherUserHandsBackItsSeatWithOnePublish) {
  t.Write("myID.txt", "Office\r\n");
  t.Write("c:\\share\\Office.pub", "");
  t.Write("c:\\share\\Library.pub", "");
  t.host().AnswerMessage(ui::MsgResult::Yes, kSetUpProceedQuestion);
  t.host().AnswerMessage(ui::MsgResult::OK, "Subscribe path written to sharing.txt");
  SetUpSharing(t.s(), "c:\\share", false);
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  EXPECT_EQ(t.Lines("sharing.txt"), Lines{"Subscribe,c:\\share\\"});
  EXPECT_FALSE(t.Exists("c:\\share\\Office.pub"));
  EXPECT_TRUE(t.Exists("c:\\share\\Library.pub"));
  EXPECT_TRUE(t.Exists("myID.txt"));
  EXPECT_EQ(publishedAs, Lines{"pub"});
  EXPECT_EQ(t.Lines("c:\\kvt\\Report.hdr")[2], "Subscribe,c:\\share");
}

// Cancelling the name does more than stop the set-up: the earlier Subscribe line goes too, so the
// station ends with no sharing.txt at all instead of falling back to its old role.
TEST_F(SharingSetUpTest, ACancelledNameEndsSharingAtThisStation) {
  t.Write("sharing.txt", "Subscribe,c:\\old\\\r\n");
  t.host().AnswerMessage(ui::MsgResult::Yes, kSetUpProceedQuestion);
  t.host().CancelInput(kSetUpNameQuestion);
  t.host().AnswerMessage(ui::MsgResult::OK, "Sharing was not set up. You may try again if you wish");
  SetUpSharing(t.s(), "c:\\share", true);
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  EXPECT_FALSE(t.Exists("sharing.txt"));
  EXPECT_FALSE(t.Exists("myID.txt"));
  EXPECT_FALSE(t.Exists("c:\\kvt\\Report.hdr"));
  EXPECT_TRUE(publishedAs.empty());
}

// Refusals, a missing right and a No before the set-up leave the station
// as it was: sharing.txt, SharingPath, myID.txt.
TEST_F(SharingSetUpTest, RefusalsAndNoChangeNothing) {
  struct Case {
    const char* folder;
    const char* told;  // the message, or "" for the No to the caution
  };
  // Made beforehand, so that the refusal comes from where the folder lies and not from its
  // absence.
  t.s().fs.MkDir("c:\\kvt\\kvt21\\inside");
  // The folder named Test lets the trial get as far as its rename and stops it there, which is why
  // the message expected for c:\locked speaks of renaming.
  t.s().fs.MkDir("c:\\locked");
  t.s().fs.MkDir("c:\\locked\\Test");  // a folder in the trial file's way
  const Case cases[] = {
      {"c:\\kvt\\kvt21", "Please do not set the sharing path to the same folder as your working directory."},
      {"c:\\", "Please do not set the sharing path to the root of a drive."},
      {"c:\\kvt\\kvt21\\inside", "Please do not set the sharing path to a folder inside your working directory."},
      {"c:\\share\\..\\elsewhere", "The shared folder holds \"..\"."},
      {"share", "The shared folder is not a full path"},
      {"c:\\locked", "You have not been given rights to rename files in this folder. Please call (555) 010-0199"},
      {"c:\\share", ""},
  };
  // The old folder is set both in the file and in memory, so a change to either one shows.
  t.Write("sharing.txt", "Subscribe,c:\\old\\\r\n");
  t.s().core.sharing.SetSharedFolder("c:\\old\\");
  // The cases run on one state without a reset. A refusal that altered something would therefore
  // spoil the checks of its own case and of those after it.
  for (const Case& c : cases) {
    if (std::string(c.told).empty()) {
      t.host().AnswerMessage(ui::MsgResult::No, kSetUpProceedQuestion);
    } else {
      t.host().AnswerMessage(ui::MsgResult::OK, c.told);
    }
    // No name question is scripted although myID.txt does not exist: the refusals, the rights
    // trial and the caution all come before the name is asked for.
    SetUpSharing(t.s(), c.folder, true);
    EXPECT_EQ(t.host().PendingAnswers(), 0u) << c.folder;
    EXPECT_EQ(t.Lines("sharing.txt"), Lines{"Subscribe,c:\\old\\"}) << c.folder;
    EXPECT_EQ(t.s().core.sharing.SharedFolder(), "c:\\old\\");
    EXPECT_FALSE(t.Exists("myID.txt"));
  }
  EXPECT_TRUE(publishedAs.empty());
  EXPECT_TRUE(reports.empty());
}

// At every failing or cut write, sharing.txt holds the old line or the new
// one and myID.txt is missing or whole.
// In parts, so gtest's shards spread the sweep.
class SharingSetUpTestSweep : public SharingSetUpTest, public ::testing::WithParamInterface<test::SweepPart> {};

TEST_P(SharingSetUpTestSweep, ACutSetUpLeavesSharingTxtOldOrNew) {
  // Each part begins at its own First() and moves on by Step(), so the parts divide the fault
  // points between them. The loop has no end condition of its own; it stops at the break below.
  for (std::uint64_t n = GetParam().First();; n += GetParam().Step()) {
    bool reached = false;
    // Each point is tried on two fresh states: first the write fails and the program goes on, then
    // the process ends there. Only the first run sets reached.
    for (bool cutProcess : {false, true}) {
      test::TestState run;
      SetYearNames(run.s());
      run.s().fs.MkDir("c:\\share");
      run.Write("sharing.txt", "Subscribe,c:\\old\\\r\n");
      run.Write("DoOnce.dat", "once\r\n");
      // A responder instead of queued answers, because a failure may bring up further messages and
      // their number differs from point to point. For the same reason the sweep does not look at
      // PendingAnswers().
      run.host().SetMessageResponder([](const ui::MessageRequest& m) {
        return m.buttons == ui::MsgButtons::YesNo ? ui::MsgResult::Yes : ui::MsgResult::OK;
      });
      run.host().AnswerInput("Office", kSetUpNameQuestion);
      const auto call = [&] { SetUpSharing(run.s(), "c:\\share", true); };
      if (cutProcess) {
        test::EndsAtFaultPoint(n, call);
      } else {
        reached = test::FailsAtFaultPoint(n, call);
      }
      const Lines sharing = run.LinesIfAny("sharing.txt");
      // A missing sharing.txt fails here as well, since an empty list equals neither line. The old
      // file must stand until the new one replaces it.
      EXPECT_TRUE(sharing == Lines{"Subscribe,c:\\old\\"} || sharing == Lines{"Publish,c:\\share\\"}) << n;
      const Lines id = run.LinesIfAny("myID.txt");
      EXPECT_TRUE(id.empty() || id == Lines{"Office"}) << n;
      // The file moves between folders, so for a moment it may exist in both. What must not happen
      // is that neither holds it whole, hence the copy has to be complete before the original
      // goes.
      const bool doOnceSomewhere = (run.Exists("DoOnce.dat") && run.Read("DoOnce.dat") == "once\r\n") ||
                                   (run.Exists("c:\\share\\DoOnce.dat") && run.Read("c:\\share\\DoOnce.dat") == "once\r\n");
      EXPECT_TRUE(doOnceSomewhere) << n;
      const Lines header = run.LinesIfAny("c:\\kvt\\Report.hdr");
      EXPECT_TRUE(header.empty() || header.size() == 4u) << n;
    }
    // Point n lay beyond the last one, so this run went through undisturbed and its result has
    // been checked too.
    if (!reached) break;
    // Keeps the sweep from running forever should every point count as reached.
    ASSERT_LT(n, 200u);
  }
}

INSTANTIATE_TEST_SUITE_P(Sweep, SharingSetUpTestSweep, test::SweepParts(2), test::SweepPartName);

// The last folder must be the year folder as a whole name, in upper or lower case:
// "d:\kvt21data\North\KVT21" gives North and is not misled by "kvt21data". Without a named folder
// between the root and the year folder, as in "c:\kvt21" or after "..", there is no school.
TEST(MultiDirSharing, TheSchoolFolderIsTheOneHoldingTheYearFolder) {
  struct Case {
    const char* dataFolder;
    const char* school;
  };
  const Case cases[] = {
      {"c:\\kvt\\SchoolB\\kvt21", "SchoolB"},
      {"c:\\kvt\\SchoolB\\kvt21\\", "SchoolB"},
      {"d:\\kvt21data\\North\\KVT21", "North"},
      {"c:\\kvt21", ""},
      {"c:\\kvt\\SchoolB", ""},
      {"c:\\kvt\\..\\kvt21", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SchoolFolderOf(c.dataFolder, "kvt21"), c.school) << c.dataFolder;
  // The list lies beside the schools, not inside one: "SchoolA" is dropped from the path and the
  // year folder is put directly under c:\kvt.
  EXPECT_EQ(MultiDirListPath("c:\\kvt\\SchoolA\\kvt21", "kvt21"), "c:\\kvt\\kvt21\\multidir.txt");
}

TEST_F(SharingSetUpTest, EveryDirectoryOfAMultiDirectoryInstallationIsSharedAndTheProgramEnds) {
  for (const char* folder : {"c:\\kvt\\SchoolA", "c:\\kvt\\SchoolA\\kvt21", "c:\\kvt\\SchoolB",
                             "c:\\kvt\\SchoolB\\kvt21", "c:\\share\\SchoolA"}) {
    t.s().fs.MkDir(folder);
  }
  // Entries are "name#folder". The third has no "#" and points to a folder that does not exist; it
  // must be passed over, and so only two copies are expected below.
  t.Write("c:\\kvt\\kvt21\\multidir.txt",
          "School A#c:\\kvt\\SchoolA\\kvt21\r\nSchool B#c:\\kvt\\SchoolB\\kvt21\r\nc:\\nowhere\\data\r\n");
  t.Write("c:\\kvt\\SchoolA\\kvt21\\myID.txt", "Office\r\n");
  t.s().startup.DataPath = "c:\\kvt\\SchoolA\\kvt21";
  std::vector<std::pair<std::string, std::string>> copies;
  t.s().ports.sharing.copyDataFiles = [&](ProgramState&, const std::string& from, const std::string& to) {
    copies.emplace_back(from, to);
  };
  t.host().AnswerMessage(ui::MsgResult::Yes, kSetUpProceedQuestion);
  t.host().AnswerMessage(ui::MsgResult::OK, "Publish path written to sharing.txt");
  t.host().AnswerMessage(ui::MsgResult::Yes, "Would you like to do the same for all of your multiple directories?");
  t.host().AnswerMessage(ui::MsgResult::OK, "Now please relaunch your KVT program");
  // SetUpSharing does not return here. It ends the program, and EndReason hands back the reason
  // given.
  EXPECT_EQ(test::EndReason([&] { SetUpSharing(t.s(), "c:\\share\\SchoolA", true); }),
            "multi-directory sharing set up");
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  EXPECT_EQ(t.s().fs.CurDir(), "c:\\kvt\\SchoolA\\kvt21");
  EXPECT_TRUE(t.s().fs.FolderExists("c:\\share\\SchoolB"));
  // Each school's target is a sibling of the chosen folder: from c:\share\SchoolA the parent
  // c:\share is taken and the school's own name added, giving c:\share\SchoolB, which the set-up
  // had to create.
  EXPECT_EQ(copies, (std::vector<std::pair<std::string, std::string>>{
                        {"c:\\kvt\\SchoolA\\kvt21", "c:\\share\\SchoolA"},
                        {"c:\\kvt\\SchoolB\\kvt21", "c:\\share\\SchoolB"}}));
  // These lines carry no closing backslash, unlike the one a single-station set-up writes.
  EXPECT_EQ(t.Lines("c:\\kvt\\SchoolB\\kvt21\\sharing.txt"), Lines{"Publish,c:\\share\\SchoolB"});
  EXPECT_EQ(t.Lines("c:\\kvt\\SchoolA\\kvt21\\sharing.txt"), Lines{"Publish,c:\\share\\SchoolA"});
  // The program ends before the closing publish: the next start does it.
  EXPECT_TRUE(publishedAs.empty());
}

// Each school's sharing.txt is missing or whole at every failing or cut
// write; a school that failed is named.
TEST(MultiDirSharing, ACutReplicationLeavesEachSharingTxtMissingOrWhole) {
  for (std::uint64_t n = 1;; ++n) {
    bool reached = false;
    for (bool cutProcess : {false, true}) {
      test::TestState run;
      SetYearNames(run.s());
      for (const char* folder : {"c:\\share", "c:\\kvt\\SchoolA", "c:\\kvt\\SchoolA\\kvt21", "c:\\kvt\\SchoolB",
                                 "c:\\kvt\\SchoolB\\kvt21"}) {
        run.s().fs.MkDir(folder);
      }
      run.Write("c:\\kvt\\kvt21\\multidir.txt", "A#c:\\kvt\\SchoolA\\kvt21\r\nB#c:\\kvt\\SchoolB\\kvt21\r\n");
      // SchoolB starts with an old line and SchoolA with no file, so the sweep covers both
      // replacing a sharing.txt and creating one.
      run.Write("c:\\kvt\\SchoolB\\kvt21\\sharing.txt", "Subscribe,c:\\old\\\r\n");
      run.s().startup.DataPath = "c:\\kvt\\SchoolA\\kvt21";
      // The copy stands for the sharing's own (a step of its own, swept in
      // its tests): here it only marks that it ran.
      run.s().ports.sharing.copyDataFiles = [](ProgramState& s, const std::string&, const std::string& to) {
        WriteAll(s.fs, to + "\\copied.txt", "x");
      };
      // Still empty after the call if ShareEveryDirectory did not return, which tells an escaped
      // failure from a returned list that names no school.
      std::optional<std::vector<std::string>> failed;
      const auto call = [&] { failed = ShareEveryDirectory(run.s(), "c:\\share\\SchoolA"); };
      if (cutProcess) {
        test::EndsAtFaultPoint(n, call);
      } else {
        reached = test::FailsAtFaultPoint(n, call);
      }
      const Lines a = run.LinesIfAny("c:\\kvt\\SchoolA\\kvt21\\sharing.txt");
      EXPECT_TRUE(a.empty() || a == Lines{"Publish,c:\\share\\SchoolA"}) << n;
      // Read with Lines and not LinesIfAny: this file existed from the start and must hold one of
      // the two lines at every point.
      const Lines b = run.Lines("c:\\kvt\\SchoolB\\kvt21\\sharing.txt");
      EXPECT_TRUE(b == Lines{"Subscribe,c:\\old\\"} || b == Lines{"Publish,c:\\share\\SchoolB"}) << n;
      // Both conditions are needed, because reached keeps its value from the failing run while the
      // cut run follows, and a cut run has no list to judge.
      if (reached && !cutProcess) {
        // A failure is told by naming the school, unless it came after
        // every change stood (a folder's sync after the last rename).
        ASSERT_TRUE(failed.has_value()) << n << ": the failure escaped the set-up";
        const bool whole = a == Lines{"Publish,c:\\share\\SchoolA"} && b == Lines{"Publish,c:\\share\\SchoolB"};
        EXPECT_TRUE(!failed->empty() || whole) << n;
      }
    }
    if (!reached) break;
    ASSERT_LT(n, 200u);
  }
}

TEST_F(SharingSetUpTest, SetSharingPathShowsTheRoleAndFolderOfSharingTxt) {
  struct Case {
    const char* sharing;
    bool publisher;
    const char* label;
  };
  // The role is read without regard to case, and the label shows the folder just as the file has
  // it, with or without the closing backslash. With no file the window falls back to the Other
  // User role.
  const Case cases[] = {
      {"PUBLISH,c:\\share\\\r\n", true, "c:\\share\\"},
      {"Subscribe,c:\\share\r\n", false, "c:\\share"},
      {nullptr, false, "<not yet set>"},
  };
  t.AttachScreen();
  for (const Case& c : cases) {
    if (c.sharing) {
      t.Write("sharing.txt", c.sharing);
    } else if (t.Exists("sharing.txt")) {
      t.s().fs.Kill("sharing.txt");
    }
    SetSharingPath(t.s());
    auto& window = t.s().forms->Get<frmWorkingDirectoryFixed>();
    EXPECT_TRUE(window.SharingMode());
    EXPECT_EQ(window.Caption(), "File Sharing Set Up");
    EXPECT_EQ(window.optPub.Value(), c.publisher) << c.label;
    EXPECT_EQ(window.Label1.Caption(), c.label);
    // Unloaded so that the next case fills a new window and cannot pass on values left by the last
    // one.
    window.Unload();
  }
  // A folder without a role before the comma counts as an empty file: the user is told, the file
  // is deleted and the deletion is logged.
  t.Write("sharing.txt", ",c:\\share\r\n");
  t.host().AnswerMessage(ui::MsgResult::OK, "Please try that again.");
  SetSharingPath(t.s());
  EXPECT_FALSE(t.Exists("sharing.txt"));
  EXPECT_NE(t.Read(MasterLogPath(t.s())).find("sharing.txt was empty so it was deleted by sub SetSharingPath"),
            std::string::npos);
  t.s().forms->DestroyAll();
}

// The program's own way in: the port prepares the window, the user picks
// the folder and the role and presses "Set Sharing Path".
TEST_F(SharingSetUpTest, TheWindowsButtonRunsTheSetUpForTheChosenFolderAndRole) {
  t.AttachScreen();
  PrepareKvt(t.s());
  // Set again after PrepareKvt, which puts the program's own ports in place; the fixture's
  // recorders would otherwise be lost.
  t.s().ports.sharing.publishNow = [this](ProgramState& s) { publishedAs.push_back(s.core.sharing.NetUserStatus); };
  t.s().ports.startup.blab = [this](ProgramState&, const std::string& subject) {
    reports.push_back(subject);
    return ReportOutcome::Started;
  };
  RunStep(t.s(), t.s().ports.sharing.setSharingPath);
  auto& window = t.s().forms->Get<frmWorkingDirectoryFixed>();
  window.Show();
  window.Dir1.SetPath("c:\\share");
  window.optSub.SetValue(true);
  t.host().AnswerMessage(ui::MsgResult::Yes, kSetUpProceedQuestion);
  t.host().AnswerMessage(ui::MsgResult::OK, "Subscribe path written to sharing.txt");
  window.cmdOstrel.Press();
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  EXPECT_EQ(t.Lines("sharing.txt"), Lines{"Subscribe,c:\\share\\"});
  EXPECT_EQ(window.Label1.Caption(), "c:\\share");
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(reports, Lines{" - Sharing SetUp"});
  // Nothing to publish: this station has no stored name and no seat file in the shared folder to
  // hand back.
  EXPECT_TRUE(publishedAs.empty());
  t.s().forms->DestroyAll();
}

}  // namespace
}  // namespace kvt
