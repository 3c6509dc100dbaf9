// The Options #2 tab: the options tail edited and saved, blank fields
// reset with one warning, a minor word that would break a field refused
// as typed, the Date-To-Be-Served option switched at the click, the stage
// titles fitted with no printer installed.

#include "siteeditor/options2/Options2Page.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings/SITEdata.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "siteeditor/options2/DateToBeServed.h"
#include "siteeditor/options2/Options2Print.h"
#include "siteeditor/rewrite/SettingsRewrite.h"
#include "tests/siteeditor/SiteEditorFixture.h"

namespace kvt::test {
namespace {

// Runs the Options 2 tab against a tail saved in advance, so the expected boxes are known. Most
// edits wait in the page until the tab is left; the save then rewrites the end of site.dat and the
// settings in memory. The Date-To-Be-Served box differs: its click moves reminder files at once,
// and it may also switch the special message off, which still needs a save. One plain test checks
// how captions are cut, with a measure of its own instead of a font.
class Options2PageTest : public SiteEditorTest {
 protected:
  // The tail is saved after the settings are loaded and before a page opens. Its message line
  // starts with letters for the stages: ac means stages 1 and 3. The first colon ends them, so the
  // later colon belongs to the message text.
  Options2PageTest() {
    s().startup.StartUpLogOn = false;
    s().core.sharing.SetSharedFolder("c:\\share\\");
    s().fs.MkDir("c:\\share");
    SITEdata(s());
    EXPECT_EQ(SaveSitePart(s(), SitePart::Tail, {"Tardy", "y3prog", "yes", "yes", "@ac:See Mr. Day: room 4", "10"}),
              SaveEnd::Saved);
  }
  frmSiteEditor& Editor() { return s().forms->Get<frmSiteEditor>(); }
  Options2Page& Page() {
    Open().tabSiteData.UserChooseTab(kOptions2Tab);
    return Editor().options2Page();
  }
  void SaveByLeaving() {
    host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
    Editor().tabSiteData.UserChooseTab(kInfoTab);
  }
  // The tail has no fixed place: after the 13 header lines come five lists, each closed by a line
  // reading done, and what follows the fifth is the tail. Starting past the header keeps header
  // text from being taken for a closing line.
  std::vector<std::string> Tail() {
    const std::vector<std::string> lines = ReadLines(s().fs, "site.dat");
    auto from = lines.begin() + 13;
    for (int k = 0; k < 5; ++k) from = std::find(from, lines.end(), "done") + 1;
    return {from, lines.end()};
  }
  // Counts the messages whose prompt contains the text, so a test can prove that a warning came
  // once and not merely that it came.
  int Told(const std::string& part) {
    return static_cast<int>(std::count_if(host.Messages().begin(), host.Messages().end(), [&](const auto& m) {
      return m.request.prompt.find(part) != std::string::npos;
    }));
  }
};

// One unit a character: a title is cut four at a time behind "...", and a
// box too narrow even for "..." ends the cutting there.
TEST(FittedCaption, CutsToTheWidthAndStopsAtTheEllipsis) {
  const auto measure = [](const std::string& t) { return static_cast<double>(t.size()); };
  EXPECT_EQ(FittedCaption("Detention", 20, measure), "Detention");
  // Seven letters and three dots make 10, so a caption exactly as wide as the box is accepted. At
  // width 1 even the dots are too wide, but they are still returned.
  EXPECT_EQ(FittedCaption("Saturday School", 10, measure), "Saturda...");
  EXPECT_EQ(FittedCaption("Saturday School", 1, measure), "...");
  EXPECT_EQ(FittedCaption("", 0, measure), "");
}

TEST_F(Options2PageTest, ThePageShowsTheSavedTailAndSavesItsEdits) {
  Options2Page& p = Page();
  EXPECT_EQ(Editor().Caption(), "KVT Site Data Editor - Options Group 2");
  EXPECT_EQ(p.chkDoubletm.Value(), ui::kChecked);
  EXPECT_EQ(p.textNumberToTrigger.Text(), "3");
  EXPECT_TRUE(p.optTriggeredProg.Value());
  EXPECT_EQ(p.textPhonePrefix.Text(), "Tardy");
  EXPECT_EQ(p.textFading.Text(), "10");
  EXPECT_EQ(p.chkCounselorAlert.Value(), ui::kChecked);
  EXPECT_EQ(p.chkNone.Value(), ui::kUnchecked);
  EXPECT_EQ(p.chkNoteStage(1).Value(), ui::kChecked);
  EXPECT_EQ(p.chkNoteStage(2).Value(), ui::kUnchecked);
  EXPECT_EQ(p.chkNoteStage(3).Value(), ui::kChecked);
  EXPECT_EQ(p.chkNoteStage(1).Caption(), s().core.site.ConsequenceTable[1][0]);
  EXPECT_EQ(p.textMessage.Text(), "See Mr. Day: room 4");
  EXPECT_FALSE(s().siteEditor.SiteEditorDirty);

  p.chkDoubletm.UserClick();
  EXPECT_TRUE(p.textNumberToTrigger.Locked());
  EXPECT_FALSE(p.optTriggeredProg.Enabled());
  p.textPhonePrefix.UserSetValue("Time-Out");
  p.chkNoteStage(1).UserClick();
  p.chkNoteStage(2).UserClick();
  EXPECT_TRUE(s().siteEditor.SiteEditorDirty);
  SaveByLeaving();
  // Stage 1 off and stage 2 on turn the letters ac into bc, and the @ is not written back. With
  // the trigger option off, y3prog shrinks to no, so the 3 is not kept in the file.
  EXPECT_EQ(Tail(), (std::vector<std::string>{"Time-Out", "no", "yes", "yes", "bc:See Mr. Day: room 4", "10"}));
  EXPECT_EQ(s().core.site.MinorWord, "Time-Out");
  EXPECT_EQ(s().core.site.SpecialMessage, "bc:See Mr. Day: room 4");
}

TEST_F(Options2PageTest, WithoutAPrinterTheStageTitlesFitTheirBoxesOnTheScreen) {
  // The printers go and the long title is set before the page opens, since captions are cut while
  // it is being shown.
  host.RemovePrinters();
  const std::string longTitle = "Saturday School in the library with Mr. Abernathy-Wolcott";
  s().core.site.ConsequenceTable[2][0] = longTitle;
  Options2Page& p = Page();
  const ui::CheckBox& cut = p.chkNoteStage(2);
  EXPECT_TRUE(cut.Caption().ends_with("...")) << cut.Caption();
  EXPECT_TRUE(longTitle.starts_with(cut.Caption().substr(0, cut.Caption().size() - 3)));
  EXPECT_LE(cut.TextWidth(cut.Caption()), 2880 - 300);
  EXPECT_EQ(p.chkNoteStage(1).Caption(), s().core.site.ConsequenceTable[1][0]);
  p.chkNoteStage(1).UserClick();
  EXPECT_TRUE(s().siteEditor.SiteEditorDirty);
}

TEST_F(Options2PageTest, TheLastStageUncheckedTurnsTheMessageOffAndNoneCannotBeLeftAlone) {
  Options2Page& p = Page();
  p.chkNoteStage(1).UserClick();
  // Stages 1 and 3 are the two the saved tail turned on, so this click clears the last one and the
  // page ticks none by itself.
  p.chkNoteStage(3).UserClick();
  EXPECT_EQ(p.chkNone.Value(), ui::kChecked);
  EXPECT_TRUE(p.textMessage.Locked());
  p.chkNone.UserClick();  // no stage chosen: "none" stays
  EXPECT_EQ(p.chkNone.Value(), ui::kChecked);
  p.chkNoteStage(5).UserClick();
  EXPECT_EQ(p.chkNone.Value(), ui::kUnchecked);
  EXPECT_FALSE(p.textMessage.Locked());
  p.chkNone.UserClick();
  EXPECT_EQ(p.chkNoteStage(5).Value(), ui::kUnchecked);
  SaveByLeaving();
  EXPECT_EQ(Tail()[3], "no");
  // With the message off its line is left out, so the tail has five lines instead of six and the
  // fading days move up one place.
  EXPECT_EQ(Tail().size(), 5u);
  EXPECT_EQ(s().core.site.SpecialMessage, "no");

  // Shown again with the message off; a stage chosen opens an empty box.
  Editor().tabSiteData.UserChooseTab(kOptions2Tab);
  EXPECT_EQ(p.textMessage.Text(), "No message");
  p.chkNoteStage(2).UserClick();
  EXPECT_EQ(p.textMessage.Text(), "") << "the words shown while off are not offered as the message";
}

TEST_F(Options2PageTest, BlankFieldsAreResetWithOneWarningBeforeTheSave) {
  Options2Page& p = Page();
  p.textPhonePrefix.UserSetValue("");
  p.textFading.UserSetValue("");
  p.textMessage.UserSetValue("");
  host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
  host.AnswerMessage(ui::MsgResult::OK, kOptionsResetWarning);
  Editor().tabSiteData.UserChooseTab(kInfoTab);
  EXPECT_EQ(Told(kOptionsResetWarning), 1);
  // A blank minor word is stored as xxx and read back as Minor. The empty fading box becomes 0,
  // and the empty message turns the message off, leaving no line for its text.
  EXPECT_EQ(Tail(), (std::vector<std::string>{"xxx", "y3prog", "yes", "no", "0"}));
  EXPECT_EQ(s().core.site.MinorWord, "Minor");
}

TEST_F(Options2PageTest, ACommaOrColonTypedIntoTheMinorWordIsRefusedAndTheRestIsKept) {
  Options2Page& p = Page();
  host.AnswerMessage(ui::MsgResult::OK, "Minor Infraction type cannot hold a comma");
  host.AnswerMessage(ui::MsgResult::OK, "Minor Infraction type cannot hold a comma");
  // This one entry brings two messages, one for the comma and one for the colon, which is why two
  // answers are queued.
  p.textPhonePrefix.UserSetValue("Tardy, late: first");
  EXPECT_EQ(p.textPhonePrefix.Text(), "Tardy late first");
  p.textPhonePrefix.UserSetValue("");
  host.AnswerMessage(ui::MsgResult::OK, "cannot begin with");
  p.textPhonePrefix.UserSetValue("#Late");
  EXPECT_EQ(p.textPhonePrefix.Text(), "Late");
  EXPECT_EQ(host.PendingAnswers(), 0u);
  SaveByLeaving();
  EXPECT_EQ(Tail()[0], "Late");
}

TEST_F(Options2PageTest, DateToBeServedIsSwitchedAtTheClickAndKeepsItsRemindersWhileOff) {
  Options2Page& p = Page();
  EXPECT_EQ(p.IncludeDTBS.Value(), ui::kUnchecked);
  // On: seven empty reminders, and the special message it overrides goes off.
  host.AnswerMessage(ui::MsgResult::OK, kDtbsOverridesMessage);
  p.IncludeDTBS.UserClick();
  EXPECT_EQ(ReadLines(s().fs, kDtbsOn), EmptyServeDateLines());
  EXPECT_EQ(p.chkNone.Value(), ui::kChecked);
  EXPECT_TRUE(s().siteEditor.SiteEditorDirty) << "the message is to be saved as off";
  // Declined, so the special message is still on in site.dat. That is why switching the option on
  // again further down brings the override notice a second time.
  host.AnswerMessage(ui::MsgResult::No, "Save changes?");
  Editor().tabSiteData.UserChooseTab(kInfoTab);

  // The task manager's reminders and the published copy.
  WriteLines(s().fs, kDtbsOn, {"23,\"Report on\"", "X,\"\"", "X,\"\"", "X,\"\"", "X,\"\"", "X,\"\"", "X,\"\""});
  const std::string shared = SharedDtbsName(s());
  EXPECT_EQ(shared, "c:\\share\\dtbs.kvt21");
  WriteLines(s().fs, shared, {"published"});
  Editor().tabSiteData.UserChooseTab(kOptions2Tab);
  EXPECT_EQ(p.IncludeDTBS.Value(), ui::kChecked);

  // No keeps it on.
  host.AnswerMessage(ui::MsgResult::No, kDtbsOffQuestion);
  p.IncludeDTBS.UserClick();
  EXPECT_EQ(p.IncludeDTBS.Value(), ui::kChecked);
  EXPECT_TRUE(s().fs.FileExists(kDtbsOn));
  EXPECT_TRUE(s().fs.FileExists(shared));

  host.AnswerMessage(ui::MsgResult::Yes, kDtbsOffQuestion);
  p.IncludeDTBS.UserClick();
  EXPECT_EQ(p.IncludeDTBS.Value(), ui::kUnchecked);
  EXPECT_FALSE(s().fs.FileExists(kDtbsOn));
  // Switching off deletes the published copy but moves the station's own reminders to another
  // file, from which they can return.
  EXPECT_FALSE(s().fs.FileExists(shared));
  EXPECT_EQ(ReadLines(s().fs, kDtbsKept)[0], "23,\"Report on\"");

  // On again: the kept reminders come back as they were.
  host.AnswerMessage(ui::MsgResult::OK, kDtbsOverridesMessage);
  p.IncludeDTBS.UserClick();
  EXPECT_EQ(ReadLines(s().fs, kDtbsOn)[0], "23,\"Report on\"");
  EXPECT_FALSE(s().fs.FileExists(kDtbsKept));
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(Options2PageTest, ASwitchThatCannotMoveTheFileSaysSoAndTheBoxFollowsTheFiles) {
  Options2Page& p = Page();
  host.AnswerMessage(ui::MsgResult::OK, "Date-To-Be-Served option was not changed");
  // Armed just before the click and disarmed right after, so the failure hits the switch and not
  // the file work around it.
  fault_points::Arm(1, fault_points::Action::Fail);
  p.IncludeDTBS.UserClick();
  fault_points::Disarm();
  EXPECT_EQ(p.IncludeDTBS.Value(), ui::kUnchecked);
  EXPECT_FALSE(s().fs.FileExists(kDtbsOn));
  EXPECT_EQ(p.chkNone.Value(), ui::kUnchecked) << "the message is left as it was";
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(Options2PageTest, ThePrintoutShowsTheSettingsInForce) {
  Page();
  Editor().cmdPrintForm.UserClick();
  ASSERT_EQ(host.PrintedDocuments().size(), 1u);
  const std::string dump = DumpPage(host.PrintedDocuments()[0].pages[0].drawing);
  for (const char* text : {"Options Group 2", "Triggered Detention settings:", "ON", "Minor events to trigger", "3",
                           "Tardy", "Number of days in fading window", "Counseleor Alert Option",
                           "Date To Be Served Option", "See Mr. Day: room 4", "Include text for stage 1",
                           "Include text for stage 3"})
    EXPECT_NE(dump.find(text), std::string::npos) << text << "\n" << dump;
  // The hint is left out because the fading window is 10 days here.
  EXPECT_EQ(dump.find("(0 means no fading)"), std::string::npos);
}

}  // namespace
}  // namespace kvt::test
