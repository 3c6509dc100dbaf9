// The back-up wizard as the utilities window and the start-up open it:
// a job from the button to "BackUp Completed", every other way out keeping
// the previous set and date.dat, the data files and timers back however it
// ends, and the restore at start-up ending the program.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/services/SchoolMode.h"
#include "maintenance/backup/JobFiles.h"
#include "maintenance/windows/frmBackUpWizard.h"
#include "platform/fs/FaultPoints.h"
#include "platform/headless/HeadlessFailure.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/maintenance/BackUpSchool.h"
#include "tests/maintenance/UtilitiesFixture.h"

namespace kvt::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Plays the user at the wizard with a headless host and then looks at what is left on disk and in
// the program. Run opens the form through its port, passes it to the test's own steps and turns
// the host's clock until the form is gone, so a job started by a click is carried out after those
// steps return. Answers to message boxes are queued before the box can appear. The constructor
// gives the tests the same start: a small school with its data files open, an empty c:\sets and a
// running network timer, so that closing, stopping and putting back can all be seen.
class BackUpWizardTest : public UtilitiesTest {
 protected:
  BackUpWizardTest() {
    std::vector<StudentRecord> school = Students(3);
    school.push_back(Marker());
    folder.Write(school);
    PutFile(ts.DataFolder() / "site.dat", "site now\r\n");
    PutFile(ts.DataFolder() / "kvt.dat", "kvt now\r\n");
    PutFile(ts.DataFolder() / "sharing.txt", "sharing here\r\n");
    // Comes after the files are written, as the tests need them open at the start to see the
    // wizard close and reopen them.
    ts.OpenDataFiles();
    // The folder must be there before a test picks it in the list. It starts empty, so whatever it
    // holds later came from the job or the test.
    fs::create_directories(ts.root() / "sets");
    s().core.sharing.NetUserStatus = "publish";
    // Switched on so that a test can tell a timer put back from one that was off all along.
    main().NetWorkTimer.SetEnabled(true);
  }
  // An armed fault is not held by the fixture, so one left by a test that stopped early would
  // strike in the next.
  ~BackUpWizardTest() override { fault_points::Disarm(); }
  // The wizard through the port, driven by drive(w) until it is gone:
  // modal at start-up, modeless from the utilities window. The answer to
  // the closing message is queued by the caller.
  void Run(BackUpWizardForm form, const std::function<void(frmBackUpWizard&)>& drive) {
    // Tells the two ways of opening apart. A modal form is driven from the hook while OpenWindow
    // is still running, so this is true on return; a modeless one comes back undriven and is
    // driven below.
    bool driven = false;
    const auto driveToTheEnd = [&](frmBackUpWizard& w) {
      driven = true;
      drive(w);
      // Skipped when the steps have unloaded the form themselves. Otherwise the clock runs on for
      // at most 60, which is when the job's lines are carried out.
      if (w.Loaded()) host.AdvanceUntil([&] { return !w.Loaded(); }, 60);
    };
    host.OnModal(frmBackUpWizard::kName, [&](ui::Form& f) { driveToTheEnd(dynamic_cast<frmBackUpWizard&>(f)); });
    OpenWindow(s(), s().ports.maintenance.showBackUpWizard, form);
    if (driven) return;
    auto& w = s().forms->Get<frmBackUpWizard>();
    ASSERT_TRUE(w.Visible());
    EXPECT_FALSE(w.IsModal());
    driveToTheEnd(w);
  }
  void StartBackUp(frmBackUpWizard& w, const std::string& set = "c:\\sets") {
    // The folder comes first, because the button stays disabled until one is chosen. The click
    // starts the job but copies nothing yet, so a test can still arm a fault for the first copy
    // after this returns.
    w.Dir1.UserSetValue(set);
    w.cmdBackUp.UserClick();
  }
  bool DataFilesOpen() { return s().core.studentFile.IsOpen() && s().core.extendFile.IsOpen(); }
  std::string SetFile(const std::string& name) { return FileBytes(ts.root() / "sets" / name); }

  // Built on ts, which belongs to the base class and so exists before this member and is still
  // there when it goes.
  DataFolder folder{ts};
};

TEST_F(BackUpWizardTest, ABackUpRunsToCompletedWithTheFilesClosedAndTimersStillThenStampsTheDate) {
  WriteLines(s().fs, "date.dat", {"9/1/2021", "9/1/2021", "KVT caption"});
  bool closedMeanwhile = false, timersStill = false;
  // Queued before Run, since the box appears while the clock is being turned and the test has no
  // turn in between.
  host.AnswerMessage(ui::MsgResult::OK, "BackUp Completed");
  Run(BackUpWizardForm::BackUp, [&](frmBackUpWizard& w) {
    StartBackUp(w);
    // Read inside the steps, just after the click: by the time Run returns the files are open and
    // the timer is on again.
    closedMeanwhile = !s().core.studentFile.IsOpen();
    timersStill = !main().NetWorkTimer.Enabled();
    EXPECT_TRUE(w.PressEscape.Visible());
  });
  EXPECT_TRUE(closedMeanwhile);
  EXPECT_TRUE(timersStill);
  EXPECT_EQ(SetFile("maindata.dat"), ts.Read("maindata.dat"));
  EXPECT_EQ(SetFile("site.dat"), "site now\r\n");
  // The five are maindata, extend, teacher, site and kvt. sharing.txt is in the data folder too
  // but belongs to a station, so it must not be counted here.
  EXPECT_EQ(TreeOf(ts.root() / "sets").size(), 5u) << "Essential only";
  EXPECT_EQ(ts.Lines("date.dat"), (Lines{"9/15/2021", "9/15/2021", "KVT caption"}));
  // The time, drive and folder, then the five boxes, with Essential the one ticked. The second
  // opening below reads its captions back from this record.
  EXPECT_EQ(ts.Lines(kJobRecordFile),
            (Lines{"9/15/2021 10:15:00 AM", "c:", "c:\\sets", "1", "0", "0", "0", "0"}));
  EXPECT_FALSE(ts.Exists(kBackUpJobFile));
  EXPECT_TRUE(DataFilesOpen());
  EXPECT_TRUE(main().NetWorkTimer.Enabled());

  // Opened again: the last job's folder, boxes and time.
  Run(BackUpWizardForm::BackUp, [&](frmBackUpWizard& w) {
    EXPECT_EQ(w.bkPath.Caption(), "c:\\sets");
    EXPECT_EQ(w.LastBackUp.Caption(), "9/15/2021 10:15:00 AM");
    EXPECT_TRUE(w.cmdBackUp.Enabled());
    // No job was started, so the steps close the form themselves; otherwise Run would wait for an
    // end that does not come.
    w.Unload();
  });
}

// Opened from the utilities window the wizard is modeless; while its job
// has the data files closed no other window takes a click, so nothing
// reaches the closed files, and every window is back when the job ends.
TEST_F(BackUpWizardTest, ModelessItHoldsEveryOtherWindowWhileItsJobHasTheFilesClosed) {
  // Each flag starts at the value that fails, so the test cannot pass if the steps are not run at
  // all.
  bool modal = true, mainHeld = false, heldBeforeTheJob = true;
  host.AnswerMessage(ui::MsgResult::OK, "BackUp Completed");
  Run(BackUpWizardForm::BackUp, [&](frmBackUpWizard& w) {
    modal = w.IsModal();
    heldBeforeTheJob = !main().Enabled();
    StartBackUp(w);
    mainHeld = !main().Enabled();
    // The host refuses the click on a disabled window by throwing, so this checks that a user is
    // really stopped and not just that the flag is set.
    EXPECT_THROW(main().UserClick(), headless::RefusedUserAction);
  });
  EXPECT_FALSE(modal);
  EXPECT_FALSE(heldBeforeTheJob) << "choosing closes nothing";
  EXPECT_TRUE(mainHeld);
  EXPECT_TRUE(main().Enabled());
  EXPECT_TRUE(DataFilesOpen());
}

// One way to leave a running back-up. act starts the job itself and queues its own answer where a
// question will come, because the moment of each differs.
struct WayOut {
  const char* what;
  std::function<void(frmBackUpWizard&)> act;
};

TEST_F(BackUpWizardTest, EveryOtherWayOutKeepsThePreviousSetAndTheLastDate) {
  const std::vector<WayOut> ways{
      {"Escape, then Yes",
       [this](frmBackUpWizard& w) {
         StartBackUp(w);
         // Lets a little time pass, so that Escape meets a job already under way and not one that
         // has yet to begin.
         host.Advance(0.01);
         host.AnswerMessage(ui::MsgResult::Yes, "Are you sure you want to cancel your back up?");
         w.UserType("{ESC}");
       }},
      {"disk full, then Cancel",
       [this](frmBackUpWizard& w) {
         host.AnswerMessage(ui::MsgResult::Cancel, "Your disk is full.");
         StartBackUp(w);
         // Armed after the start, so the count begins with the job's own file calls and the first
         // of them finds the disk full.
         fault_points::ArmCall(1, [] {}, ENOSPC);
       }},
      {"a folder that cannot be written",
       [this](frmBackUpWizard& w) {
         host.AnswerMessage(ui::MsgResult::OK, "Make sure you have access to this path");
         StartBackUp(w);
         // The second call is the one refused, so this way fails a step later than the full disk
         // does.
         fault_points::ArmCall(2, [] {}, EACCES);
       }},
      {"the window's close box",
       [this](frmBackUpWizard& w) {
         StartBackUp(w);
         host.Advance(0.01);
         // No answer is queued here, unlike in the other three ways: the close box ends the job
         // without a question.
         w.UserClose();
       }},
  };
  // The ways share one fixture, so the set, the date and the job record are written afresh in each
  // round.
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.what);
    for (const char* name : {"maindata.dat", "extend.dat", "teacher.dat", "site.dat", "kvt.dat"})
      PutFile(ts.root() / "sets" / name, "previous set\r\n");
    WriteLines(s().fs, "date.dat", {"9/1/2021", "9/1/2021"});
    WriteLines(s().fs, kJobRecordFile, {"9/1/2021 9:00:00 AM", "c:", "c:\\sets", "1", "0", "0", "0", "0"});
    Run(BackUpWizardForm::BackUp, [&](frmBackUpWizard& w) { way.act(w); });
    // Done before the checks, so a fault that was not used up cannot strike while they read or in
    // the next round.
    fault_points::Disarm();
    // Goes over whatever is in the folder, so a half-made work copy left beside the five files
    // fails as well.
    for (const auto& [path, bytes] : TreeOf(ts.root() / "sets")) EXPECT_EQ(bytes, "previous set\r\n") << path;
    EXPECT_EQ(ts.Lines("date.dat"), (Lines{"9/1/2021", "9/1/2021"}));
    EXPECT_EQ(ts.Lines(kJobRecordFile).at(0), "9/1/2021 9:00:00 AM");
    EXPECT_FALSE(ts.Exists(kBackUpJobFile));
    EXPECT_TRUE(DataFilesOpen());
    EXPECT_TRUE(main().NetWorkTimer.Enabled());
    // An answer left over would mean that the expected question was not asked, and the next way
    // would find it in the queue.
    EXPECT_EQ(host.PendingAnswers(), 0u);
  }
}

TEST_F(BackUpWizardTest, ADiskFullRetriedGoesOnWithTheSameFile) {
  host.AnswerMessage(ui::MsgResult::Retry, "Your disk is full.");
  host.AnswerMessage(ui::MsgResult::OK, "BackUp Completed");
  Run(BackUpWizardForm::BackUp, [&](frmBackUpWizard& w) {
    StartBackUp(w);
    // One call is armed, so the first try fails and the retry goes through. The answers above are
    // used in that order, Retry and then OK.
    fault_points::ArmCall(1, [] {}, ENOSPC);
  });
  fault_points::Disarm();
  EXPECT_EQ(SetFile("maindata.dat"), ts.Read("maindata.dat"));
  // Five files and no sixth: the failed try leaves no remains beside the good copy.
  EXPECT_EQ(TreeOf(ts.root() / "sets").size(), 5u);
  EXPECT_EQ(ts.Lines("date.dat").at(0), "9/15/2021");
}

TEST_F(BackUpWizardTest, TheDataFolderItselfIsNoBackUpFolder) {
  // Emptied so that the list compared at the end holds the notices of this run and no earlier
  // ones.
  folder.noticeTitles.clear();
  Run(BackUpWizardForm::BackUp, [&](frmBackUpWizard& w) {
    w.Dir1.UserSetValue("c:\\");
    StartBackUp(w, "c:\\kvt\\kvt21");
    // The refusal comes before anything is begun: the files were not closed and no job file was
    // written.
    EXPECT_TRUE(DataFilesOpen());
    EXPECT_FALSE(ts.Exists(kBackUpJobFile));
    w.Unload();
  });
  EXPECT_EQ(folder.noticeTitles, Lines{"Back Up Conflict"});
}

TEST_F(BackUpWizardTest, OptionsWithoutTheirFoldersAreGreyedAndStayUnticked) {
  // Photos is the one optional folder made, so its box is the contrast that shows the others are
  // greyed for want of a folder.
  fs::create_directories(ts.DataFolder() / "Photos");
  Run(BackUpWizardForm::BackUp, [&](frmBackUpWizard& w) {
    EXPECT_FALSE(w.chkNotes.Enabled());
    EXPECT_FALSE(w.chkIncludeArchives.Enabled());
    EXPECT_TRUE(w.chkIncludePhotos.Enabled());
    // Set from code and not by a click, which a greyed box would not take anyway. The value still
    // falls back to unticked.
    w.chkNotes.SetValue(ui::kChecked);
    EXPECT_EQ(w.chkNotes.Value(), ui::kUnchecked);
    w.Unload();
  });
}

TEST_F(BackUpWizardTest, ARestoreAtStartUpLeavesTheStationFilesAndEndsTheProgram) {
  for (const char* name : {"maindata.dat", "extend.dat", "teacher.dat", "site.dat", "kvt.dat"})
    fs::copy_file(ts.DataFolder() / name, ts.root() / "sets" / name);
  // Replaces the copy just made, so that the restored site.dat can be told from the one already in
  // the data folder.
  PutFile(ts.root() / "sets" / "site.dat", "site from the set\r\n");
  PutFile(ts.root() / "sets" / "sharing.txt", "sharing of another station\r\n");
  host.AnswerMessage(ui::MsgResult::Yes, "Restore the back up set in c:\\sets");
  host.AnswerMessage(ui::MsgResult::OK, "Your data has been restored.");
  host.AnswerMessage(ui::MsgResult::OK, "Please Re-launch your KVT program");
  // Holds a reason when the program was ended and is empty when it was not, which is how the
  // cancelled restore below is told from this one.
  const std::optional<std::string> ended = EndReason([&] {
    // Lent for this block: while the mode is NotYetKnown the wizard takes itself to be at
    // start-up. That hides the import button and makes a finished restore end the program.
    const LentSchoolMode starting(s(), SchoolMode::NotYetKnown);
    Run(BackUpWizardForm::Restore, [&](frmBackUpWizard& w) {
      EXPECT_EQ(w.Caption(), "Restore Back Up Wizard");
      EXPECT_FALSE(w.cmdImport.Visible()) << "the import is the utilities' own";
      // The wider restore is chosen on purpose: even with Extended ticked, sharing.txt must stay
      // as this station has it.
      w.chkExtendedBackUp.SetValue(ui::kChecked);
      w.Dir1.UserSetValue("c:\\sets");
      w.cmdRestoreData.UserClick();
    });
  });
  EXPECT_TRUE(ended);
  EXPECT_EQ(ts.Read("site.dat"), "site from the set\r\n");
  EXPECT_EQ(ts.Read("sharing.txt"), "sharing here\r\n");
  EXPECT_FALSE(ts.Exists("date.dat")) << "a restore is no back-up";
}

TEST_F(BackUpWizardTest, ARestoreCancelledAtStartUpBeforeAnyJobLetsTheStartUpGoOn) {
  // The restore asks the same question as the back-up, wording included, so the text speaks of a
  // back up here too.
  host.AnswerMessage(ui::MsgResult::Yes, "Are you sure you want to cancel your back up?");
  const std::optional<std::string> ended = EndReason([&] {
    const LentSchoolMode starting(s(), SchoolMode::NotYetKnown);
    Run(BackUpWizardForm::Restore, [&](frmBackUpWizard& w) { w.cmdCancel.UserClick(); });
  });
  EXPECT_FALSE(ended);
  // Cancelling still leaves a job record although no job ran; date.dat, which stands for a real
  // back-up, is not made.
  EXPECT_TRUE(ts.Exists(kJobRecordFile));
  EXPECT_FALSE(ts.Exists("date.dat"));
}

TEST_F(BackUpWizardTest, TheUtilitiesRestoreShowsTheImportAndReopensTheFiles) {
  // The set holds this single file, so kvt.dat shows what happens to a file the set lacks: it
  // stays as it was.
  PutFile(ts.root() / "sets" / "site.dat", "site from the set\r\n");
  host.AnswerMessage(ui::MsgResult::Yes, "Restore the back up set in c:\\sets");
  // The last answer in this case. Outside start-up no box asks for a re-launch, and the program
  // goes on with its files open again.
  host.AnswerMessage(ui::MsgResult::OK, "Your data has been restored.");
  Run(BackUpWizardForm::Restore, [&](frmBackUpWizard& w) {
    EXPECT_TRUE(w.cmdImport.Visible());
    EXPECT_TRUE(w.chkClipData.Visible());
    EXPECT_EQ(w.chkIncludePhotos.Caption(), "Restore Student Photos");
    w.Dir1.UserSetValue("c:\\sets");
    w.cmdRestoreData.UserClick();
  });
  EXPECT_EQ(ts.Read("site.dat"), "site from the set\r\n");
  EXPECT_EQ(ts.Read("kvt.dat"), "kvt now\r\n") << "not in the set";
  EXPECT_TRUE(DataFilesOpen());
  EXPECT_TRUE(main().NetWorkTimer.Enabled());
}

TEST_F(BackUpWizardTest, ARestoreAsksFirstWithNoAsItsDefaultAndKeepsWhatItReplaces) {
  PutFile(ts.root() / "sets" / "site.dat", "site from the set\r\n");
  // Kept from before either restore. The set has no maindata.dat, so these bytes must still be
  // there after both.
  const std::string students = ts.Read("maindata.dat");
  // Takes whichever button the box offers as its default, so the test finds out what a bare Enter
  // would do.
  host.AnswerMessageDefault("Restore the back up set in c:\\sets");
  Run(BackUpWizardForm::Restore, [&](frmBackUpWizard& w) {
    w.Dir1.UserSetValue("c:\\sets");
    w.cmdRestoreData.UserClick();
    EXPECT_FALSE(w.PressEscape.Visible()) << "no job after the default answer";
    w.Unload();
  });
  // The last box shown is the question itself, as nothing follows it once the restore is declined.
  const ui::MessageRequest& asked = host.Messages().back().request;
  EXPECT_EQ(asked.defaultButton, 2) << "No is the default";
  EXPECT_NE(asked.prompt.find("c:\\kvt\\kvt21"), std::string::npos) << "names what it replaces";
  EXPECT_EQ(ts.Read("site.dat"), "site now\r\n");
  EXPECT_EQ(ts.Read("maindata.dat"), students);

  host.AnswerMessage(ui::MsgResult::Yes, "Restore the back up set in c:\\sets");
  host.AnswerMessage(ui::MsgResult::OK, "Your data has been restored.");
  Run(BackUpWizardForm::Restore, [&](frmBackUpWizard& w) {
    w.Dir1.UserSetValue("c:\\sets");
    w.cmdRestoreData.UserClick();
  });
  EXPECT_EQ(ts.Read("site.dat"), "site from the set\r\n");
  EXPECT_EQ(FileBytes(ts.DataFolder() / "Before Restore" / "site.dat"), "site now\r\n");
  // The set did not hold this file and the restore did not replace it, yet it is in the copy: what
  // is kept goes beyond the files that were overwritten.
  EXPECT_EQ(FileBytes(ts.DataFolder() / "Before Restore" / "maindata.dat"), students)
      << "the replaced data can be restored again";
}

TEST_F(BackUpWizardTest, AFirstBackUpIsProposedOutsideTheDataFolderAndTheButtonSaysWhyItWaits) {
  fs::create_directories(ts.root() / "Documents");
  Run(BackUpWizardForm::BackUp, [&](frmBackUpWizard& w) {
    // The sets folder exists as well, but Documents is the one proposed.
    EXPECT_EQ(w.Dir1.Path(), "c:\\Documents");
    EXPECT_EQ(w.bkPath.Caption(), "Path") << "shown, not chosen";
    EXPECT_FALSE(w.cmdBackUp.Enabled());
    EXPECT_TRUE(w.lblChooseFolder.Visible());
    // Choosing is what counts: the same button that was disabled under the proposal is enabled
    // now, and the hint goes away with it.
    w.Dir1.UserSetValue("c:\\sets");
    EXPECT_TRUE(w.cmdBackUp.Enabled());
    EXPECT_FALSE(w.lblChooseFolder.Visible());
    w.Unload();
  });
}

TEST_F(BackUpWizardTest, ABackUpIntoAFolderInsideTheDataFolderIsWarnedAbout) {
  fs::create_directories(ts.DataFolder() / "MyBackup");
  // No is the answer that stops the job. Unlike the data folder itself, which is refused with a
  // notice, a folder inside it is put to the user as a question.
  host.AnswerMessage(ui::MsgResult::No, "c:\\kvt\\kvt21\\MyBackup is inside your working folder");
  Run(BackUpWizardForm::BackUp, [&](frmBackUpWizard& w) {
    StartBackUp(w, "c:\\kvt\\kvt21\\MyBackup");
    EXPECT_FALSE(ts.Exists(kBackUpJobFile));
    EXPECT_TRUE(DataFilesOpen());
    w.Unload();
  });
  // The folder is still empty, so no work copy was begun before the question was asked.
  EXPECT_TRUE(TreeOf(ts.DataFolder() / "MyBackup").empty());
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(BackUpWizardTest, ImportRecordsFromCsvStartsTheImportOfAllEntries) {
  const std::string before = ts.Read("maindata.dat");
  // Declines the first thing the import asks, so the test shows that it was started without
  // clearing any records.
  host.AnswerMessage(ui::MsgResult::Cancel, "Before importing this data the Wizard would like to clear out");
  Run(BackUpWizardForm::Restore, [&](frmBackUpWizard& w) {
    w.cmdImport.UserClick();
    // The wizard is still open behind the cancelled import and has to be closed by the test.
    EXPECT_EQ(w.Caption(), "Restore Back Up Wizard");
    w.Unload();
  });
  EXPECT_EQ(host.PendingAnswers(), 0u) << "the import asked before anything else";
  EXPECT_EQ(ts.Read("maindata.dat"), before);
  EXPECT_TRUE(DataFilesOpen());
}

}  // namespace
}  // namespace kvt::test
