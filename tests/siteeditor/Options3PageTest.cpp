// The Options #3 tab: the kvt.dat lines edited and saved where the reader
// finds them, an empty grade span refused, every box loaded both ways,
// the numbered options done at the click in their own folders, the
// rolling window's outcomes, the time-and-location switch, the printout.

#include "siteeditor/options3/Options3Page.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/StudentRecord.h"
#include "core/settings/KVTdata.h"
#include "core/settings/SettingsLine.h"
#include "core/calendar/SchoolYear.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "siteeditor/options3/NumberedOptions.h"
#include "tests/siteeditor/SiteEditorFixture.h"

namespace kvt::test {
namespace {

// Works the Options 3 tab, where two kinds of option live side by side. The kvt.dat settings mark
// the editor dirty and wait for the save on leaving the tab, while the numbered options act at the
// click, many by making or removing a marker file, and must leave the dirty flag alone. Tests
// prepare files, open the page through Page(), click, and then compare files, memory and boxes.
// Work that the page hands on through ports is replaced by counters and a flag, so a test sees the
// call without running what lies behind it.
class Options3PageTest : public SiteEditorTest {
 protected:
  // The lines are changed by index before the comment goes in, since the insertion shifts every
  // line from index 4 on. KVTdata comes after the files because it loads the settings from them.
  // The values set here decide which boxes start ticked: K12, for example, ticks the grades K, 1
  // and 2.
  Options3PageTest() {
    s().startup.StartUpLogOn = false;
    std::vector<std::string> lines = DefaultKvtLines({});
    lines[1] = "ABC:xe";
    lines[19] = "K12:9";
    lines[21] = "yes:no";
    lines[22] = "no";
    lines[23] = "yes";
    lines[25] = "all";
    // A comment line among the contact kinds: the reader passes over it.
    lines.insert(lines.begin() + 4, "# kinds the office chose");
    WriteLines(s().fs, "kvt.dat", lines);
    WriteLines(s().fs, "teacher.dat", {"n1none", "zzzzzz"});
    WriteLines(s().fs, "extend.dat", {"1"});
    StudentRecord end = NewStudentRecord();
    end.SetName("zzz zzz");
    WriteAll(s().fs, "maindata.dat", end.Bytes());
    KVTdata(s());
    ports();
  }
  // Three ports count their calls. The two birth-date ports set the flag in memory instead, so a
  // click can be followed from the box to the flag and back to the box.
  void ports() {
    s().ports.analysis.simulateData = [this](ProgramState&) { ++simulated; };
    s().ports.entry.showTimeLocation = [this](ProgramState&) { ++timeLocationShown; };
    s().ports.entry.showParentContactKinds = [this](ProgramState&) { ++contactKindsShown; };
    s().ports.sharing.startUsingDOB = [](ProgramState& st) { st.core.BirthDateInPhone = true; };
    s().ports.sharing.stopUsingDOB = [](ProgramState& st) { st.core.BirthDateInPhone = false; };
  }
  frmSiteEditor& Editor() { return s().forms->Get<frmSiteEditor>(); }
  // Opens the editor just when it is not already loaded, so a test may call this again after
  // leaving the tab. Choosing the tab again reloads its boxes from the files and memory.
  Options3Page& Page() {
    const ui::Form* shown = s().forms->Existing(frmSiteEditor::kName);
    if (!shown || !shown->Loaded()) Open();
    Editor().tabSiteData.UserChooseTab(kOptions3Tab);
    return Editor().options3Page();
  }
  // Queues no answer, so by itself it suits a page with nothing to save. After an edit, use
  // SaveByLeaving or queue the answer by hand first.
  void Leave() { Editor().tabSiteData.UserChooseTab(kInfoTab); }
  void SaveByLeaving() {
    host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
    Leave();
  }
  std::string KvtLine(std::size_t n) {
    const std::vector<std::string> lines = ReadLines(s().fs, "kvt.dat");
    return lines[SettingLinePositions(lines)[n - 1]];
  }
  int Told(const std::string& part) {
    return static_cast<int>(std::count_if(host.Messages().begin(), host.Messages().end(), [&](const auto& m) {
      return m.request.prompt.find(part) != std::string::npos;
    }));
  }
  int simulated = 0, timeLocationShown = 0, contactKindsShown = 0;
};

TEST_F(Options3PageTest, ThePageShowsTheSavedLinesAndSavesItsEditsWhereTheReaderFindsThem) {
  Options3Page& p = Page();
  EXPECT_EQ(Editor().Caption(), "KVT Site Data Editor - Options Group 3");
  EXPECT_EQ(p.chkGradeSpan(0).Value(), ui::kChecked);
  EXPECT_EQ(p.chkGradeSpan(2).Value(), ui::kChecked);
  // Grades take one character each, so K12 means K, 1 and 2 and not grade 12.
  EXPECT_EQ(p.chkGradeSpan(12).Value(), ui::kUnchecked);
  EXPECT_TRUE(p.optSigAll.Value());
  EXPECT_EQ(p.chkLegend.Value(), ui::kChecked);
  EXPECT_EQ(p.chkPrintDemerits.Value(), ui::kChecked);
  EXPECT_EQ(p.chkTotalDemerits.Value(), ui::kUnchecked);
  EXPECT_EQ(p.chkFreshStart.Value(), ui::kUnchecked);
  EXPECT_EQ(p.chkIncludeMinors.Value(), ui::kChecked);
  EXPECT_FALSE(s().siteEditor.SiteEditorDirty);

  // Lines that no click here touches, kept to show that the save leaves its neighbours as they
  // were.
  const std::string line19 = KvtLine(19), line25 = KvtLine(25), kind2 = KvtLine(4);
  p.chkGradeSpan(2).UserClick();
  p.chkGradeSpan(12).UserClick();
  p.optSigYes.UserClick();
  p.chkLegend.UserClick();
  p.chkPrintDemerits.UserClick();
  p.chkFreshStart.UserClick();
  p.chkIncludeMinors.UserClick();
  EXPECT_TRUE(s().siteEditor.SiteEditorDirty);
  p.chkTotalDemerits.UserClick();
  EXPECT_TRUE(s().core.kvt.ShowTotalDemerits) << "at the click, before any save";
  SaveByLeaving();

  EXPECT_EQ(KvtLine(2), "ABC:x");
  // Grade 2 goes and box 12 is written as C, so K12 becomes K1C. The 9 after the colon is a
  // separate setting, the short window grades, and the save has to carry it over.
  EXPECT_EQ(KvtLine(20), "K1C:9");
  EXPECT_EQ(KvtLine(22), "no:yes");
  EXPECT_EQ(KvtLine(23), "yes");
  EXPECT_EQ(KvtLine(24), "no");
  EXPECT_EQ(KvtLine(26), "yes");
  EXPECT_EQ(KvtLine(19), line19);
  EXPECT_EQ(KvtLine(25), line25);
  EXPECT_EQ(KvtLine(4), kind2) << "the comment line counts as no line";
  EXPECT_EQ(ReadLines(s().fs, "kvt.dat")[4], "# kinds the office chose");
  EXPECT_EQ(s().core.kvt.GradeCodes, "K1C");
  EXPECT_EQ(s().core.kvt.ShortWindowGrades, "9");
  EXPECT_EQ(s().core.kvt.SignatureMode, -1);
  EXPECT_FALSE(s().siteEditor.SiteEditorDirty);

  Page();
  EXPECT_TRUE(p.optSigYes.Value()) << "Auto read back as Auto";
  EXPECT_FALSE(p.optSigAll.Value());
  EXPECT_EQ(p.chkLegend.Value(), ui::kUnchecked);
  EXPECT_EQ(p.chkGradeSpan(12).Value(), ui::kChecked);
}

TEST_F(Options3PageTest, AnEmptyGradeSpanIsRefusedAndNothingIsWritten) {
  Options3Page& p = Page();
  const std::string before = ReadAll(s().fs, "kvt.dat");
  // Boxes 0 to 2 are the grades ticked at the start, so this empties the span. The fresh-start
  // click is a valid edit on its own, and it must be held back together with the refused one.
  for (const int box : {0, 1, 2}) p.chkGradeSpan(box).UserClick();
  p.chkFreshStart.UserClick();
  host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
  host.AnswerMessage(ui::MsgResult::OK, "at least one grade");
  Leave();
  EXPECT_EQ(ReadAll(s().fs, "kvt.dat"), before);
  EXPECT_EQ(s().core.kvt.GradeCodes, "K12");
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(Options3PageTest, TheLoaderClearsEveryBoxWhoseFileWentAway) {
  s().fs.MkDir("c:\\share");
  s().core.sharing.SetSharedFolder("c:\\share\\");
  Options3Page& p = Page();
  p.chkIncludeStuNum.UserClick();
  p.chkAlwaysPrintComments.UserClick();
  p.chkOverRideDPX.UserClick();
  host.AnswerMessage(ui::MsgResult::OK, "Your Threshold option has been activated");
  p.chkThresholds.UserClick();
  p.chkUseDOB.UserClick();
  p.chkLegend.UserClick();
  // No drops the legend edit, which was waiting for a save. The options clicked before it took
  // effect at once and are not undone, so their files have to be removed by hand below.
  host.AnswerMessage(ui::MsgResult::No, "Save changes?");
  Leave();
  for (const char* file : {"includeID.txt", "AlwaysPrintComments.txt", "OverRideDPX", "c:\\share\\ThresholdsOn"})
    s().fs.Kill(file);
  s().core.BirthDateInPhone = false;
  Page();
  for (ui::CheckBox* box : {&p.chkIncludeStuNum, &p.chkAlwaysPrintComments, &p.chkOverRideDPX, &p.chkThresholds,
                            &p.chkUseDOB})
    EXPECT_EQ(box->Value(), ui::kUnchecked) << box->Caption();
  EXPECT_EQ(p.chkLegend.Value(), ui::kChecked) << "the declined edit is not shown again";
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(Options3PageTest, EachMarkerGoesToItsOwnFolderAtTheClickWithoutMarkingThePageChanged) {
  s().fs.MkDir("c:\\share");
  struct Case {
    ui::CheckBox& (*box)(Options3Page&);
    const char* sharing;
    const char* path;
    const char* onText;
    const char* offText;
  };
  // The first three markers stay in the station's own folder even while sharing is on. Thresholds
  // and SMTP go to the shared folder when one is set and to the local one when its name is empty,
  // hence two rows each. An empty text means that the click brings no message.
  const Case cases[] = {
      {[](Options3Page& p) -> ui::CheckBox& { return p.chkIncludeStuNum; }, "c:\\share\\", "includeID.txt", "", ""},
      {[](Options3Page& p) -> ui::CheckBox& { return p.chkAlwaysPrintComments; }, "c:\\share\\",
       "AlwaysPrintComments.txt", "", ""},
      {[](Options3Page& p) -> ui::CheckBox& { return p.chkOverRideDPX; }, "c:\\share\\", "OverRideDPX", "", ""},
      {[](Options3Page& p) -> ui::CheckBox& { return p.chkThresholds; }, "c:\\share\\", "c:\\share\\ThresholdsOn",
       "Your Threshold option has been activated", "Your Threshold option has been de-activated"},
      {[](Options3Page& p) -> ui::CheckBox& { return p.chkThresholds; }, "", "ThresholdsOn",
       "Your Threshold option has been activated", "Your Threshold option has been de-activated"},
      {[](Options3Page& p) -> ui::CheckBox& { return p.chkDisableSMTP; }, "c:\\share\\", "c:\\share\\SMTPoff",
       "Your SMTP reporting option has been disabled", "Your SMTP reporting option has been re-enabled"},
      {[](Options3Page& p) -> ui::CheckBox& { return p.chkDisableSMTP; }, "", "SMTPoff",
       "Your SMTP reporting option has been disabled", "Your SMTP reporting option has been re-enabled"},
  };
  for (const Case& c : cases) {
    s().core.sharing.SetSharedFolder(c.sharing);
    Options3Page& p = Page();
    ui::CheckBox& box = c.box(p);
    SCOPED_TRACE(box.Caption() + " in \"" + c.sharing + "\"");
    if (*c.onText) host.AnswerMessage(ui::MsgResult::OK, c.onText);
    box.UserClick();
    EXPECT_TRUE(s().fs.FileExists(c.path));
    EXPECT_EQ(box.Value(), ui::kChecked);
    if (*c.offText) host.AnswerMessage(ui::MsgResult::OK, c.offText);
    box.UserClick();
    EXPECT_FALSE(s().fs.FileExists(c.path));
    EXPECT_EQ(box.Value(), ui::kUnchecked);
    EXPECT_FALSE(s().siteEditor.SiteEditorDirty);
    EXPECT_EQ(host.PendingAnswers(), 0u);
    Leave();
  }
  EXPECT_FALSE(s().fs.FileExists("c:\\share\\includeID.txt"));
}

TEST_F(Options3PageTest, OptionFiveFollowsTheFileWhateverTheBoxShows) {
  Options3Page& p = Page();
  WriteAll(s().fs, "includeID.txt", "");  // another way in, after loading
  // The box is clear, yet the file exists by now. The click turns the file over and then sets the
  // box from it, so this click removes the file and the next one makes it.
  p.chkIncludeStuNum.UserClick();
  EXPECT_FALSE(s().fs.FileExists("includeID.txt"));
  EXPECT_EQ(p.chkIncludeStuNum.Value(), ui::kUnchecked);
  p.chkIncludeStuNum.UserClick();
  EXPECT_TRUE(s().fs.FileExists("includeID.txt"));
  EXPECT_EQ(p.chkIncludeStuNum.Value(), ui::kChecked);
}

TEST_F(Options3PageTest, AMarkerThatCannotBeMadeIsToldAndItsBoxStaysClear) {
  Options3Page& p = Page();
  host.AnswerMessage(ui::MsgResult::OK, "\"11 - OverRide Printer Duplexing\" was not changed");
  // The failure is armed for the click alone, so the checks after it read the files normally. The
  // box ends up clear because it follows the file and not the click.
  fault_points::Arm(1, fault_points::Action::Fail);
  p.chkOverRideDPX.UserClick();
  fault_points::Disarm();
  EXPECT_EQ(p.chkOverRideDPX.Value(), ui::kUnchecked);
  EXPECT_FALSE(s().fs.FileExists("OverRideDPX"));
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(Options3PageTest, TheRollingWindowBoxShowsTheFileAfterEveryAnswer) {
  struct Case {
    const char* what;
    bool startExtended;  // DaysInWindow.txt holding 30 before the click
    bool cautionOk;
    std::optional<std::string> answer;  // nothing: Cancel
    bool fileAfter;
    long daysAfter;
    const char* refusal = "";
  };
  // 14 is the normal window, so 14 and 0 leave no file. 21.7 days is read as 21. Counts such as -5
  // and 900 are refused with a message, while 0 and an empty answer pass without one. Rows that
  // start extended are asked to confirm switching off and see no input box.
  const Case cases[] = {
      {"21", false, true, "21", true, 21},
      {"21 days, a fraction", false, true, "21.7 days", true, 21},
      {"0", false, true, "0", false, 14},
      {"empty", false, true, "", false, 14},
      {"Cancel in the input box", false, true, std::nullopt, false, 14},
      {"Cancel at the caution", false, false, "21", false, 14},
      {"14", false, true, "14", false, 14},
      {"14 over 30", true, true, "14", false, 14},
      {"a negative count", false, true, "-5", false, 14, "1 to 366 whole days"},
      {"beyond a year", false, true, "900", false, 14, "1 to 366 whole days"},
      {"switched off", true, true, std::nullopt, false, 14},
      {"switched off, Cancel", true, false, std::nullopt, true, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // File and memory are both set afresh for each row, because the rows share one program state.
    // A window left by the row before would turn the next click from switching on into switching
    // off.
    if (c.startExtended) {
      WriteLines(s().fs, "DaysInWindow.txt", {"30"});
      s().core.site.DaysInWindow = 30;
    } else if (s().fs.FileExists("DaysInWindow.txt")) {
      s().fs.Kill("DaysInWindow.txt");
    }
    if (!c.startExtended) s().core.site.DaysInWindow = 14;
    Options3Page& p = Page();
    EXPECT_EQ(p.chkExtendedRollOverWindow.Value(), c.startExtended ? ui::kChecked : ui::kUnchecked);
    const bool ticking = !c.startExtended;
    // The question depends on the direction of the click: a caution when switching on, a
    // confirmation when switching off. The input box follows an accepted caution, so an answer is
    // queued in that case alone.
    host.AnswerMessage(c.cautionOk ? ui::MsgResult::OK : ui::MsgResult::Cancel,
                       ticking ? "Proceed with CAUTION" : "deactivate the extended rollover window");
    if (ticking && c.cautionOk) {
      if (c.answer) {
        host.AnswerInput(*c.answer, "Enter the number of days you want in your window.");
      } else {
        host.CancelInput();
      }
    }
    if (*c.refusal) host.AnswerMessage(ui::MsgResult::OK, c.refusal);
    p.chkExtendedRollOverWindow.UserClick();
    EXPECT_EQ(s().fs.FileExists("DaysInWindow.txt"), c.fileAfter);
    if (c.fileAfter) {
      EXPECT_EQ(ReadLines(s().fs, "DaysInWindow.txt")[0], std::to_string(c.daysAfter));
    }
    EXPECT_EQ(s().core.site.DaysInWindow, c.daysAfter);
    EXPECT_EQ(p.chkExtendedRollOverWindow.Value(), c.fileAfter ? ui::kChecked : ui::kUnchecked);
    EXPECT_EQ(p.chkExtendedRollOverWindow.Caption(),
              c.fileAfter ? "7- Experimental Roll Over Window Using  " + std::to_string(c.daysAfter) + " days."
                          : std::string("7- Experimental Roll Over Window."));
    EXPECT_FALSE(s().siteEditor.SiteEditorDirty);
    EXPECT_EQ(host.PendingAnswers(), 0u);
    Leave();
  }
  // The file left by the last row still holds 30, so 21 in the caption shows that it is taken from
  // memory.
  s().core.site.DaysInWindow = 21;
  EXPECT_EQ(Page().chkExtendedRollOverWindow.Caption(), "07 - Experimental Roll Over Window Using  21 days.");
}

TEST_F(Options3PageTest, TheTimeListIsParkedAndBroughtBackAndTheEntriesConvertedOnce) {
  s().fs.MkDir("c:\\share");
  s().core.sharing.SetSharedFolder("c:\\share\\");
  const std::string folder = "c:\\share\\" + TnLFolderName(s());
  s().fs.MkDir(folder.substr(0, folder.size() - 1));
  WriteLines(s().fs, folder + "TnL-Times.txt", {"1st period", "2nd period"});
  // An older parked list is already there, and parking must replace it instead of failing or
  // keeping it.
  WriteLines(s().fs, folder + "TnL-Times.tmp", {"stale"});
  Options3Page& p = Page();
  EXPECT_EQ(p.chkUseTimeLocation.Value(), ui::kChecked);

  p.chkUseTimeLocation.UserClick();
  EXPECT_FALSE(s().fs.FileExists(folder + "TnL-Times.txt"));
  EXPECT_EQ(ReadLines(s().fs, folder + "TnL-Times.tmp"), (std::vector<std::string>{"1st period", "2nd period"}));
  EXPECT_EQ(p.chkUseTimeLocation.Value(), ui::kUnchecked);
  EXPECT_EQ(timeLocationShown, 0);

  host.AnswerMessage(ui::MsgResult::Yes, "convert entries posted earlier");
  p.chkUseTimeLocation.UserClick();
  EXPECT_EQ(ReadLines(s().fs, folder + "TnL-Times.txt"), (std::vector<std::string>{"1st period", "2nd period"}));
  EXPECT_FALSE(s().fs.FileExists(folder + "TnL-Times.tmp"));
  EXPECT_EQ(simulated, 1);
  // The marker records that the conversion ran, so the next switch-on asks nothing and converts
  // nothing. The time-and-location form still opens on each switch-on.
  EXPECT_TRUE(s().fs.FileExists(folder + "DataConverted"));
  EXPECT_EQ(timeLocationShown, 1);
  EXPECT_EQ(p.chkUseTimeLocation.Value(), ui::kChecked);

  p.chkUseTimeLocation.UserClick();
  p.chkUseTimeLocation.UserClick();  // no question: DataConverted stands
  EXPECT_EQ(simulated, 1);
  EXPECT_EQ(timeLocationShown, 2);
  EXPECT_TRUE(s().fs.FileExists(folder + "TnL-Times.txt"));
  EXPECT_FALSE(s().siteEditor.SiteEditorDirty);
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(Options3PageTest, ASharingStationBringsItsOwnListsAndNoConversionMeansNoMarker) {
  const std::string local = TnLFolderName(s());
  s().fs.MkDir(local.substr(0, local.size() - 1));
  // The station's own folder holds the times parked and the locations in use, while the shared
  // folder has neither. Switching on must bring both across, with the parked .tmp arriving as
  // .txt.
  WriteLines(s().fs, local + "TnL-Times.tmp", {"lunch"});
  WriteLines(s().fs, local + "TnL-Locations.txt", {"gym"});
  s().fs.MkDir("c:\\share");
  s().core.sharing.SetSharedFolder("c:\\share\\");
  Options3Page& p = Page();
  EXPECT_EQ(p.chkUseTimeLocation.Value(), ui::kUnchecked);
  host.AnswerMessage(ui::MsgResult::No, "convert entries posted earlier");
  p.chkUseTimeLocation.UserClick();
  const std::string shared = "c:\\share\\" + local;
  EXPECT_EQ(ReadLines(s().fs, shared + "TnL-Times.txt"), std::vector<std::string>{"lunch"});
  EXPECT_EQ(ReadLines(s().fs, shared + "TnL-Locations.txt"), std::vector<std::string>{"gym"});
  // After No nothing was converted, so no marker may say it was. The form opens all the same.
  EXPECT_FALSE(s().fs.FileExists(shared + "DataConverted"));
  EXPECT_EQ(simulated, 0);
  EXPECT_EQ(timeLocationShown, 1);
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(Options3PageTest, TheBirthDateOptionAndTheContactKindsGoThroughTheirPorts) {
  Options3Page& p = Page();
  p.chkUseDOB.UserClick();
  EXPECT_TRUE(s().core.BirthDateInPhone);
  p.chkUseDOB.UserClick();
  EXPECT_FALSE(s().core.BirthDateInPhone);
  EXPECT_EQ(p.chkUseDOB.Value(), ui::kUnchecked);
  p.cmdEditParent.UserClick();
  EXPECT_EQ(contactKindsShown, 1);
  EXPECT_FALSE(s().siteEditor.SiteEditorDirty);
}

TEST_F(Options3PageTest, HelpShowsOnlyWhileItsBoxIsTicked) {
  Options3Page& p = Page();
  const std::string first = p.helpOption3.Caption();
  p.chkPrintDemerits.UserMouseMove(0, 0, 10, 10);
  EXPECT_EQ(p.helpOption3.Caption(), first);
  p.chkHelpOption3.UserClick();
  EXPECT_TRUE(p.helpOption3.Visible());
  p.chkGradeSpan(3).UserMouseMove(0, 0, 10, 10);
  EXPECT_EQ(p.helpOption3.Caption(), "Make sure that all of the grades needed are checked.");
  p.optSigNo.UserMouseMove(0, 0, 10, 10);
  EXPECT_NE(p.helpOption3.Caption().find("Recommended setting: ALL"), std::string::npos);
  // This box has no help text, so the last one shown, the signature advice, stays in place.
  p.chkDisableSMTP.UserMouseMove(0, 0, 10, 10);
  EXPECT_NE(p.helpOption3.Caption().find("Recommended setting: ALL"), std::string::npos) << "no help of its own";
  p.chkHelpOption3.UserClick();
  EXPECT_FALSE(p.helpOption3.Visible());
}

TEST_F(Options3PageTest, ThePrintoutShowsThePageAsItStands) {
  Options3Page& p = Page();
  // Switching the window on changes its caption, and the printout must carry the new one with 21
  // days, not the one the page was loaded with.
  host.AnswerMessage(ui::MsgResult::OK, "Proceed with CAUTION");
  host.AnswerInput("21");
  p.chkExtendedRollOverWindow.UserClick();
  Editor().cmdPrintForm.UserClick();
  ASSERT_EQ(host.PrintedDocuments().size(), 1u);
  const std::string dump = DumpPage(host.PrintedDocuments()[0].pages[0].drawing);
  for (const char* text : {"Options Group 3", "Include these Grades:", "Kndr", "2 nd",
                           "Parent/Guardian Signature Requested on Reports", "Printed on ALL",
                           "Special Requests and Features", "01 - Include Consequence Legend on Student Reports [YES/NO]",
                           "7- Experimental Roll Over Window Using  21 days. [YES/NO]", "Fresh Starts On [YES/NO]",
                           "Parent Contact List Items"})
    EXPECT_NE(dump.find(text), std::string::npos) << text << "\n" << dump;
  // Grades are printed when ticked: K12 brings Kndr and 2 nd but not 3 rd.
  for (const char* text : {"3 rd", "09 - Use QX3", "12 - Use Date of Birth"})
    EXPECT_EQ(dump.find(text), std::string::npos) << text;
  EXPECT_NE(dump.find(s().core.kvt.ContactKinds[0]), std::string::npos);
}

}  // namespace
}  // namespace kvt::test
