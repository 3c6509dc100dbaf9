// The print task manager as a user meets it: opened from the main window's
// three buttons, its "Include All" boxes, the grade boxes kept in Pelk.txt,
// the marker files, and "Print Tasks" with an empty queue, the batch
// warning and the tardy lists.

#include "printing/windows/frmTaskManager.h"

#include <gtest/gtest.h>

#include "core/windows/SharedWindows.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/print/PageDump.h"
#include "printing/ConnectPrinting.h"
#include "printing/reminders/ServeDates.h"
#include "printing/slips/PrintSlips.h"
#include "tests/core/UiStateFixture.h"
#include "tests/printing/PrintingFixture.h"

namespace kvt::test {
namespace {

// Drives the print task window through the port functions behind the main window's buttons and
// through clicks on its boxes, against the headless host. The constructor puts recorders into the
// printing seams, so a run leaves its task names in a shared log in the order they ran, while
// files, printed pages and message boxes are checked on the host. A test sets up records, marker
// files and expected answers first, then opens the window, changes boxes and clicks "Print Tasks".
// Tests that need a real or an empty seam replace the recorder before the run.
class TaskManagerTest : public PrintingTest {
 protected:
  TaskManagerTest() {
    t.AttachScreen();
    RegisterSharedWindows(s());
    t.host().SetMessageResponder(nullptr);
    ConnectPrinting(s());
    s().core.School = "Synthetic High School";
    s().forms->Register("frmMain", [this] { return std::make_unique<TestMainWindow>(host); });
    // A run may change this caption for its duration, and the editor test expects exactly this
    // text back afterwards.
    s().forms->Get("frmMain").SetCaption("KVT - Editor");
    host.OnModal("ScreenCatchUp", host.TimersCloseIt());
    // The recorders go in after ConnectPrinting, so that nothing it puts into the same port can
    // replace them.
    PrintingPort& tasks = s().ports.printing;
    // The task name is captured as a bare pointer, which holds because each caller passes a string
    // literal.
    const auto record = [this](const char* task) { return [this, task](ProgramState&) { ran.push_back(task); }; };
    tasks.printSlips = record("slips");
    tasks.printDetentionLists = record("attendance");
    s().ports.entry.printContactHome = record("contact home");
    tasks.autoReports = record("auto reports");
    tasks.thirdTardy = [this](ProgramState&, const StudentRecord& r) { ran.push_back("third tardy " + r.NameTrimmed()); };
    // The day count is read from the state at the moment of the call, so the log shows the value
    // set for that report, such as the 999 in "Tardy Report Tardy Tina 999".
    tasks.printDayReport = [this](ProgramState& st, const StudentOnFile& student, const std::string& kind) {
      ran.push_back(kind + " " + student.record.NameTrimmed() + " " + std::to_string(st.printing.ReportWindowDays));
    };
  }
  // The windows go first: the main window's factory and the recorders refer to this fixture, whose
  // log and base are destroyed only after this body.
  ~TaskManagerTest() override { s().forms.reset(); }

  frmTaskManager& Window() { return s().forms->Get<frmTaskManager>(); }
  bool Ticked(const ui::CheckBox& box) const { return box.Value() == ui::kChecked; }

  headless::HeadlessHost& host = t.host();
  // Filled by the recorders alone; a test that swaps a seam for its own function gets no entry
  // here for that task.
  std::vector<std::string> ran;
};

TEST_F(TaskManagerTest, EachButtonOpensItsTasks) {
  struct Row {
    // A pointer to member picks the port function of the row, so one loop body can open the window
    // in three ways.
    PortWindow PrintingPort::*button;
    bool slips, attendance, callHome, autoReports;
  };
  s().core.kvt.AutoReportMask = 0;  // the automatic reports start unticked
  for (const Row row : {Row{&PrintingPort::showTaskManager, true, true, false, false},
                        Row{&PrintingPort::showAttendanceLists, false, true, false, false},
                        Row{&PrintingPort::show30DayReports, false, false, false, true}}) {
    (s().ports.printing.*row.button)(s());
    frmTaskManager& w = Window();
    ASSERT_TRUE(w.Visible());
    EXPECT_EQ(Ticked(w.chkSlips), row.slips);
    EXPECT_EQ(Ticked(w.chkAttendance), row.attendance);
    EXPECT_EQ(Ticked(w.chkCallHome), row.callHome);
    EXPECT_EQ(Ticked(w.chkAutoRpt), row.autoReports);
    EXPECT_EQ(w.chkStage(3).Enabled(), row.autoReports) << "the stage boxes follow the automatic reports";
    // Unloading makes the next row a fresh opening, whose ticks come from its own button and not
    // from the row before.
    w.Unload();
  }
}

TEST_F(TaskManagerTest, BoxesAsLoaded) {
  // The mask holds one bit for each stage, counted from bit 1: 2 is stage 1 and 8 is stage 3,
  // while the clear 4 leaves stage 2 unticked.
  s().core.kvt.AutoReportMask = 2 | 8;
  // Long enough to be shortened on the stage 2 box, which then ends in three dots; the include box
  // shows the same cut text without them.
  s().core.site.ConsequenceTable[2][0] = "After School Detention In The Library With Mr. Jones";
  s().core.site.AttendanceCopies = 3;
  // Five requests and the end line "zzzzz", which is not counted, give the "5" in the caption.
  WriteLines(s().fs, "callhome.dat", {"a", "b", "c", "d", "e", "zzzzz"});
  s().ports.printing.showTaskManager(s());
  frmTaskManager& w = Window();
  EXPECT_EQ(w.Check1(1).Caption(), "Kindergarten");
  EXPECT_EQ(w.Check1(2).Caption(), "7th");
  EXPECT_TRUE(w.Check1(4).Visible());
  EXPECT_FALSE(w.Check1(5).Visible());
  EXPECT_EQ(w.chkStage(1).Caption(), "#1 - Stage 1");
  EXPECT_TRUE(Ticked(w.chkStage(1)));
  EXPECT_FALSE(Ticked(w.chkStage(2)));
  EXPECT_TRUE(Ticked(w.chkStage(3)));
  const std::string cut = w.chkStage(2).Caption();
  EXPECT_TRUE(cut.ends_with("...")) << cut;
  EXPECT_EQ(w.IncludeStage(2).Caption() + "...", cut);
  EXPECT_EQ(w.NumLists.Text(), "3");
  EXPECT_EQ(w.optContactsYes.Caption(), "Approximately 5 requests in list.");
  EXPECT_EQ(w.Width(), kTaskManagerWidth);
}

TEST_F(TaskManagerTest, NoContactRequests) {
  // The pass without the test's own file must come first, since the file written in the second
  // pass stays. A list holding its end line alone has to look the same as no list.
  for (const bool withEndLine : {false, true}) {
    if (withEndLine) WriteLines(s().fs, "callhome.dat", {"zzzzz"});
    s().ports.printing.showTaskManager(s());
    frmTaskManager& w = Window();
    EXPECT_EQ(w.optContactsYes.Caption(), "No requests in list");
    EXPECT_FALSE(w.chkCallHome.Enabled());
    EXPECT_FALSE(w.optContactsYes.Enabled());
    EXPECT_FALSE(w.optContactClear.Visible());
    w.Unload();
  }
}

// "Clear list and print later. " empties the list to its end line and
// takes the contact-home task out of this run.
TEST_F(TaskManagerTest, ClearingTheContactHomeList) {
  s().core.site.CallHomeOn = "yes";
  WriteLines(s().fs, "callhome.dat", {"1001,\"Smith Anna\"", "1002,\"Jones Bob\"", "zzzzz"});
  s().ports.printing.showTaskManager(s());
  frmTaskManager& w = Window();
  // Ticked beforehand, so that the empty box further down proves the clearing took the tick off.
  w.chkCallHome.SetValue(ui::kChecked);
  ASSERT_TRUE(w.optContactClear.Visible());
  w.optContactClear.UserClick();
  EXPECT_EQ(t.Lines("callhome.dat"), std::vector<std::string>{"zzzzz"});
  EXPECT_FALSE(Ticked(w.chkCallHome));
  EXPECT_FALSE(w.chkCallHome.Enabled());
  EXPECT_EQ(w.optContactsYes.Caption(), "No requests in list");
  EXPECT_FALSE(w.optContactsYes.Enabled());
  EXPECT_FALSE(w.optContactClear.Visible());
}

TEST_F(TaskManagerTest, IncludeAllShowsWhileARowIsIncomplete) {
  s().ports.printing.showTaskManager(s());
  frmTaskManager& w = Window();
  // Index 0 is the "Include All" box of the row; indexes 1 to 7 are the stages it stands for.
  ui::CheckBox& all = w.IncludeStage(0);
  EXPECT_FALSE(all.Visible());
  w.IncludeStage(3).UserClick();
  w.IncludeStage(3).UserClick();
  EXPECT_TRUE(all.Visible()) << "ticked again, the row still counts as changed";
  EXPECT_FALSE(Ticked(all));
  // Leaves stage 2 unticked, so the click on "Include All" has a box to bring back before it hides
  // itself.
  w.IncludeStage(2).UserClick();
  all.UserClick();
  EXPECT_FALSE(all.Visible());
  for (int i = 1; i <= 7; ++i) EXPECT_TRUE(Ticked(w.IncludeStage(i))) << i;
}

TEST_F(TaskManagerTest, TheBatchWarningCanStopTheRun) {
  s().ports.printing.showTaskManager(s());
  frmTaskManager& w = Window();
  // Leaving one stage out makes this a partial run, which brings up the warning that is answered
  // with Cancel.
  w.IncludeStage(3).UserClick();
  host.AnswerMessage(ui::MsgResult::Cancel, "two or more batches");
  w.Command1.UserClick();  // "Print Tasks"
  EXPECT_TRUE(w.Visible());
  EXPECT_TRUE(ran.empty());
  // The warning comes before the queue is built, so a cancelled run leaves no list file and keeps
  // the window open.
  EXPECT_FALSE(t.Exists("list.dat"));
}

TEST_F(TaskManagerTest, GradeBoxesSurviveInPelkInTrackMode) {
  s().printing.TrackModeOn = true;
  s().ports.printing.showTaskManager(s());
  frmTaskManager& w = Window();
  EXPECT_EQ(w.Check1(9).Caption(), "Track B");
  w.Check1(9).UserClick();
  // Leaving through "Cancel" still saves the grade boxes; it gives up the printing, not the choice
  // of grades.
  w.Command2.UserClick();  // "Cancel"
  // The file has one line for each box from 1 to 13, "1" for ticked and "0" for not. Box 9 is
  // therefore the ninth line, index 8, and box 0 has no line.
  std::vector<std::string> expected(13, "1");
  expected[8] = "0";
  EXPECT_EQ(t.Lines("Pelk.txt"), expected);
  s().ports.printing.showTaskManager(s());
  EXPECT_FALSE(Ticked(Window().Check1(9)));
  EXPECT_TRUE(Window().Check1(0).Visible()) << "restoring a box counts as a click";
  Window().Unload();
  // The file still holds the "0" for box 9, so a ticked box after this reopening shows that the
  // file was not read.
  s().printing.TrackModeOn = false;
  s().ports.printing.showTaskManager(s());
  EXPECT_TRUE(Ticked(Window().Check1(9))) << "read only in track mode";
}

TEST_F(TaskManagerTest, MarkerFilesFollowTheirBoxes) {
  s().ports.printing.showTaskManager(s());
  frmTaskManager& w = Window();
  w.SortByGrade.UserClick();
  EXPECT_TRUE(t.Exists("SortByGrade.dat"));
  w.Option2.UserClick();
  EXPECT_TRUE(t.Exists("AdayBday"));
  EXPECT_EQ(w.chkLunchAsAdvisor.Caption(), "       Print Roll on list");
  w.chkLunchAsAdvisor.UserClick();
  EXPECT_TRUE(t.Exists("LunchAsAdvisor"));
  // The boxes have to come back from the marker files, whose presence alone stands for a tick; the
  // clicks after the reopening untick them and so delete the files.
  w.Unload();
  s().ports.printing.showTaskManager(s());
  EXPECT_TRUE(Ticked(Window().SortByGrade));
  EXPECT_TRUE(Ticked(Window().chkLunchAsAdvisor));
  Window().SortByGrade.UserClick();
  Window().chkLunchAsAdvisor.UserClick();
  EXPECT_FALSE(t.Exists("SortByGrade.dat"));
  EXPECT_FALSE(t.Exists("LunchAsAdvisor"));
  EXPECT_TRUE(t.Exists("AdayBday")) << "nothing here deletes it";
}

TEST_F(TaskManagerTest, AnEmptyQueueSkipsOnlyTheAttendanceLists) {
  // The digit in the flags decides the tardy output: Tom's 3 puts him on the third tardy list, and
  // Tina's 6 gets her a tardy report.
  Put(1, RecordBuilder().Name("Tardy Tom").Flags("|3????").ConsequenceMask(kAllStages).Build());
  Put(2, RecordBuilder().Name("Tardy Tina").Flags("|6????").ConsequenceMask(kAllStages).Build());
  WriteLines(s().fs, "callhome.dat", {"a", "zzzzz"});
  t.Write("TardyMethod.txt", "");
  s().ports.printing.showAttendanceLists(s());
  frmTaskManager& w = Window();
  // This opening ticks the attendance lists alone, so the two clicks add the contact-home task and
  // the automatic reports.
  w.chkCallHome.UserClick();
  w.chkAutoRpt.UserClick();
  host.AnswerMessage(ui::MsgResult::OK, "No students owe detentions.  We are checking for lists to print");
  ShowOnScreen();
  w.Command1.UserClick();  // "Print Tasks"
  // No "attendance" entry, although its box was ticked: the empty queue drops that task, the
  // others run in this order, and the tardy output comes last.
  EXPECT_EQ(ran, (std::vector<std::string>{"contact home", "auto reports", "third tardy Tardy Tom",
                                           "Tardy Report Tardy Tina 999"}));
  EXPECT_EQ(host.Beeps(), 1);
  EXPECT_FALSE(w.Loaded()) << "the run ends by closing the window";
  ASSERT_EQ(host.PrintedDocuments().size(), 1u);
  const std::string page = DumpPage(host.PrintedDocuments()[0].pages[0].drawing);
  EXPECT_NE(page.find("|Third Tardy List for 9/15/2021|"), std::string::npos) << page;
  // The run works through other students' records and must leave the one on the screen as it was.
  ExpectScreenStudentKept();
}

TEST_F(TaskManagerTest, TheTardyListsPrintWithNoBoxTicked) {
  t.Write("TardyMethod.txt", "");
  s().ports.printing.showTaskManager(s());
  frmTaskManager& w = Window();
  // Values are set instead of clicked because this opening starts with some boxes ticked, and a
  // click would only reverse each one.
  for (ui::CheckBox* box : {&w.chkSlips, &w.chkAttendance, &w.chkCallHome, &w.chkAutoRpt}) box->SetValue(ui::kUnchecked);
  w.Command1.UserClick();  // "Print Tasks"
  EXPECT_TRUE(ran.empty());
  EXPECT_FALSE(t.Exists("list.dat")) << "no task asked for the queue";
  ASSERT_EQ(host.PrintedDocuments().size(), 1u) << "the third-tardy header page";
  EXPECT_FALSE(w.Loaded());
}

TEST_F(TaskManagerTest, TheQueueIsBuiltOncePerOpening) {
  Put(1, Owing(1, "S0001").Build());
  s().ports.printing.showTaskManager(s());
  frmTaskManager& w = Window();
  EXPECT_EQ(w.BuildWorkingList(), 1);
  // Added after the first build, so a count of 2 on the next line would mean the queue had been
  // built again.
  Put(2, Owing(2, "S0002").Build());
  // The free function and the window's method share one stored count, so either of them may come
  // first.
  EXPECT_EQ(BuildWorkingList(s()), 1) << "the second call keeps the first count";
  EXPECT_EQ(Queue().size(), 1u);
  // Unloading drops the stored count; the next opening builds afresh and finds both students.
  w.Unload();
  s().ports.printing.showTaskManager(s());
  EXPECT_EQ(Window().BuildWorkingList(), 2);
}

TEST_F(TaskManagerTest, AnEditorRunsUnderThePublishersCaption) {
  struct Row {
    const char* status;
    const char* during;
  };
  // Only the status "edit", in either case, borrows the Publisher's caption; the other statuses,
  // the empty one included, print under the caption already there.
  for (const Row row : {Row{"Edit", "Publisher"}, Row{"edit", "Publisher"}, Row{"publish", "KVT - Editor"},
                        Row{"contribute", "KVT - Editor"}, Row{"", "KVT - Editor"}}) {
    s().core.sharing.NetUserStatus = row.status;
    std::string during;
    // The caption is read from inside the task, as it is put back before the click returns.
    s().ports.printing.printSlips = [&](ProgramState& st) { during = st.forms->Get("frmMain").Caption(); };
    s().ports.printing.showTaskManager(s());
    // This opening has the attendance box ticked, so the click takes it off and leaves the slips
    // as the only task.
    Window().chkAttendance.UserClick();
    Window().chkAutoRpt.SetValue(ui::kUnchecked);
    Window().Command1.UserClick();  // "Print Tasks"
    EXPECT_EQ(during, row.during) << row.status;
    EXPECT_EQ(s().forms->Get("frmMain").Caption(), "KVT - Editor") << row.status;
  }
  // The last function holds a reference to a string local to the loop, which is gone by now, so it
  // must not stay in the port.
  s().ports.printing.printSlips = nullptr;
}

// The queue folder is shared: an Editor's run passes over the file of a
// student its own copy lacks; the Publisher's run deletes it.
TEST_F(TaskManagerTest, OnlyThePublishersRunDeletesTheFileOfAGoneStudent) {
  Put(1, Owing(1, "S0001").Build());
  s().core.sharing.SetSharedFolder("c:\\shared\\");
  s().fs.MkDir("c:\\shared");
  s().fs.MkDir("c:\\shared\\Confirmations");
  // No record with this ID is put on file, so the student counts as gone.
  const std::string gone = "c:\\shared\\Confirmations\\X0999.txt";
  for (const char* status : {"Edit", "publish"}) {
    s().core.sharing.NetUserStatus = status;
    // Written anew on each turn, so the Publisher's turn has a file to delete whatever the
    // Editor's turn did.
    WriteLines(s().fs, gone, {"Aob1A1AB11|0|Lunch|09-14-21|Late|Mr. Smith"});
    const bool publisher = std::string(status) == "publish";
    // The notice belongs to the deletion, so an answer is laid ready only for the Publisher's
    // turn.
    if (publisher) host.AnswerMessage(ui::MsgResult::OK, "is no longer valid");
    s().ports.printing.showTaskManager(s());
    Window().chkAttendance.UserClick();
    Window().Command1.UserClick();  // "Print Tasks"
    EXPECT_EQ(t.Exists(gone), !publisher) << status;
    // The gone student joins the queue in neither run, whether the file is kept or deleted.
    EXPECT_EQ(Queue(), (std::vector<std::string>{"smitax1001"})) << status;
  }
}

TEST_F(TaskManagerTest, AFailingPrinterStopsTheRunAtItsFirstTaskAndIsToldOnce) {
  Put(1, Owing(1, "S0001").Build());
  // The real slips replace the recorder here, since the refusal can only show up where a document
  // is started.
  s().ports.printing.printSlips = [](ProgramState& st) { PrintSlips(st); };
  host.PrinterDevice().RefuseDocuments();
  // One answer for one message: the check for pending answers below shows that the error was told,
  // and no second answer is ready for a repeat.
  host.AnswerMessage(ui::MsgResult::OK, "Error 482: Printer error on Recording Printer.");
  s().ports.printing.showTaskManager(s());
  Window().chkAutoRpt.SetValue(ui::kUnchecked);
  Window().Command1.UserClick();  // "Print Tasks"
  EXPECT_TRUE(ran.empty()) << "the attendance lists were not tried after the slips failed";
  EXPECT_EQ(host.PendingAnswers(), 0u);
  EXPECT_TRUE(host.PrintedDocuments().empty());
  // The count of open print jobs has to return to zero on the failure path too.
  EXPECT_EQ(s().core.PrintJobsOpen, 0);
}

TEST_F(TaskManagerTest, AnEmptySeamShowsTheNotAvailableNotice) {
  Put(1, Owing(1, "S0001").Build());
  s().ports.printing.printSlips = nullptr;
  s().ports.printing.printDetentionLists = nullptr;
  s().ports.printing.showTaskManager(s());
  Window().chkAttendance.UserClick();
  Window().chkAutoRpt.SetValue(ui::kUnchecked);
  Window().Command1.UserClick();  // "Print Tasks"
  EXPECT_TRUE(s().forms->Get("frmQuicky").Visible());
  // The queue is built before the slips seam is called, so it is there even though nothing could
  // print.
  EXPECT_EQ(Queue(), (std::vector<std::string>{"smitax1001"}));
}

class ReminderRowsTest : public TaskManagerTest {
 protected:
  void SetUp() override {
    // One line for each of the seven stages, its weekday digits followed by the prefix in quotes,
    // with "X" for no reminder. Digits count from Sunday as 1, so 246 is Monday, Wednesday and
    // Friday. The file must exist before the window opens, which reads it then.
    WriteLines(s().fs, kReminderFile,
               {"246,\"Lunch on:\"", "X,\"\"", "X,\"\"", "X,\"\"", "X,\"\"", "X,\"\"", "X,\"\""});
    s().ports.printing.showTaskManager(s());
  }
};

TEST_F(ReminderRowsTest, RowsShowAndMoveTheirDates) {
  frmTaskManager& w = Window();
  EXPECT_EQ(w.Width(), kTaskManagerWideWidth);
  // The test day is Wednesday, 9/15/2021. It is one of the row's own weekdays but is passed over,
  // so the next date is Friday the 17th.
  EXPECT_EQ(w.OptionCons(1).Caption(), "Friday, Sep. 17");
  EXPECT_EQ(w.WeekDays(1).Caption(), "  M   W   F   ");
  EXPECT_EQ(w.TitleCons(1).Caption(), "#1 - Stage 1");
  EXPECT_EQ(w.OptionCons(2).Caption(), kNoReminder);
  w.OptionCons(2).UserClick();
  EXPECT_FALSE(w.cmdAddDay.Enabled());
  w.OptionCons(1).UserClick();
  // Moves by one calendar day, not to the row's next weekday: Saturday is not among its digits.
  w.cmdAddDay.UserClick();
  EXPECT_EQ(w.OptionCons(1).Caption(), "Saturday, Sep. 18");
  EXPECT_EQ(s().printing.reminders[1].date, (Date{2021, 9, 18})) << "the slips read the moved date";
}

TEST_F(ReminderRowsTest, TheEditorKeepsNoReminderAndSameDayConsistent) {
  frmTaskManager& w = Window();
  w.OptionCons(2).UserClick();
  w.cmdEdit.UserClick();
  ASSERT_TRUE(w.EditFrame.Visible());
  EXPECT_EQ(w.EditFrame.Caption(), "Edit Consequence #2");
  EXPECT_TRUE(Ticked(w.UseDay(0)));
  EXPECT_FALSE(w.UseDay(8).Enabled());
  EXPECT_FALSE(w.OptionCons(1).Visible());
  // Ticking a weekday clears "no reminder", box 0, and makes the same-day box, 8, available for
  // the next click.
  w.UseDay(3).UserClick();
  w.UseDay(8).UserClick();
  EXPECT_FALSE(Ticked(w.UseDay(0)));
  w.UseDay(3).UserClick();  // no weekday left
  EXPECT_TRUE(Ticked(w.UseDay(0)));
  EXPECT_FALSE(Ticked(w.UseDay(8)));
  EXPECT_FALSE(w.UseDay(8).Enabled());
  w.UseDay(5).UserClick();
  // The End key puts the cursor behind the existing prefix, here empty, so the saved text starts
  // with the typed blank.
  w.PrefixText.UserType("{End} Thursday");
  w.cmdSave.UserClick();
  EXPECT_FALSE(w.EditFrame.Visible());
  EXPECT_EQ(t.Lines(kReminderFile)[1], "5,\" Thursday\"");
  EXPECT_EQ(w.OptionCons(2).Caption(), "Thursday, Sep. 16");
}

TEST_F(ReminderRowsTest, AQuoteInThePrefixIsRefused) {
  frmTaskManager& w = Window();
  const std::string before = t.Read(kReminderFile);
  w.OptionCons(1).UserClick();
  w.cmdEdit.UserClick();
  // The prefix is stored between double quotes, so a quote inside it would end the field early
  // when the file is read back.
  w.PrefixText.UserSetValue("Say \"now\"");
  host.AnswerMessage(ui::MsgResult::OK, "double quote");
  w.cmdSave.UserClick();
  EXPECT_EQ(t.Read(kReminderFile), before);
  EXPECT_TRUE(w.EditFrame.Visible());
}

// Uses the plain fixture, because the reminder fixture would write a good file and open the window
// before the test could spoil it.
TEST_F(TaskManagerTest, ADeclinedRepairClosesTheWindowAgain) {
  WriteLines(s().fs, kReminderFile, {"garbage"});
  host.AnswerMessage(ui::MsgResult::Cancel, "Date To Be Served");
  s().ports.printing.showTaskManager(s());
  EXPECT_FALSE(Window().Loaded());
}

}  // namespace
}  // namespace kvt::test
