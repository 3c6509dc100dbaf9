// The Archive Assistant: the year folders it lists beside the working
// folder, the switch (InArchive.txt, a back-up copy taking the .dat name,
// the launcher, the end), the switch made from inside an archive, and the
// import of a past year from a folder the user chooses.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/services/ProgramFiles.h"
#include "data/DataYear.h"
#include "maintenance/archives/ArchiveFolders.h"
#include "maintenance/windows/frmArchives.h"
#include "platform/fs/TextFile.h"
#include "tests/maintenance/UtilitiesFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

// With 2021 as the current year, 95 to 99 and 01 to 20 are past years, 21 is the year itself, and
// 22 and 94 fall just outside on either side. Length is judged separately from content: "2" and
// "195" are not two digits, while "ab" has the right length and is not understood.
TEST(ArchiveYears, ImportTakesTwoDigitYearsFrom95UpToLastYear) {
  struct Case {
    const char* answer;
    ImportYear check;
  } const cases[] = {
      {"95", ImportYear::Accepted},      {"99", ImportYear::Accepted},      {"01", ImportYear::Accepted},
      {"20", ImportYear::Accepted},      {"21", ImportYear::ThisYear},      {"22", ImportYear::NotUnderstood},
      {"94", ImportYear::NotUnderstood}, {"ab", ImportYear::NotUnderstood}, {"2", ImportYear::NotTwoDigits},
      {"195", ImportYear::NotTwoDigits},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckImportYear(c.answer, 2021), c.check) << c.answer;
}

TEST(ArchiveYears, TheOptionsFollowTheSchoolYear) {
  // Option k stands for the year 2021 - k, so option 4 is kvt17. The last option, kvt900, does not
  // follow that pattern.
  const auto options = ArchiveOptions(2021);
  EXPECT_EQ(options[0].caption, "Year 2021 2022- This year's data");
  EXPECT_EQ(options[1].caption, "Year 2020- 2021");
  EXPECT_EQ(options[4].folder, "kvt17");
  EXPECT_EQ(options[5].folder, "kvt900");
  // The switch caption takes the first year of the option's caption, also for this year's option,
  // whose caption is built differently.
  EXPECT_EQ(SwitchCaption(options[1].caption), "Switch to 2020");
  EXPECT_EQ(SwitchCaption(options[0].caption), "Switch to 2021");
}

// c:\kvt holds this year's folder (the working folder) and the years
// given, each with its five data files.
class ArchivesTest : public UtilitiesTest {
 protected:
  // The timer is running from the start so that tests can tell an ended program, which stops it,
  // from a refused switch, which leaves it on.
  ArchivesTest() {
    s().core.sharing.NetUserStatus = "edit";
    main().NetWorkTimer.SetEnabled(true);
  }
  void Years(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
      MakeFolderUnlessThere(s().fs, "c:\\kvt\\" + folder);
      for (const char* name : kYearDataFiles) Put("c:\\kvt\\" + folder + "\\" + name + ".dat", "data");
    }
  }
  // The window opened and used as act says; closed afterwards unless act
  // closed it. The first opening only: one opened again is closed at once.
  // The reason the program ended, if it did.
  std::optional<std::string> Use(const std::function<void(frmArchives&)>& act) {
    // The count tells the first opening from later ones, because an import opens the window again.
    // Without it act would run a second time and ask for answers no longer there.
    int opened = 0;
    host.OnModal(frmArchives::kName, [&act, &opened](ui::Form& f) {
      auto& w = dynamic_cast<frmArchives&>(f);
      if (opened++ == 0) act(w);
      if (w.Loaded()) w.Unload();
    });
    // The result holds a reason only if the program ended while the window was in use, so tests
    // read has_value as ended or not ended.
    return EndReason([&] { ShowArchives(s()); });
  }
  std::string Pointer(const std::string& folder) { return "c:\\kvt\\" + folder + "\\" + kArchivePointerFile; }
};

TEST_F(ArchivesTest, ListsTheYearFoldersBesideTheWorkingFolder) {
  Years({"kvt21", "kvt20", "kvt18"});
  const ArchiveListing here = ListArchives(s().fs, "c:\\kvt\\kvt21", 2021);
  // The places stand for 2021, 2020, 2019, 2018, 2017 and kvt900. Only the first, second and
  // fourth folders exist, and a gap keeps its place instead of moving the later years up.
  EXPECT_EQ(here.shown, (std::array<bool, kArchiveOptions>{true, true, false, true, false, false}));
  EXPECT_EQ(here.current, 0);
  EXPECT_FALSE(here.selectThisYear);
  // Seen from inside kvt18 the current option is the fourth, index 3, and this year is to be
  // preselected as the way back.
  const ArchiveListing there = ListArchives(s().fs, "c:\\kvt\\kvt18", 2021);
  EXPECT_EQ(there.current, 3);
  EXPECT_TRUE(there.selectThisYear);
  EXPECT_FALSE(there.offerSearch);
}

TEST_F(ArchivesTest, SearchIsOfferedOnlyWhenLastYearIsMissingOnASharingStation) {
  // Last year, kvt20, is the folder left out. That alone does not offer the search; the sharing
  // file written below has to be there too.
  Years({"kvt21", "kvt19"});
  EXPECT_FALSE(ListArchives(s().fs, "c:\\kvt\\kvt21", 2021).offerSearch);
  Put("c:\\kvt\\kvt21\\sharing.txt", "Publish,c:\\share\\\r\n");
  EXPECT_TRUE(ListArchives(s().fs, "c:\\kvt\\kvt21", 2021).offerSearch);
}

TEST_F(ArchivesTest, SearchRecoversLastYearsFolderAndEndsForTheRelaunch) {
  Years({"kvt21", "kvt19", "kvt18"});
  Put("c:\\kvt\\kvt21\\sharing.txt", "Publish,c:\\share\\\r\n");
  int recovered = 0;
  // The recovery is replaced by a counter, so the test checks that the button calls it once and
  // then ends the program, not what it recovers.
  s().ports.startup.recoverArchive = [&recovered](ProgramState&) { ++recovered; };
  host.AnswerMessage(ui::MsgResult::OK, "Relauch your program and see if your archive was found.");
  EXPECT_TRUE(Use([](frmArchives& w) {
                EXPECT_TRUE(w.cmdSearch.Visible());
                w.cmdSearch.UserClick();
              }).has_value());
  EXPECT_EQ(recovered, 1);
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(ArchivesTest, OnCurrentDataTheWorkingYearIsRedAndAPickShowsTheSwitchAndTheDetails) {
  Years({"kvt21", "kvt20", "kvt18"});
  Use([](frmArchives& w) {
  // The colours are compared with each other, so the test holds whatever shade the window uses.
  EXPECT_NE(w.optArchive(0).ForeColor(), w.optArchive(1).ForeColor());
  EXPECT_TRUE(w.optArchive(3).Visible());
  EXPECT_FALSE(w.optArchive(2).Visible());
  EXPECT_LT(w.optArchive(3).Top(), w.cmdSwitch.Top()) << "the buttons follow the rows";
  EXPECT_FALSE(w.cmdSwitch.Visible());
  // Until a year is picked the target path ends in question marks, and the switch button stays
  // hidden.
  EXPECT_EQ(w.SisterDir.Text(), "c:\\kvt\\???");
  w.optArchive(3).UserClick();
  EXPECT_TRUE(w.cmdSwitch.Visible());
  EXPECT_EQ(w.cmdSwitch.Caption(), "Switch to 2018");
  EXPECT_EQ(w.SisterDir.Text(), "c:\\kvt\\kvt18");
  w.cmdDetails.UserClick();
  EXPECT_TRUE(w.HoldDir.Visible());
  EXPECT_EQ(w.HoldDir.Text(), "c:\\kvt\\kvt21");
  EXPECT_EQ(w.cmdDetails.Caption(), "Hide");
  w.chkHelp.UserClick();
  EXPECT_TRUE(w.help.Visible());
  EXPECT_LT(w.help.Top() + w.help.Height(), w.Height()) << "the window grows to hold the help";
  // Moving the mouse over a control changes the help text, which is why the help has to be
  // switched on first.
  w.SisterDir.UserMouseMove(0, 0, 10, 10);
  EXPECT_TRUE(w.help.Caption().starts_with("In this box you see the full path")) << w.help.Caption();
  w.optArchive(1).UserMouseMove(0, 0, 10, 10);
  EXPECT_TRUE(w.help.Caption().ends_with("Click on an Archive to select it.")) << w.help.Caption();
  });
}

TEST_F(ArchivesTest, TheSwitchTakesTheBackUpCopyWritesThePointerStartsTheLauncherAndEnds) {
  Years({"kvt21", "kvt20"});
  // Only the back-up copy of this file is left, so the switch has to give it the .dat name before
  // the target counts as complete.
  std::filesystem::remove(ts.root() / "kvt" / "kvt20" / "maindata.dat");
  Put("c:\\kvt\\kvt20\\maindata.bkp", "kept");
  EXPECT_TRUE(Use([](frmArchives& w) {
                w.optArchive(1).UserClick();
                w.cmdSwitch.UserClick();
              }).has_value());
  // The pointer is written into the folder being left and names the one to open next.
  EXPECT_EQ(ts.Lines(Pointer("kvt21")), Lines{"c:\\kvt\\kvt20"});
  EXPECT_EQ(ts.Read("c:\\kvt\\kvt20\\maindata.dat"), "kept");
  // The copy was renamed, not duplicated, so the .bkp name must be gone.
  EXPECT_FALSE(ts.Exists("c:\\kvt\\kvt20\\maindata.bkp"));
  ASSERT_EQ(shell().started.size(), 1u);
  EXPECT_EQ(shell().started[0], Lines{(s().programFolder / std::string(kLauncherProgramFile)).string()});
  EXPECT_FALSE(main().NetWorkTimer.Enabled()) << "the program ends with its timers stopped";
}

TEST_F(ArchivesTest, AnIncompleteTargetOrTheWorkingFolderIsRefusedAndNothingIsWritten) {
  Years({"kvt21", "kvt20"});
  // This file has no back-up copy to take its place, so the target stays incomplete. The message
  // title below names the missing file.
  std::filesystem::remove(ts.root() / "kvt" / "kvt20" / "site.dat");
  host.AnswerMessage(ui::MsgResult::OK, "This directory is missing one or more files.");
  EXPECT_FALSE(Use([](frmArchives& w) {
                 w.optArchive(1).UserClick();
                 w.cmdSwitch.UserClick();
                 // The refusal closes the window itself, but the program goes on, as the missing
                 // end reason shows.
                 EXPECT_FALSE(w.Loaded());
               }).has_value());
  EXPECT_EQ(host.Messages().back().request.title, "Archive Assistant - site");
  host.AnswerMessage(ui::MsgResult::OK, "There is no need to switch");
  EXPECT_FALSE(Use([](frmArchives& w) {
                 w.optArchive(0).UserClick();
                 w.cmdSwitch.UserClick();
               }).has_value());
  EXPECT_FALSE(ts.Exists(Pointer("kvt21")));
  EXPECT_TRUE(shell().started.empty());
  EXPECT_TRUE(main().NetWorkTimer.Enabled());
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

// Inside an archive the start's pointer is this year's InArchive.txt,
// which the archive's own file leads back to.
TEST_F(ArchivesTest, ASwitchFromAnArchiveRewritesThisYearsPointerAndLeavesTheRestartToTheUser) {
  Years({"kvt21", "kvt20", "kvt19"});
  // The two files point at each other: this year's leads to the archive in use, and the archive's
  // leads back. Both are needed for the program to count as being inside kvt19.
  WriteLines(s().fs, Pointer("kvt21"), {"c:\\kvt\\kvt19"});
  WriteLines(s().fs, Pointer("kvt19"), {"c:\\kvt\\kvt21"});
  s().core.dataYear = ArchivedData(2019);
  s().fs.ChDir("c:\\kvt\\kvt19");
  // Switching to another archive rewrites this year's pointer, while going back to this year
  // removes it, since there is then no archive to lead to. The second case starts with the pointer
  // the first one left.
  struct Case {
    int option;
    bool pointer;
  } const cases[] = {{1, true}, {0, false}};
  for (const Case& c : cases) {
    EXPECT_TRUE(Use([&c](frmArchives& w) {
                  EXPECT_TRUE(w.optArchive(0).Value());
                  EXPECT_TRUE(w.cmdSwitch.Default());
                  EXPECT_EQ(w.cmdSwitch.Caption(), "Switch to 2021");
                  w.optArchive(c.option).UserClick();
                  w.cmdSwitch.UserClick();
                }).has_value());
    EXPECT_EQ(ts.Exists(Pointer("kvt21")), c.pointer) << c.option;
    if (c.pointer) {
      EXPECT_EQ(ts.Lines(Pointer("kvt21")), Lines{"c:\\kvt\\kvt20"});
    }
    // The notices add up over the loop: one after the first case, two after the second.
    EXPECT_EQ(Notices(), c.option == 1 ? 1 : 2);
    // The notice is still open after the program's end and is closed so that the next case starts
    // without it.
    if (ui::Form* notice = ExistingWindow(s(), "frmQuicky")) notice->Unload();
    EXPECT_TRUE(shell().started.empty());
    // The second case has to begin inside the archive again, whatever folder the switch left as
    // the working one.
    s().fs.ChDir("c:\\kvt\\kvt19");
  }
}

TEST_F(ArchivesTest, ImportCopiesAChosenFolderIntoTheYearsFolderAndRefusesNextYear) {
  Years({"kvt21"});
  MakeFolderUnlessThere(s().fs, "c:\\media");
  // Each file holds its own name, so a copy that landed under the wrong name would show.
  for (const char* name : kYearDataFiles) Put(std::string("c:\\media\\") + name + ".dat", name);
  host.AnswerMessage(ui::MsgResult::Yes, "Would you like to copy that data now?");
  // 22 is next year and is refused, after which the year is asked for again and 95 is taken.
  host.AnswerInput("22", "last two digits of the starting year");
  host.AnswerMessage(ui::MsgResult::OK, "The software does not understand that year.");
  host.AnswerInput("95", "last two digits of the starting year");
  // The user picks one file, and its folder is where all five are copied from.
  host.AnswerFile("c:\\media\\maindata.dat");
  Use([](frmArchives& w) { w.cmdImport.UserClick(); });
  EXPECT_EQ(Shown(frmArchives::kName), 2) << "opened again to list the new year";
  for (const char* name : kYearDataFiles)
    EXPECT_EQ(ts.Read(std::string("c:\\kvt\\kvt95\\") + name + ".dat"), name);
  EXPECT_FALSE(s().fs.FolderExists("c:\\kvt\\kvt22"));
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(ArchivesTest, ImportIntoAnExistingYearAsksFirstAndAMediaWithoutTheFilesLeavesNoFolder) {
  Years({"kvt21", "kvt01"});
  MakeFolderUnlessThere(s().fs, "c:\\media");
  Put("c:\\media\\maindata.dat", "only this");
  host.AnswerMessage(ui::MsgResult::Yes, "Would you like to copy that data now?");
  // The year 01 already has a folder. The No below keeps it and brings the question for a year
  // back, this time answered with 99.
  host.AnswerInput("01", "last two digits of the starting year");
  host.AnswerMessage(ui::MsgResult::No, "A directory already exists for that year");
  host.AnswerInput("99", "last two digits of the starting year");
  host.AnswerFile("c:\\media\\maindata.dat");
  host.AnswerMessage(ui::MsgResult::OK, "One or more import KVT files are missing");
  Use([](frmArchives& w) { w.cmdImport.UserClick(); });
  EXPECT_EQ(ts.Read("c:\\kvt\\kvt01\\maindata.dat"), "data");
  // The chosen folder holds one of the five files, so the import is refused and must not leave an
  // empty year folder, which would be listed as an archive.
  EXPECT_FALSE(s().fs.FolderExists("c:\\kvt\\kvt99"));
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

// Each copy of an import cut short: every file of the year folder is
// missing or whole, so a switch to it either refuses it or opens whole files.
TEST(ArchiveImportCuts, EveryFileMissingOrWhole) {
  for (Cut cut : {Cut::Fails, Cut::Ends}) {
    // The cut moves one step further with each round, on a fresh state, until the import finishes
    // before it is reached.
    for (std::uint64_t n = 1;; ++n) {
      SCOPED_TRACE(CutText(cut, n));
      TestState t;
      MakeFolderUnlessThere(t.s().fs, "c:\\media");
      MakeFolderUnlessThere(t.s().fs, "c:\\kvt\\kvt99");
      // A file of 4000 equal bytes makes a partly written copy differ from the whole one in
      // length.
      for (const char* name : kYearDataFiles)
        t.Write(std::string("c:\\media\\") + name + ".dat", std::string(4000, name[0]));
      const bool reached = CutAt(cut, n, [&] { ImportYearFiles(t.s().fs, "c:\\media", "c:\\kvt\\kvt99"); });
      int whole = 0;
      for (const char* name : kYearDataFiles) {
        const std::string file = std::string("c:\\kvt\\kvt99\\") + name + ".dat";
        if (!t.Exists(file)) continue;
        EXPECT_EQ(t.Read(file), std::string(4000, name[0])) << name;
        ++whole;
      }
      // The cut was not reached, so the import ran to its end and all five files must be there
      // whole.
      if (!reached) {
        EXPECT_EQ(whole, 5);
        break;
      }
      // This bound ends the test with a failure if the cut is still being reached after 199
      // rounds.
      ASSERT_LT(n, 200u);
    }
  }
}

}  // namespace
}  // namespace kvt::test
