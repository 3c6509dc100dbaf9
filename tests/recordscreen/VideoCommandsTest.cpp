// The record screen's own commands: the owed boxes by hand, the field
// shortcuts into the biography editor, the Quick Report and the 14-day
// limits, the help window and its dump, the photo size, and Close finding
// the student again where the re-sort put it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fs/TextFile.h"
#include "platform/ui/Keys.h"
#include "recordscreen/Video.h"
#include "core/lookup/FindStudentAgain.h"
#include "recordscreen/commands/PhotoSize.h"
#include "recordscreen/commands/SpecialDump.h"
#include "recordscreen/commands/VideoHelpTexts.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/recordscreen/RecordScreenFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

// Works the record screen's controls as a user would and checks what landed in the student file,
// what the control then shows and what was handed to other subsystems. SetUp replaces those
// subsystems' ports with lambdas that log into passedOn and printed; Show loads one record and
// runs Video on it; AnswerEveryBox picks the button for later questions and keeps their prompts in
// notices. The logs pile up over a test, so several tests clear them between steps. The plain
// TESTs check help texts and photo sizes without a screen.
class VideoCommandsTest : public RecordScreenFixture {
 protected:
  void SetUp() override {
    RecordScreenFixture::SetUp();
    // What reaches the other subsystems' windows the screen opens, by the
    // button's name.
    const auto reached = [this](const char* button) {
      return [this, button](ProgramState&, const StudentOnFile&) { passedOn.push_back(button); };
    };
    s().ports.roster.editBiographic = [this](ProgramState&, const std::string& field) {
      // An empty field still leaves the trailing space, so opening on no field is logged as
      // "Command5 " and not as "Command5".
      passedOn.push_back("Command5 " + field);
    };
    s().ports.entry.directAssign = reached("Command1");
    s().ports.analysis.demeritHistory = [this](ProgramState&, const StudentOnFile& student) {
      passedOn.push_back("cmdDemeritHistory " + student.record.NameTrimmed());
    };
    s().ports.printing.printFullReport = [this](ProgramState& st, const StudentOnFile& student) {
      // The date is taken at the moment of printing, which tells whether a shift was already ended
      // by then.
      printed.push_back(student.record.NameTrimmed() + "|" + st.core.AsOfDate);
    };
  }
  frmVideo& Show(const StudentRecord& r) {
    frmVideo& w = Screen();
    Load(r);
    s().core.StudentCount = 1;
    Video(s());
    return w;
  }
  // Every question answered with this button (a notice with OK), its
  // prompt kept.
  void AnswerEveryBox(ui::MsgResult answer) {
    t.host().SetMessageResponder([this, answer](const ui::MessageRequest& q) {
      notices.push_back(q.title + "|" + q.prompt);
      // A box with OK alone cannot return Yes, No or Cancel, so it gets OK whatever answer was
      // asked for.
      return std::optional<ui::MsgResult>(q.buttons == ui::MsgButtons::OK ? ui::MsgResult::OK : answer);
    });
  }
  std::vector<std::string> passedOn, printed;
};

TEST_F(VideoCommandsTest, OwedByHandSwitchesTheCodeOrPutsTheBoxBack) {
  struct Case {
    std::uint8_t code;
    ui::MsgResult answer;
    bool releasedInside;
    std::uint8_t stored;
    int boxAfter;
    std::string question;  // "" when nothing is asked
  };
  // The low bit of the byte is the owed mark: 9 has it and switches to 8, and 8 switches back to
  // 9. Cancel keeps 9 on file and must also undo the toggle that the click already made on the
  // box.
  const Case cases[] = {
      {9, ui::MsgResult::OK, true, 8, ui::kUnchecked, "from OWES to SERVED!"},
      {8, ui::MsgResult::OK, true, 9, ui::kChecked, "SERVED to OWES!"},
      {9, ui::MsgResult::Cancel, true, 9, ui::kChecked, "from OWES to SERVED!"},
      {9, ui::MsgResult::OK, false, 9, ui::kUnchecked, ""},  // the click toggled it; the release did nothing
  };
  for (const Case& c : cases) {
    frmVideo& w = Show(RecordBuilder().Build());
    s().core.CurrentRecord.SetConsequenceByte(c.code);  // the standing of Video set it from the history
    // File and buffer start from the same byte, so the check on OnFile below tells a stored change
    // from one left in memory.
    WriteCurrentRecord(s());
    w.chkowes.SetVisible(true);
    w.chkowes.SetValue((c.code & 1) ? ui::kChecked : ui::kUnchecked);
    AnswerEveryBox(c.answer);
    notices.clear();
    if (c.releasedInside) {
      w.chkowes.UserClick();
    } else {
      // The toggle is made by hand, then the button is let go 30 beyond the right edge of the box:
      // no question comes, 9 stays on file and the box is left unchecked.
      w.chkowes.SetValue(w.chkowes.Value() == ui::kChecked ? ui::kUnchecked : ui::kChecked);
      w.chkowes.UserMouseUp(ui::kLeftButton, 0, w.chkowes.Width() + 30, 10);
    }
    EXPECT_EQ(OnFile().ConsequenceByte(), c.stored) << int(c.code);
    EXPECT_EQ(w.chkowes.Value(), c.boxAfter) << int(c.code);
    if (c.question.empty()) {
      EXPECT_TRUE(notices.empty());
    } else {
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_EQ(notices[0].rfind("Edit Consequence Owed|WARNING: You have just switched this student ", 0), 0u);
      EXPECT_NE(notices[0].find(c.question), std::string::npos) << notices[0];
    }
  }
}

TEST_F(VideoCommandsTest, NonProgressiveByHandSetsTheFirstLevelMark) {
  StudentRecord r = RecordBuilder().Build();
  r.SetLevelMarks("..4");
  frmVideo& w = Show(r);
  w.chkowesNonProg.SetVisible(true);
  w.chkowesNonProg.UserClick();  // now checked
  // The literal is one backslash followed by .4: only the first of the three marks moves, from a
  // dot to a backslash, and back to a dot once the clearing is confirmed.
  EXPECT_EQ(OnFile().LevelMarks(), "\\.4");
  AnswerEveryBox(ui::MsgResult::Cancel);
  w.chkowesNonProg.UserClick();  // now clear, then put back
  EXPECT_EQ(w.chkowesNonProg.Value(), ui::kChecked);
  EXPECT_EQ(OnFile().LevelMarks(), "\\.4");
  AnswerEveryBox(ui::MsgResult::OK);
  w.chkowesNonProg.UserClick();
  EXPECT_EQ(OnFile().LevelMarks(), "..4");
  EXPECT_EQ(OnFile().ChangeMark(), r.ChangeMark()) << "no request mark";
}

TEST_F(VideoCommandsTest, LastYearsViewKeepsTheOwedBoxFromWriting) {
  frmVideo& w = Show(RecordBuilder().Build());
  s().core.CurrentRecord.SetConsequenceByte(9);
  WriteCurrentRecord(s());
  s().recordScreen.ArchiveView = true;
  w.chkowes.SetVisible(true);
  w.chkowes.SetValue(ui::kChecked);
  // The click clears the box first, so finding it checked afterwards shows that it was put back.
  w.chkowes.UserClick();
  EXPECT_EQ(OnFile().ConsequenceByte(), 9);
  EXPECT_EQ(w.chkowes.Value(), ui::kChecked);
  s().recordScreen.ArchiveView = false;
}

TEST_F(VideoCommandsTest, FieldDoubleClicksOpenTheBiographyEditorOnTheirField) {
  frmVideo& w = Show(RecordBuilder().StudentID("1001").Build());
  const std::pair<ui::Label*, std::string> cases[] = {
      {&w.StuNumber, "id"}, {&w.Phone, "phone"}, {&w.grade, "grade"}, {&w.Advisor, "adv"}, {&w.roll, "roll"},
      {&w.flags, "flag"},  {&w.DataCollectedDate, "date"}};
  for (const auto& [field, key] : cases) {
    passedOn.clear();
    field->UserDblClick();
    EXPECT_EQ(passedOn, std::vector<std::string>{"Command5 " + key}) << field->Name();
  }
  passedOn.clear();
  // Phone goes first so that a field remembered from it would show up in the two openings that
  // follow. QuorinLevel leads to the direct assignment, not to the editor.
  w.Phone.UserDblClick();
  w.kidName.UserDblClick();
  w.Command5.UserClick();
  w.QuorinLevel.UserDblClick();
  EXPECT_EQ(passedOn, (std::vector<std::string>{"Command5 phone", "Command5 ", "Command5 ", "Command1"}))
      << "the name and the button start on no field, whatever was double-clicked before";
}

// The report's days are the printing side's (printFullReport).
TEST_F(VideoCommandsTest, QuickReportPrintsTheFullReportAndOffersToEndADateShift) {
  frmVideo& w = Show(RecordBuilder().Name("Able Ann").Build());
  w.cmdQuickReport(0).UserClick();
  EXPECT_TRUE(notices.empty()) << "no shift: nothing asked";
  EXPECT_EQ(printed, std::vector<std::string>{"Able Ann|"});

  printed.clear();
  s().core.AsOfDate = "09-01-21";
  AnswerEveryBox(ui::MsgResult::No);
  w.cmdQuickReport(0).UserClick();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].rfind("KVT Date Shifted Data|You are viewing date shifted data.", 0), 0u);
  EXPECT_NE(notices[0].find("today is actually: 09-01-21."), std::string::npos);
  EXPECT_EQ(printed, std::vector<std::string>{"Able Ann|09-01-21"});

  printed.clear();
  notices.clear();
  AnswerEveryBox(ui::MsgResult::Yes);
  w.cmdQuickReport(0).UserClick();
  // Yes raises two boxes, the question and this confirmation, hence back(). The empty date in the
  // print below shows that the shift was ended before the report was made, not after.
  EXPECT_EQ(notices.back(), "KVT|Date shifting has been cancelled.");
  EXPECT_EQ(printed, std::vector<std::string>{"Able Ann|"});
}

TEST_F(VideoCommandsTest, CalendarAndDemeritHistoryRefuseAWindowOverFourteenDays) {
  frmVideo& w = Show(RecordBuilder().Build());
  w.Command7.SetVisible(true);
  // Fourteen is the last size allowed: 15 refuses both buttons with the same notice, so two copies
  // are expected, and 14 lets both through.
  s().core.site.DaysInWindow = 15;
  w.Command7.UserClick();
  w.cmdDemeritHistory.UserClick();
  EXPECT_TRUE(passedOn.empty());
  EXPECT_EQ(notices, std::vector<std::string>(
                         2, "KVT|This item is not available if your roll over window is greater than 14 days"));
  s().core.site.DaysInWindow = 14;
  int calendars = 0;
  t.host().OnModal("frmDisplayWindow", [&calendars](ui::Form& f) {
    ++calendars;
    f.Unload();
  });
  w.Command7.UserClick();
  w.cmdDemeritHistory.UserClick();
  EXPECT_EQ(calendars, 1);
  EXPECT_EQ(passedOn, std::vector<std::string>{"cmdDemeritHistory " + s().core.CurrentRecord.NameTrimmed()})
      << "the graph is given the student shown";
}

TEST_F(VideoCommandsTest, GridDoubleClickOpensTheEditorUnlessANoteIsOpen) {
  frmVideo& w = Show(RecordBuilder().History({Inf('B', 1)}).Build());
  w.CommentOpen.SetValue(ui::kChecked);
  w.grdVideoExtra.RaiseDblClick();
  EXPECT_TRUE(passedOn.empty());
  w.CommentOpen.SetValue(ui::kUnchecked);
  w.grdVideoExtra.RaiseDblClick();
  // "Edit History" is the record screen's own now: the editor opens in its place.
  EXPECT_TRUE(passedOn.empty());
  ui::Form* editor = s().forms->Existing("frmEditHistory");
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->Visible());
}

TEST(GridHelpText, EachColumnRangeHasItsTextAndTheEdgesKeepTheFirst) {
  const std::string first = GridHelpText(0, 7);
  EXPECT_EQ(first.rfind("Items currently counted in the 14 day rollover window are marked here with the symbol: \"\xBB\"", 0),
            0u);
  EXPECT_NE(first.find("but some 7 day items"), std::string::npos);
  const std::pair<int, std::string> cases[] = {
      {181, "Date of Entry."},       {824, "Date of Entry."},
      {1000, "The code of the staff"}, {2000, "This indicates what type"},
      {3000, "Used only for infractions."}, {3400, "This was the code letter"},
      {5000, "Discription of the entry"}, {8000, "This is the number of demerits"},
      {8300, "Click the note pad icon"},
  };
  for (const auto& [x, start] : cases) EXPECT_EQ(GridHelpText(x, 7).rfind(start, 0), 0u) << x;
  // The limits belong to neither neighbour: 180 and 825, on either side of the date column's 181
  // to 824, fall back to the first text, and so do the other edges tried.
  for (int edge : {180, 825, 1440, 8265, 8700, 9000}) EXPECT_EQ(GridHelpText(edge, 7), first) << edge;
  EXPECT_NE(GridHelpText(500, 5).find(" Current rows are marked with the  \"\xBB\" symbol."), std::string::npos);
  EXPECT_EQ(GridHelpText(1000, 5).find("Current rows"), std::string::npos);
}

TEST(VideoHelpText, FieldTextsFollowTheirLabels) {
  // The values pick the branches: the trailing U makes the number unlisted, none adds the
  // no-advisor sentence, free names the stage-one title, and 99 brings the note on the display
  // limit. The second half of the test gives the same fields their other values.
  VideoHelpFacts f;
  f.stageOneTitle = "Warning";
  f.phone = "555-0101 U";
  f.advisor = "none";
  f.status = "free";
  f.quorinLevel = "  Quorin Level One";
  f.storedDemerits = "99";
  EXPECT_EQ(*VideoHelpText(f, "Phone"), "Home Phone number. This is an unlisted number.");
  EXPECT_EQ(*VideoHelpText(f, "Advisor"),
            "This field is often used for the student's advisor's code. No advisor is specified for this student.");
  EXPECT_EQ(*VideoHelpText(f, "status"),
            "This student has a clear rollover window.  The next infraction will result in your lowest stage of "
            "consequence:Warning.");
  EXPECT_EQ(*VideoHelpText(f, "DayBack"), "");
  const std::string demerits = *VideoHelpText(f, "numDemerits");
  EXPECT_NE(demerits.find("will not display more than 99"), std::string::npos);
  EXPECT_NE(demerits.find(" --- To show total demerits"), std::string::npos);
  f.phone = "555-0101";
  f.advisor = "ab";
  f.quorinLevel = "Quorin Level Two";
  f.status = "Withdrawn";
  f.storedDemerits = "12";
  f.showTotalDemerits = true;
  EXPECT_EQ(*VideoHelpText(f, "Phone"), "Home Phone number.");
  EXPECT_EQ(*VideoHelpText(f, "Advisor"), "This field is often used for the student's advisor's code.");
  EXPECT_EQ(*VideoHelpText(f, "DayBack"),
            "If no new entries are made, this student will be back on Quorin Level One on this date.");
  EXPECT_EQ(VideoHelpText(f, "status")->rfind("This student has been marked as \"withdrawn\"", 0), 0u);
  EXPECT_EQ(*VideoHelpText(f, "numDemerits"),
            "This is the number of demerits currently counted within this child's 14 day rollover window. --- The "
            "number in brackets is the total demerits earned.");
  // No value at all, unlike the empty text of DayBack. The help window test below expects the last
  // text to stay for such a field.
  EXPECT_FALSE(VideoHelpText(f, "recordNum"));
}

TEST_F(VideoCommandsTest, HelpWindowFollowsThePointerAndShowsTheStoredHistory) {
  frmVideo& w = Show(RecordBuilder().History({Inf('B', 1)}).Build());
  w.helpCheck.UserClick();
  EXPECT_TRUE(w.txtHelpWindow.Visible());
  // The grid gives up 1200 of its height while help is open, 4815 down to 3615, and gets it back
  // when the box is cleared.
  EXPECT_EQ(w.grdVideoExtra.Height(), 3615);
  w.cmdDone.UserMouseMove(0, 0, 10, 10);
  EXPECT_EQ(w.txtHelpWindow.Text(), "Close this window.");
  w.recordNum.UserMouseMove(0, 0, 10, 10);
  EXPECT_EQ(w.txtHelpWindow.Text(), "Close this window.") << "no help of its own: the last text stays";
  w.grdVideoExtra.UserMouseMove(0, 0, 8300, 300);
  EXPECT_EQ(w.txtHelpWindow.Text(), GridHelpText(8300, 7));
  w.txtHelpWindow.UserClick();
  EXPECT_EQ(w.txtHelpWindow.Text(), s().core.CurrentRecord.History());
  w.helpCheck.UserClick();
  EXPECT_FALSE(w.txtHelpWindow.Visible());
  EXPECT_EQ(w.grdVideoExtra.Height(), 4815);
}

TEST_F(VideoCommandsTest, SpecialDumpLaysOutTheCodesAndGoesOnTheClipboard) {
  frmVideo& w = Show(RecordBuilder().StudentID("1001").History({Inf('B', 1)}).Build());
  s().core.registers.StudentName = "John Doe";
  s().core.School = "Synthetic High School";
  s().install.supportContact = "Help Desk";
  s().install.supportPhone = "555-0100";
  s().install.supportAddress = "help@school.example";
  s().install.supportFax = "555-0102";
  w.helpCheck.UserClick();
  w.txtHelpWindow.UserDblClick();
  const std::vector<std::string> lines = ReadLines(s().fs, kSpecialDumpFile);
  ASSERT_EQ(lines.size(), 34u);
  EXPECT_EQ(lines[0], "1001      ");
  EXPECT_EQ(lines[1], "John Doe " + s().core.dj + " " + s().core.dt);
  EXPECT_EQ(lines[2], "Synthetic High School 1");
  EXPECT_EQ(lines[4], "Internal codes, maindata.dat:");
  EXPECT_EQ(lines[6], s().core.CurrentRecord.History().substr(0, 8));
  EXPECT_EQ(lines[27], "////////");
  EXPECT_EQ((std::vector<std::string>(lines.begin() + 28, lines.end())),
            (std::vector<std::string>{"", "", "Help Desk", "   voice mail:555-0100", "   Email:  help@school.example",
                                      "   FAX: 555-0102"}));
  EXPECT_EQ(t.host().ClipboardText(), t.Read(kSpecialDumpFile));
  EXPECT_EQ(notices.back(), "KVT|The data has been copied to your clipboard and is ready to be pasted in any application.");
}

TEST_F(VideoCommandsTest, SpecialDumpCutShortLeavesTheOldFileOrTheNew) {
  Load(RecordBuilder().StudentID("2002").Build());
  WriteSpecialDump(s());
  const std::string before = t.Read(kSpecialDumpFile);
  s().core.CurrentRecord = RecordBuilder().StudentID("3003").Build();
  // Worked out from the new record with CR LF after each line, so a mix of old and new, or a file
  // cut short, matches neither text.
  const std::string after = [&] {
    std::string text;
    for (const std::string& line : SpecialDumpLines(s())) text += line + "\r\n";
    return text;
  }();
  bool reached = true;
  // Fails the write at its first fault point, then at its second, and so on; the loop ends with
  // the first n that the write finishes without reaching.
  for (std::uint64_t n = 1; reached; ++n) {
    reached = EndsAtFaultPoint(n, [&] { WriteSpecialDump(s()); });
    const std::string text = t.Read(kSpecialDumpFile);
    EXPECT_TRUE(text == before || text == after) << "point " << n;
    // Puts the old dump back so that the next n starts from it even when this write got through.
    WriteLines(s().fs, kSpecialDumpFile, SplitLines(before));
  }
}

TEST(PhotoLayoutAfterClick, TogglesBetweenTheTwoSizes) {
  // 5250 is the height of the large photo, so a click on it gives the small size; the heights 4000
  // and 1200 below both give the large one.
  const PhotoLayout small = PhotoLayoutAfterClick(5250, 0);
  EXPECT_EQ((std::vector<int>{small.frameLeft, small.frameTop, small.frameWidth, small.frameHeight, small.photoWidth,
                              small.photoHeight}),
            (std::vector<int>{1700, 120, 970, 1360, 900, 1200}));
  const PhotoLayout large = PhotoLayoutAfterClick(4000, 0);
  EXPECT_EQ((std::vector<int>{large.frameLeft, large.frameTop, large.frameWidth, large.frameHeight, large.photoWidth,
                              large.photoHeight}),
            (std::vector<int>{2300, 720, 3830, 5430, 3750, 5250}));
  // A ratio of 0 uses the fixed height; 1.5 sets it from the width, 3750 * 1.5 = 5625, and the
  // frame is 170 higher, 5795.
  const PhotoLayout ratio = PhotoLayoutAfterClick(1200, 1.5);
  EXPECT_EQ((std::vector<int>{ratio.frameWidth, ratio.frameHeight, ratio.photoHeight}),
            (std::vector<int>{3830, 5795, 5625}));
}

// Close puts a locally changed record into name order; the windows that
// close the screen and go on with the student find where it went.
TEST_F(VideoCommandsTest, ClosingFindsTheStudentAgainAfterTheReSort) {
  // With an ID the student can be looked up by it; the empty one forces the search to go by what
  // else the record holds.
  for (const std::string id : {"4", ""}) {
    // Written straight to the file in the wrong order, Zeal ahead of Abel; the change mark C makes
    // Close sort the record in. The marker in slot 3 ends the file and is not counted in
    // StudentCount.
    s().core.studentFile.Write(1, RecordBuilder().Name("Zeal Zed").StudentID(id).ChangeMark('C').Build().Bytes());
    s().core.studentFile.Write(2, Student("Abel Ann", "1").Bytes());
    s().core.studentFile.Write(3, Marker().Bytes());
    s().core.StudentCount = 2;
    Screen();
    s().core.CurrentRecord = StudentRecord(s().core.studentFile.Read(1));
    s().core.CurrentRecordNo = 1;
    Video(s());
    s().ports.recordScreen.closeRecordScreen(s());
    EXPECT_FALSE(Screen().Loaded() && Screen().Visible());
    EXPECT_EQ(StudentRecord(s().core.studentFile.Read(2)).NameTrimmed(), "Zeal Zed") << "the re-sort ran";
    // Zeal moved from 1 to 2 and the current number has to follow, or the caller would go on with
    // Abel.
    EXPECT_EQ(s().core.CurrentRecordNo, 2u) << "ID '" << id << "'";
  }
}

// The lost-record search's scratch copy beyond the file's end is closed
// as an end marker, and last year's view is turned back first.
TEST_F(VideoCommandsTest, CloseEndsTheLostRecordCopyAndTurnsBackLastYearsView) {
  frmVideo& w = Show(RecordBuilder().Name("Lost Lou").Build());
  s().ports.maintenance.lostRecordSearchShown = [](ProgramState&) { return true; };
  int turnedBack = 0;
  s().recordScreen.seams.viewArchive = [&](ProgramState&) {
    ++turnedBack;
    w.cmdViewArchive.SetCaption("Last Yr's Record");
  };
  // The caption names the year the button leads to, so this one means that last year's record is
  // showing.
  w.cmdViewArchive.SetCaption("This Yr's Record");
  w.cmdDone.UserClick();
  EXPECT_EQ(turnedBack, 1);
  // The end marker's name has replaced Lost Lou in the file, and record number 0 says that no
  // student is current any more.
  EXPECT_EQ(OnFile().NameTrimmed(), "zzz zzz");
  EXPECT_EQ(s().core.CurrentRecordNo, 0u);
  EXPECT_FALSE(w.Loaded());
}

}  // namespace
}  // namespace kvt::test
