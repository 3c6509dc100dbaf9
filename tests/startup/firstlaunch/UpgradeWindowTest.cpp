// The upgrade window: an installation package unpacked unseen, the
// floppy's files carried into last year's folder, and Proceed's default
// files, which load as written and land whole at every fault point.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/KVTdata.h"
#include "core/settings/KvtFileDamage.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/TextFile.h"
#include "startup/YearNames.h"
#include "startup/firstlaunch/UpgradeSteps.h"
#include "startup/firstlaunch/frmLastYearGone.h"
#include "state/ProgramState.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

using Lines = std::vector<std::string>;

// Covers the upgrade window and the three ways it can bring in data: an installation package of
// arc.* files, last year's floppy, or default files written by Proceed. The file bump.tmp marks an
// installation as pending, so the tests watch when it goes as closely as the data itself. The
// fault-point tests stop the work at one point after another and require a state from which the
// next start can carry on.
void ChooseAndOK(ui::Form& f, const char* option) {
  f.FindAs<ui::OptionButton>(option)->SetValue(true);
  f.FindAs<ui::CommandButton>("cmdOK")->Press();
}

TEST(UpgradeWindow, APackageIsUnpackedAndTheWindowIsNotShown) {
  struct Case {
    const char* packedKvt;  // arc.kvt.dat
    bool sharing;           // arc.sharing.txt naming a shared folder with last year's kvt
    Lines kvtAfter;
  };
  const Case cases[] = {
      {"9/1/2021\r\nLincoln High\r\nx\r\n", false, {"Lincoln High", "x"}},
      {"Lincoln High\r\nx\r\n", false, {"Lincoln High", "x"}},
      {"9/1/2021\r\nLincoln High\r\n", true, {"Shared School"}},
  };
  for (const Case& c : cases) {
    test::TestState t;
    SetYearNames(t.s());
    t.AttachScreen();
    t.Write("bump.tmp", "");
    // A leftover working file must not get in the way of the unpacking, and it is gone afterwards.
    t.Write("kvt.tmp", "left over");
    t.Write("arc.kvt.dat", c.packedKvt);
    t.Write("arc.teacher.dat", "staff\r\n");
    if (c.sharing) {
      t.s().fs.MkDir("c:\\share");
      t.Write("c:\\share\\kvt.kvt20", "Shared School\r\n");
      t.Write("arc.sharing.txt", "sub,c:\\share\r\n");
    }
    t.host().AnswerMessage(ui::MsgResult::OK, "Your software has been updated for the");
    // No handler is registered for the window, so the package has to be dealt with without showing
    // it.
    EXPECT_TRUE(ShowLastYearGone(t.s())) << c.packedKvt;
    EXPECT_EQ(t.Lines("kvt.dat"), c.kvtAfter) << c.packedKvt;
    EXPECT_EQ(t.Lines("teacher.dat"), Lines{"staff"});
    EXPECT_TRUE(t.s().fs.List("arc.*.*").empty());
    EXPECT_FALSE(t.Exists("kvt.tmp"));
    // Without sharing the installation stays pending after the unpacking. With sharing the mark
    // goes, and bumpOn.txt appears in the shared folder instead.
    EXPECT_EQ(t.Exists("bump.tmp"), !c.sharing);
    EXPECT_EQ(t.Exists("c:\\share\\bumpOn.txt"), c.sharing);
    EXPECT_EQ(t.host().PendingAnswers(), 0u);
    t.s().forms->DestroyAll();
  }
}

TEST(UpgradeWindow, WithoutAPackageTheGoodNewsComesFirstThenTheWindow) {
  test::TestState t;
  SetYearNames(t.s());
  t.AttachScreen();
  t.Write("bump.tmp", "");
  t.host().AnswerMessage(ui::MsgResult::OK, "Your software has been updated for the");
  bool shown = false;
  t.host().OnModal("frmLastYearGone", [&](ui::Form& f) {
    shown = true;
    // The floppy is the choice already set when the window opens.
    EXPECT_TRUE(f.FindAs<ui::OptionButton>("optFloppy")->Value());
    f.FindAs<ui::CommandButton>("cmdCancel")->Press();
  });
  EXPECT_EQ(test::EndReason([&] { ShowLastYearGone(t.s()); }), "Cancel");
  EXPECT_TRUE(shown);
  // Cancel must leave the mark in place, so that the next start still finds the installation
  // pending.
  EXPECT_TRUE(t.Exists("bump.tmp"));
  t.s().forms->DestroyAll();
}

TEST(UpgradeWindow, TheFloppyFillsLastYearsFolderOnlyWhenItHoldsKvtDat) {
  for (const bool withKvt : {true, false}) {
    test::StateOptions options;
    options.driveA = true;
    test::TestState t(options);
    SetYearNames(t.s());
    t.Write("a:\\site.dat", "site\r\n");
    t.Write("a:\\maindata.dat", "students");
    // Only kvt.dat decides: without it the other two files on the disk are not carried over,
    // though last year's folder is there in both rows.
    if (withKvt) t.Write("a:\\kvt.dat", "Disk School\r\n");
    t.host().AnswerMessage(ui::MsgResult::OK, "If you have a back up disk of last year's data");
    CopyLastYearFromFloppy(t.s());
    // Whatever folder the copy works in, the current one must be this year's again, since relative
    // names such as kvt.dat resolve against it.
    EXPECT_EQ(t.s().fs.CurDir(), "c:\\kvt\\kvt21");
    EXPECT_EQ(t.Exists("c:\\kvt\\kvt20\\kvt.dat"), withKvt);
    EXPECT_EQ(t.Exists("c:\\kvt\\kvt20\\maindata.dat"), withKvt);
    EXPECT_TRUE(t.s().fs.FolderExists("c:\\kvt\\kvt20"));
  }
}

TEST(UpgradeWindow, ProceedWritesDefaultFilesThatLoadAsWritten) {
  test::TestState t;
  SetYearNames(t.s());
  t.AttachScreen();
  t.s().install.verificationCode = "4321";
  t.Write("bump.tmp", "");
  t.host().AnswerMessage(ui::MsgResult::OK, "Your software has been updated for the");
  t.host().OnModal("frmLastYearGone", [](ui::Form& f) { ChooseAndOK(f, "OptProceed"); });
  // Blanks count as no answer, just like the empty text below: the files then hold "No School
  // Name" and "Principal".
  t.host().AnswerInput("  ", "Enter your school name");
  t.host().AnswerInput("", "Enter the name of the person in charge");
  t.host().AnswerMessage(ui::MsgResult::OK, "Your data files have been created with default settings.");
  EXPECT_EQ(test::EndReason([&] { ShowLastYearGone(t.s()); }), "default settings written");
  EXPECT_FALSE(t.Exists("bump.tmp"));
  const Lines kvt = t.Lines("kvt.dat");
  const Lines site = t.Lines("site.dat");
  // These stop the test before the fixed indexes below could read past a shorter list.
  ASSERT_EQ(kvt.size(), 26u);
  ASSERT_EQ(site.size(), 50u);
  EXPECT_EQ(kvt[0], "No School Name");
  EXPECT_EQ(site[0], "Principal");
  // The station's verification code belongs on the twelfth line, index 11; one line added or lost
  // above it would shift it.
  EXPECT_EQ(site[11], "4321");
  t.s().forms->DestroyAll();
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  // Loaded as written: no line shifted, nothing repaired (the data files'
  // own questions, which come after the configuration, are declined).
  EXPECT_FALSE(FindKvtDamage(kvt).Any());
  // Answers each box with its last button, which is how the questions get declined.
  t.host().SetMessageResponder([](const ui::MessageRequest& box) { return ui::ButtonsOf(box.buttons).back(); });
  test::EndReason([&] { KVTdata(t.s()); });
  EXPECT_EQ(t.s().core.School, "No School Name");
  // A loader that repaired something would have written the file again, so equal lines show that
  // the defaults were accepted as they are.
  EXPECT_EQ(t.Lines("kvt.dat"), kvt);
  for (const auto& box : t.host().Messages()) EXPECT_EQ(box.request.prompt.find("postal"), std::string::npos);
}

// A start cut short anywhere finds the installation still pending (and
// kvt.dat absent or whole), or finished with both files whole.
TEST(UpgradeWindow, ProceedLeavesAPendingOrAFinishedInstallationAtEveryFaultPoint) {
  const Lines kvtWhole = DefaultKvtLines("Lincoln High");
  // The code given here is the one the test state starts with, because this test does not set its
  // own.
  const Lines siteWhole = DefaultSiteLines("Dean", "716");
  bool reached = true;
  for (std::uint64_t n = 1; reached; ++n) {
    test::TestState t;
    SetYearNames(t.s());
    t.Write("bump.tmp", "");
    t.host().SetMessageResponder([](const ui::MessageRequest&) { return ui::MsgResult::OK; });
    t.host().AnswerInput("Lincoln High", "school name");
    t.host().AnswerInput("Dean", "person in charge");
    reached = test::EndsAtFaultPoint(n, [&] { ProceedWithDefaults(t.s()); });
    const bool pending = t.Exists("bump.tmp");
    // Together these checks fix the order of the writes: site.dat is whole before kvt.dat appears,
    // and bump.tmp goes only after both.
    if (t.Exists("kvt.dat")) {
      EXPECT_EQ(t.Lines("kvt.dat"), kvtWhole) << n;
    }
    if (!pending) {
      EXPECT_EQ(t.Lines("kvt.dat"), kvtWhole) << n;
      EXPECT_EQ(t.Lines("site.dat"), siteWhole) << n;
    }
    if (t.Exists("kvt.dat")) {
      EXPECT_EQ(t.Lines("site.dat"), siteWhole) << n;
    }
  }
}

// A package cut short anywhere is unpacked to the same files at the next
// start: every file is the package's whole, or still packed.
TEST(UpgradeWindow, APackageCutShortUnpacksTheSameAtTheNextStart) {
  bool reached = true;
  for (std::uint64_t n = 1; reached; ++n) {
    test::TestState t;
    SetYearNames(t.s());
    t.Write("bump.tmp", "");
    t.Write("kvt.dat", "Old School\r\n");
    t.Write("arc.kvt.dat", "9/1/2021\r\nLincoln High\r\nx\r\n");
    t.Write("arc.site.dat", "Dean\r\n");
    t.host().SetMessageResponder([](const ui::MessageRequest&) { return ui::MsgResult::OK; });
    reached = test::EndsAtFaultPoint(n, [&] { UnpackInstallPackage(t.s()); });
    const Lines kvt = t.Lines("kvt.dat");
    EXPECT_TRUE(kvt == Lines{"Old School"} || kvt == (Lines{"Lincoln High", "x"})) << n;
    EXPECT_TRUE(t.Exists("arc.site.dat") || t.Lines("site.dat") == Lines{"Dean"}) << n;
    // The second run plays the next start, this time with no fault. It must finish what was left
    // and must not strip another line, so "Lincoln High" stays first even where the date had
    // already been dropped.
    UnpackInstallPackage(t.s());
    EXPECT_EQ(t.Lines("kvt.dat"), (Lines{"Lincoln High", "x"})) << n;
    EXPECT_EQ(t.Lines("site.dat"), Lines{"Dean"}) << n;
    EXPECT_TRUE(t.s().fs.List("arc.*.*").empty()) << n;
  }
}

}  // namespace
}  // namespace kvt
