// The set-up wizard driven page by page, headless: the files each page and
// Finish write, the refusals, Back, NZ.dat per option, a re-run and the
// ways out with Cancel, and Finish and the opening cut at every fault point.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/fs/TextFile.h"
#include "startup/YearNames.h"
#include "startup/setupwizard/SetUpWizardSteps.h"
#include "startup/setupwizard/frmSetUpWizard.h"
#include "state/ProgramState.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

using Lines = std::vector<std::string>;
using WizardSteps = std::function<void(frmSetUpWizard&)>;

// Drives the set-up wizard through its controls inside the modal call and then checks the files,
// messages and program end it leaves. RunWizard hands a step function to the form while
// ShowSetUpWizard is running; ToStaffPage and ToFinishPage take the shared first part of the way,
// and a test goes on from there. While the wizard is open the settings lie in .prv files, which
// Finish puts in place as .dat files. The last three tests call the wizard's steps directly and
// cut them at one fault point after another, each on a new TestState.
constexpr const char* kWizardPointer = "c:\\kvt\\KVTpath.txt";

void PrepareWizardState(test::TestState& t) {
  t.s().install.verificationCode = "4242";
  SetYearNames(t.s());
  t.AttachScreen();
}

// The wizard shown as the utilities or the installation choices show it,
// steps run on it while it is modal; the reason the program ended.
std::optional<std::string> RunWizard(test::TestState& t, const WizardSteps& steps) {
  // The steps have to be registered first, because ShowSetUpWizard does not return until the form
  // is closed. They must close it themselves, with Finish, Cancel or Unload. An empty result means
  // the program was not ended.
  t.host().OnModal(frmSetUpWizard::kName, [&](ui::Form& f) { steps(static_cast<frmSetUpWizard&>(f)); });
  return test::EndReason([&] { ShowSetUpWizard(t.s()); });
}

// The pages do not follow their numbers: frame 0 leads to 7, the month the year begins, then to 1
// for school and name, then to 2 for staff.
void ToStaffPage(frmSetUpWizard& w, ui::OptionButton& span) {
  w.Next0.Press();
  span.SetValue(true);
  w.Next7.Press();
  w.HisSchool.SetText("Lincoln High");
  w.HisName.SetText("Mrs. Pat Doe");
  w.Next1.Press();
}

// Little more than what the pages insist on is filled in: without a ticked grade Next3 stays on
// its page. Infractions and consequences go through with the texts already there.
void ToFinishPage(frmSetUpWizard& w) {
  ToStaffPage(w, w.Option1);
  w.staff(1).SetText("smith");
  w.Next2.Press();
  for (int g : {9, 10, 11, 12}) w.grade(g).SetValue(1);
  w.Next3.Press();
  w.Next4.Press();
  w.Next5.Press();
}

// A failed ASSERT leaves only this function, so the calling test would run on. The answer is
// queued before the form is shown because the message comes up during Finish.
void FinishWizard(test::TestState& t) {
  t.host().AnswerMessage(ui::MsgResult::OK, "The wizard has prepared your files.");
  ASSERT_EQ(RunWizard(t, [](frmSetUpWizard& w) {
              ToFinishPage(w);
              w.Finish.Press();
            }),
            "set-up wizard finished");
}

// The one frame shown.
int ShownWizardPage(const frmSetUpWizard& w) {
  // Stays -1 when no frame is visible. A second visible frame is reported as a failure, and the
  // later number is returned.
  int shown = -1;
  for (int i = 0; i <= 7; ++i) {
    if (w.Frame(i).Visible()) {
      EXPECT_EQ(shown, -1) << "two pages shown";
      shown = i;
    }
  }
  return shown;
}

TEST(SetUpWizard, FirstRunToFinishWritesTheDataFilesAndEnds) {
  test::TestState t;
  PrepareWizardState(t);
  WriteLines(t.s().fs, kWizardPointer, {"Redirect", "c:\\elsewhere\\KVTpath.txt"});
  std::string firstCode;
  t.host().AnswerMessage(ui::MsgResult::OK, "The wizard has prepared your files. Please relaunch the program.");
  const auto ended = RunWizard(t, [&](frmSetUpWizard& w) {
    ToStaffPage(w, w.Option2);
    firstCode = w.staff(0).Text();
    w.staff(1).SetText("Smith");
    w.staff(2).SetText("sand");
    w.staff(3).SetText("jone");
    w.Next2.Press();
    // The four staff names, the three built-in codes none, offi and rmvd, and the closing zzzzzz.
    EXPECT_EQ(w.StaffList.ListCount(), 8);
    for (int g : {9, 10, 11, 12}) w.grade(g).SetValue(1);
    w.Next3.Press();
    w.infraction(8).SetText("Treat the bus driver with respect");
    w.Next4.Press();
    w.consequence(5).SetText("Parent Meeting");
    w.Next5.Press();
    EXPECT_EQ(w.DeleteCode.Text(), "4242");
    EXPECT_TRUE(w.Finish.Visible());
    w.Finish.Press();
  });
  EXPECT_EQ(ended, "set-up wizard finished");
  EXPECT_EQ(firstCode, "doe");
  EXPECT_EQ(t.Lines(kWizardPointer), Lines{"c:\\kvt\\kvt21"});
  EXPECT_EQ(t.s().fs.CurDir(), "c:\\kvt\\kvt21");
  const Lines kvt = t.Lines("kvt.dat");
  ASSERT_EQ(kvt.size(), 26u);
  EXPECT_EQ(kvt[0], "Lincoln High - Mrs. Pat Doe");
  EXPECT_EQ(kvt[18], "123456");
  // One character a grade: 9 as itself, then A, B and C for 10 to 12.
  EXPECT_EQ(kvt[19], "9ABC");
  const Lines site = t.Lines("site.dat");
  ASSERT_EQ(site.size(), 59u);
  EXPECT_EQ(site[11], "4242");
  EXPECT_EQ(site[20], "85 Treat the bus driver with respect");
  EXPECT_EQ(site[30], "Parent Meeting");
  // Codes are lower case and cut to four letters, so Smith becomes smit. The key is the first
  // letter and a count within that letter in the order of entry: smit gets s1 and sand s2.
  EXPECT_EQ(t.Lines("teacher.dat"), (Lines{"d1doe", "j1jone", "n1none", "o1offi", "r1rmvd", "s1smit", "s2sand",
                                           "zzzzzz"}));
  EXPECT_EQ(t.Read("extend.dat"), "1\r\n");
  EXPECT_EQ(t.Read("maindata.dat").size(), 512u);
  EXPECT_EQ(t.Lines("NZ.dat"), Lines{"JAN 1, 2022"});
  EXPECT_TRUE(t.s().fs.List("*.prv").empty());
  EXPECT_TRUE(t.s().fs.List("*.tmp").empty());
  ASSERT_FALSE(t.host().Messages().empty());
  EXPECT_EQ(t.host().Messages().back().request.title, "Set up is complete");
}

// Each Back button: the page it shows, its heading, the picture strip.
TEST(SetUpWizard, BackLeadsThroughThePagesInItsOwnOrder) {
  test::TestState t;
  PrepareWizardState(t);
  // The rows depend on their order: each Back is pressed on the page the row before left, from 6
  // over 5, 4, 3, 2 and 7 to 1.
  const struct {
    const char* back;
    int page;
    const char* heading;
    int strip;
  } rows[] = {
      {"Back6", 5, "Set up your consequences here.", 1815},
      {"Back5", 4, "You will print your own infraction slip. You may edit items 1 through 8 here.", 1815},
      {"Back4", 3, "Set up your grade span.", 8895},
      {"Back3", 2, "Set up staff member codes.", 8895},
      {"Back2", 7, "In which month does your school year begin?", 8895},
      {"Back7", 1, "Tell the wizard about you and your school.", 8895},
  };
  RunWizard(t, [&](frmSetUpWizard& w) {
    EXPECT_EQ(ShownWizardPage(w), 0);
    ToFinishPage(w);
    EXPECT_EQ(ShownWizardPage(w), 6);
    EXPECT_EQ(w.Picture1.Width(), 8895);
    for (const auto& row : rows) {
      w.More6.Press();
      w.FindAs<ui::CommandButton>(row.back)->Press();
      EXPECT_EQ(ShownWizardPage(w), row.page) << row.heading;
      EXPECT_EQ(w.Label1.Caption(), row.heading);
      EXPECT_EQ(w.Picture1.Width(), row.strip) << row.heading;
      EXPECT_FALSE(w.MoreFrame.Visible()) << row.heading;
    }
    w.Unload();
  });
}

// Each page puts the keyboard on its first field, not on the button that
// led there.
TEST(SetUpWizard, EachPageStartsWithTheFocusOnItsFirstField) {
  test::TestState t;
  PrepareWizardState(t);
  RunWizard(t, [&](frmSetUpWizard& w) {
    w.Next0.UserClick();
    EXPECT_EQ(w.ActiveControl(), &w.Option1);
    w.Next7.UserClick();
    EXPECT_EQ(w.ActiveControl(), &w.HisSchool);
    w.HisSchool.SetText("Lincoln High");
    w.HisName.SetText("Mrs. Pat Doe");
    w.Next1.UserClick();
    EXPECT_EQ(w.ActiveControl(), &w.staff(0));
    w.Back2.UserClick();
    EXPECT_EQ(w.ActiveControl(), &w.Option1);
    w.Unload();
  });
}

TEST(SetUpWizard, NzDatFollowsTheSchoolYearOption) {
  const struct {
    const char* option;
    Lines nz;
  } rows[] = {{"Option1", {}}, {"Option2", {"JAN 1, 2022"}},
              {"Option3", {"DEC 1, 2021"}}};
  for (const auto& row : rows) {
    test::TestState t;
    PrepareWizardState(t);
    // An older date is there beforehand, so the Option1 row shows that this choice leaves no date
    // behind, and the other rows that the date is replaced.
    t.Write("NZ.dat", "AUG 20, 2021\r\n");
    RunWizard(t, [&](frmSetUpWizard& w) {
      ToStaffPage(w, *w.FindAs<ui::OptionButton>(row.option));
      w.Unload();
    });
    EXPECT_EQ(t.LinesIfAny("NZ.dat"), row.nz) << (row.nz.empty() ? "AUG" : row.nz[0]);
    // The wizard was closed before Finish, yet kvt.prv is there with all its lines: Next1 has
    // already written it.
    EXPECT_EQ(t.Lines("kvt.prv").size(), 26u);
  }
}

TEST(SetUpWizard, TheStartDateWhereItOpensPicksTheOption) {
  // A null nz writes no file, and Option1 is then the choice. The date is matched without regard
  // to case, as dec 1 picks Option3. In December the January option is hidden.
  const struct {
    const char* nz;
    int month;
    bool jan, dec, janShown;
  } rows[] = {{"JAN 1, 2022", 9, true, false, true},
              {"dec 1, 2021", 9, false, true, true},
              {nullptr, 9, false, false, true},
              {nullptr, 12, false, false, false}};
  for (const auto& row : rows) {
    test::StateOptions options;
    options.now = DateTime{Date{2021, row.month, 15}, 10, 0, 0};
    test::TestState t(options);
    PrepareWizardState(t);
    if (row.nz) WriteLines(t.s().fs, "NZ.dat", {row.nz});
    RunWizard(t, [&](frmSetUpWizard& w) {
      EXPECT_EQ(w.Option2.Value(), row.jan);
      EXPECT_EQ(w.Option3.Value(), row.dec);
      EXPECT_EQ(w.Option1.Value(), !row.jan && !row.dec);
      EXPECT_EQ(w.Option2.Visible(), row.janShown);
      w.Unload();
    });
  }
}

TEST(SetUpWizard, RefusalsKeepThePageAndSayWhy) {
  test::TestState t;
  PrepareWizardState(t);
  RunWizard(t, [&](frmSetUpWizard& w) {
    w.Next0.Press();
    // No option is pressed here: one is already chosen when the wizard opens, so Next7 passes.
    w.Next7.Press();
    w.HisName.SetText("Pat Doe");
    w.Next1.Press();
    EXPECT_EQ(ShownWizardPage(w), 1);
    EXPECT_EQ(w.Label1.Caption(), "Please enter the name of your school in the box at the right.");
    w.HisSchool.SetText("Lincoln High");
    w.HisName.SetText("  ");
    w.Next1.Press();
    EXPECT_EQ(w.Label1.Caption(), "Please enter your name in the box at the right.");
    // One beep for each refused Next1, and no kvt.prv until the page is accepted.
    EXPECT_EQ(t.host().Beeps(), 2);
    EXPECT_FALSE(t.Exists("kvt.prv"));
    w.HisName.SetText("Pat Doe");
    w.Next1.Press();

    // Both shorten to dean at four letters, so the codes collide though the names differ.
    w.staff(1).SetText("Dean");
    w.staff(2).SetText("Deanna");
    t.host().AnswerMessage(ui::MsgResult::OK, "Two appear to be the same.");
    w.Next2.Press();
    EXPECT_EQ(ShownWizardPage(w), 2);
    EXPECT_EQ(t.host().Messages().back().request.title, "Staff Code Conflict");
    EXPECT_EQ(t.host().Messages().back().request.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(w.staff(2).BackColor(), ui::FromBgr(0x00FFFF00));
    // offi is a built-in code, so it is refused although no other entry on the page uses it.
    w.staff(2).SetText("offi");
    t.host().AnswerMessage(ui::MsgResult::OK, "your entry: offi will conflict");
    w.Next2.Press();
    EXPECT_EQ(w.staff(2).BackColor(), ui::FromBgr(0x00FFFF00));
    w.staff(2).SetText("moss");
    w.Next2.Press();
    EXPECT_EQ(w.staff(2).BackColor(), ui::kSysWindowBackground);
    EXPECT_EQ(ShownWizardPage(w), 3);

    w.Next3.Press();
    EXPECT_EQ(ShownWizardPage(w), 3);
    EXPECT_EQ(w.Label1.Caption(), "Please check the grade or grades you need at the right.");
    // Next2 was accepted, but the staff file is written only when the grades page is left.
    EXPECT_FALSE(t.Exists("teacher.prv"));
    w.grade(0).SetValue(1);
    w.Next3.Press();
    w.demerits(4).SetText("");
    w.Next4.Press();
    EXPECT_EQ(ShownWizardPage(w), 4);
    EXPECT_EQ(w.Label1.Caption(), "Please enter one digit from 0 to 9 for the demerits of item 4.");
    EXPECT_FALSE(t.Exists("site.prv"));
    w.Unload();
  });
  EXPECT_EQ(t.Lines("teacher.prv"), (Lines{"d1doe", "d2dean", "m1moss", "n1none", "o1offi", "r1rmvd", "zzzzzz"}));
}

TEST(SetUpWizard, GradesTickedAgainAfterBackAreEachTakenOnce) {
  test::TestState t;
  PrepareWizardState(t);
  RunWizard(t, [&](frmSetUpWizard& w) {
    ToStaffPage(w, w.Option1);
    w.Next2.Press();
    for (int g : {6, 7, 8}) w.grade(g).SetValue(1);
    w.Next3.Press();
    // The grades page comes back with its three grades still ticked. Adding them to the earlier
    // ones would give 678678.
    w.Back4.Press();
    w.Next3.Press();
    w.Unload();
  });
  EXPECT_EQ(t.Lines("kvt.prv")[19], "678");
}

TEST(SetUpWizard, ARunAfterAFinishedOneStartsFromItsFilesAndKeepsTheStudents) {
  test::TestState t;
  PrepareWizardState(t);
  FinishWizard(t);
  // These bytes differ from the file Finish makes for a new school, so an overwritten student file
  // would show.
  t.Write("maindata.dat", std::string(768, 'S'));
  t.host().AnswerMessage(ui::MsgResult::OK, "prepared your files");
  const auto ended = RunWizard(t, [&](frmSetUpWizard& w) {
    // Opening the wizard moves the finished settings to their rescue names, and the pages are
    // filled from them.
    EXPECT_TRUE(t.Exists("kvt.prv"));
    EXPECT_FALSE(t.Exists("kvt.dat"));
    EXPECT_EQ(w.HisSchool.Text(), "Lincoln High");
    EXPECT_EQ(w.HisName.Text(), "Mrs. Pat Doe");
    EXPECT_EQ(w.grade(9).Value(), 1);
    EXPECT_EQ(w.grade(8).Value(), 0);
    EXPECT_EQ(w.infraction(1).Text(), "Arrive to class on time");
    ToFinishPage(w);
    w.Finish.Press();
  });
  EXPECT_EQ(ended, "set-up wizard finished");
  EXPECT_EQ(t.Read("maindata.dat"), std::string(768, 'S'));
  EXPECT_EQ(t.Lines("kvt.dat")[0], "Lincoln High - Mrs. Pat Doe");
}

TEST(SetUpWizard, CancelOnARerunPutsTheSettingsBackAndOpensTheData) {
  test::TestState t;
  PrepareWizardState(t);
  FinishWizard(t);
  const std::string kvt = t.Read("kvt.dat"), site = t.Read("site.dat"), teacher = t.Read("teacher.dat");
  const auto ended = RunWizard(t, [&](frmSetUpWizard& w) {
    w.Next0.Press();
    w.Next7.Press();
    // Next1 writes the new name at once, so Cancel puts back a kvt file with Oak School in it; the
    // staff and site pages are never passed, and their files stay as they were.
    w.HisSchool.SetText("Oak School");
    w.Next1.Press();
    w.cmdCancel.Press();
  });
  // A cancelled re-run has a school to go back to, so the program goes on instead of ending.
  EXPECT_FALSE(ended);
  EXPECT_EQ(t.Lines("kvt.dat")[3], "Oak School");  // what the wizard last wrote
  // The grades ticked from the rescue copy stand for the grade line until
  // the grades page is done again: the settings file is not shifted.
  EXPECT_EQ(t.Lines("kvt.dat")[19], "9ABC");
  EXPECT_EQ(t.Lines("kvt.dat").size(), 26u);
  EXPECT_EQ(t.Read("site.dat"), site);
  EXPECT_EQ(t.Read("teacher.dat"), teacher);
  EXPECT_TRUE(t.s().fs.List("*.prv").empty());
  EXPECT_TRUE(t.s().core.studentFile.IsOpen());
}

TEST(SetUpWizard, FirstRunCancelLeavesTheRescueCopiesForTheNextStart) {
  test::TestState t;
  PrepareWizardState(t);
  // Both pointer files are watched: the redirect is replaced by the default folder, while the file
  // it pointed to keeps its line.
  WriteLines(t.s().fs, kWizardPointer, {"Redirect", "c:\\other\\KVTpath.txt"});
  t.s().fs.MkDir("c:\\other");
  WriteLines(t.s().fs, "c:\\other\\KVTpath.txt", {"c:\\other\\kvt21"});
  const auto ended = RunWizard(t, [&](frmSetUpWizard& w) {
    ToStaffPage(w, w.Option1);
    w.Next2.Press();
    w.grade(5).SetValue(1);
    w.Next3.Press();
    w.cmdCancel.Press();
  });
  EXPECT_EQ(ended, "set-up wizard cancelled");
  EXPECT_EQ(t.Lines(kWizardPointer), Lines{"c:\\kvt\\kvt21"});
  EXPECT_EQ(t.Lines("c:\\other\\KVTpath.txt"), Lines{"c:\\other\\kvt21"});
  EXPECT_EQ(t.Lines("kvt.prv")[19], "5");
  // These are doe, none, offi, rmvd and zzzzzz. Leaving the grades page wrote them; site.prv needs
  // Next4, which was not pressed.
  EXPECT_EQ(t.Lines("teacher.prv").size(), 5u);
  EXPECT_FALSE(t.Exists("site.prv"));
  EXPECT_FALSE(t.Exists("kvt.dat"));
}

// Opened from the utilities of a school whose data folder is not the
// default one: Cancel leaves the program on that folder.
TEST(SetUpWizard, CancelFromAnotherSchoolsFolderGoesBackToIt) {
  test::TestState t;
  PrepareWizardState(t);
  FinishWizard(t);
  // The finished wizard left the current folder at c:\kvt\kvt21, so the test steps out before that
  // folder is moved.
  t.s().fs.ChDir("c:\\kvt");
  t.s().fs.MkDir("c:\\school");
  t.s().fs.Rename("c:\\kvt\\kvt21", "c:\\school\\kvt21");
  WriteLines(t.s().fs, kWizardPointer, {"c:\\school\\kvt21"});
  t.s().fs.ChDir("c:\\school\\kvt21");
  const auto ended = RunWizard(t, [&](frmSetUpWizard& w) {
    // The wizard works in the default folder even for a school kept elsewhere, so Cancel has to
    // restore both the pointer and the current folder.
    EXPECT_EQ(t.s().fs.CurDir(), "c:\\kvt\\kvt21");
    w.cmdCancel.Press();
  });
  EXPECT_FALSE(ended);
  EXPECT_EQ(t.Lines(kWizardPointer), Lines{"c:\\school\\kvt21"});
  EXPECT_EQ(t.s().fs.CurDir(), "c:\\school\\kvt21");
  EXPECT_TRUE(t.Exists("kvt.dat"));
  EXPECT_TRUE(t.s().core.studentFile.IsOpen());
}

// Finish cut at any point: each settings file is whole under its own name
// or as its rescue copy, which the next start puts in place; the student
// file is whole or not there.
TEST(SetUpWizard, FinishCutShortLeavesEveryFileWholeOrStillItsRescueCopy) {
  WizardAnswers answers = DefaultWizardAnswers("4242");
  answers.school = "Lincoln High";
  answers.name = "Pat Doe";
  answers.grades = "9";
  const Lines kvtLines = WizardKvtLines(answers, "9"), siteLines = WizardSiteLines(answers);
  const Lines staff = {"n1none", "o1offi", "r1rmvd", "zzzzzz"};
  bool reached = true;
  // The last round is the uncut run: the loop ends with the first n the work does not reach, after
  // that round's checks.
  for (std::uint64_t n = 1; reached; ++n) {
    test::TestState t;
    PrepareWizardState(t);
    WriteSchoolFile(t.s(), answers, "9");
    WriteDefaultSiteFile(t.s(), answers);
    WriteStaffFile(t.s(), staff);
    // This is a standing answer, since it depends on the cut point whether a message comes up at
    // all.
    t.host().SetMessageResponder([](const ui::MessageRequest&) { return ui::MsgResult::OK; });
    reached = test::EndsAtFaultPoint(n, [&] { FinishSetUp(t.s(), answers); });
    for (const auto& [name, lines] : {std::pair{"kvt", kvtLines}, std::pair{"site", siteLines},
                                      std::pair{"teacher", staff}}) {
      const std::string dat = std::string(name) + ".dat", prv = std::string(name) + ".prv";
      ASSERT_TRUE(t.Exists(dat) || t.Exists(prv)) << n << " " << name;
      EXPECT_EQ(t.Lines(t.Exists(dat) ? dat : prv), lines) << n << " " << name;
    }
    if (t.Exists("maindata.dat")) {
      EXPECT_EQ(t.Read("maindata.dat"), SampleStudentFile('9')) << n;
    }
    if (t.Exists("extend.dat")) {
      EXPECT_EQ(t.Read("extend.dat"), "1\r\n") << n;
    }
    // kvt.dat marks a complete set-up: whenever it is there, the student file and extend.dat must
    // be too, so Finish has to put it in place after them.
    if (!t.Exists("kvt.dat")) continue;
    EXPECT_TRUE(t.Exists("maindata.dat") && t.Exists("extend.dat")) << n;
  }
}

// The opening cut at any point: the pointer is old or new, and each
// settings file is whole under its name or as its rescue copy.
TEST(SetUpWizard, OpeningCutShortLosesNoSettingsFile) {
  bool reached = true;
  for (std::uint64_t n = 1; reached; ++n) {
    test::TestState t;
    PrepareWizardState(t);
    // The second line tells the old pointer from the new one, as both name the same folder.
    WriteLines(t.s().fs, kWizardPointer, {"c:\\kvt\\kvt21", "old"});
    t.Write("kvt.dat", "new kvt\r\n");
    // An older rescue copy lies beside kvt.dat. Once kvt.dat is gone, kvt.prv must hold the new
    // text; the old text may remain only while kvt.dat does.
    t.Write("kvt.prv", "old kvt\r\n");
    t.Write("site.dat", "site\r\n");
    t.Write("teacher.dat", "teacher\r\n");
    WizardAnswers answers = DefaultWizardAnswers("4242");
    reached = test::EndsAtFaultPoint(n, [&] { OpenSetUpFolder(t.s(), answers); });
    const Lines pointer = t.Lines(kWizardPointer);
    EXPECT_TRUE(pointer == (Lines{"c:\\kvt\\kvt21", "old"}) || pointer == Lines{"c:\\kvt\\kvt21"}) << n;
    EXPECT_TRUE(t.Exists("kvt.dat") ? t.Read("kvt.dat") == "new kvt\r\n" : t.Read("kvt.prv") == "new kvt\r\n")
        << n;
    for (const char* name : {"site", "teacher"}) {
      const std::string text = std::string(name) + "\r\n";
      const std::string dat = std::string(name) + ".dat", prv = std::string(name) + ".prv";
      EXPECT_EQ(t.Exists(dat) ? t.Read(dat) : t.Read(prv), text) << n << " " << name;
    }
  }
}

// A re-run's Cancel cut at any point: each settings file is whole under
// its name or as its rescue copy.
TEST(SetUpWizard, RerunCancelCutShortLosesNoSettingsFile) {
  WizardAnswers answers = DefaultWizardAnswers("4242");
  answers.school = "Lincoln High";
  answers.name = "Pat Doe";
  answers.grades = "9";
  const Lines kvtLines = WizardKvtLines(answers, "9"), siteLines = WizardSiteLines(answers);
  const Lines staff = {"n1none", "o1offi", "r1rmvd", "zzzzzz"};
  WizardOpening opening;
  // Set by hand because no opening runs here. The student files written below belong to a re-run
  // too, since a finished school already has them.
  opening.rerun = true;
  bool reached = true;
  for (std::uint64_t n = 1; reached; ++n) {
    test::TestState t;
    PrepareWizardState(t);
    WriteSchoolFile(t.s(), answers, "9");
    WriteDefaultSiteFile(t.s(), answers);
    WriteStaffFile(t.s(), staff);
    t.Write("maindata.dat", SampleStudentFile('9'));
    t.Write("extend.dat", "1\r\n");
    t.host().SetMessageResponder([](const ui::MessageRequest&) { return ui::MsgResult::OK; });
    reached = test::EndsAtFaultPoint(n, [&] { CancelSetUp(t.s(), opening); });
    for (const auto& [name, lines] : {std::pair{"kvt", kvtLines}, std::pair{"site", siteLines},
                                      std::pair{"teacher", staff}}) {
      const std::string dat = std::string(name) + ".dat", prv = std::string(name) + ".prv";
      ASSERT_TRUE(t.Exists(dat) || t.Exists(prv)) << n << " " << name;
      EXPECT_EQ(t.Lines(t.Exists(dat) ? dat : prv), lines) << n << " " << name;
    }
  }
}

}  // namespace
}  // namespace kvt
