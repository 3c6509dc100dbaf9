// The entry window headless on the small school: a batch typed by keys
// alone, what a failed "Next" shows and leaves, the date keys, "Delete"
// taking a slip back into the boxes, "Done" posting the grid, and an
// Editor's "Export" failing and pressed again.

#include "entry/windows/frmInfractions.h"

#include <gtest/gtest.h>

#include <set>

#include "entry/ConnectEntry.h"
#include "tests/entry/PostingFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

// Each test starts with the entry window already open on an empty grid. Settings and files that
// the window reads while opening therefore have to be put in place first, which is why several
// tests unload it, change the state and call ShowInfractions again.
class InfractionsWindow : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    InfractionsOnScreen();
    ShowInfractions(s());
  }
  // The form is looked up on each call, so no reference is held while a test closes the window and
  // opens it again. It also answers after a close, when Loaded() is false.
  frmInfractions& w() { return s().forms->Get<frmInfractions>(); }
  // Keys go where the focus is, as a user's would.
  void Keys(const std::string& keys) {
    // The focus is read once per call and the whole string goes to that control. Keys meant for
    // the next box need a call of their own. The ASSERT below leaves this helper alone; the
    // calling test carries on.
    ui::Control* at = w().ActiveControl();
    ASSERT_NE(at, nullptr);
    at->UserType(keys);
  }
  // Expects the focus to be in the student box. Two Tabs lead to the staff and code boxes, and
  // Enter adds the slip and brings the focus back, so calls can follow one another. The date is
  // whatever the date box holds at that moment.
  void Slip(const std::string& student, const std::string& staff, const std::string& codes) {
    Keys(student + "{Tab}");
    Keys(staff + "{Tab}");
    Keys(codes + "{Enter}");
  }
  // Columns used by the tests: 0 date, 1 student, 2 staff, 3 code. Column 5 is the note, or the
  // time when times and locations are in use, with the location in 6.
  std::string Cell(int r, int c) { return w().InfractionGrid.Cell(r, c); }
};

TEST_F(InfractionsWindow, ABatchTypedByKeysAloneIsPostedByDone) {
  EXPECT_EQ(w().TextDate.Text(), "09-15");
  EXPECT_EQ(w().ActiveControl(), &w().StuName);
  Slip("1001", "smit", "bc");
  EXPECT_EQ(w().ActiveControl(), &w().StuName);
  EXPECT_EQ(w().StuName.BackColor(), kEntryHighlight);
  // PageDown steps the date back a day from the student box.
  Keys("{PgDn}");
  EXPECT_EQ(w().TextDate.Text(), "09-14");
  // The first key replaces the text left from the line before.
  Slip("Bob Baker", "smit", "a");
  EXPECT_EQ(Cell(0, 0), "09-14");
  EXPECT_EQ(Cell(0, 1), "Bob Baker");
  EXPECT_EQ(Cell(0, 2), "smit");
  EXPECT_EQ(Cell(0, 3), "A");
  // New slips go in at the top, so Ann's earlier slip has moved down to rows 1 and 2. Its codes
  // "bc" were split into one row each, in capitals, and the student number was replaced by number
  // and name.
  EXPECT_EQ(Cell(1, 1), "[1001] Ann Able");
  EXPECT_EQ(Cell(1, 3), "B");
  // Only the first row of a slip carries date, student and staff. An empty date marks a row as a
  // further code of the slip above it.
  EXPECT_EQ(Cell(2, 0), "");
  EXPECT_EQ(Cell(2, 3), "C");
  // The counter gives the number of the next slip, not of rows: two slips in three rows show 3.
  EXPECT_EQ(w().counter.Caption(), "3");
  // The limit of 20 Tabs keeps a broken tab order from looping for ever; the assertion after it
  // then reports the failure.
  for (int i = 0; i < 20 && w().ActiveControl() != &w().cmdDone; ++i) Keys("{Tab}");
  ASSERT_EQ(w().ActiveControl(), &w().cmdDone);
  Keys("{Enter}");
  EXPECT_FALSE(w().Loaded());
  ASSERT_EQ(Slots(1).size(), 2u);
  // Each slip is posted under its own date: Ann's of 09-15 is today by the test's clock, Ago(0),
  // and Bob's of 09-14 is one day back, Ago(1).
  EXPECT_EQ(Slots(1)[0].substr(6, 2), Ago(0));
  ASSERT_EQ(Slots(2).size(), 1u);
  EXPECT_EQ(Slots(2)[0].substr(6, 2), Ago(1));
  const std::vector<std::string> files = s().fs.List("Entered Infractions\\*.txt");
  ASSERT_EQ(files.size(), 1u);
  // The batch file keeps the grid's order, newest slip first. The further code C keeps its three
  // empty fields as leading tabs, so the columns still line up.
  EXPECT_EQ(t.Lines("Entered Infractions\\" + files[0]),
            (std::vector<std::string>{"09-14\tBob Baker\tsmit\tA\tTalking", "09-15\t[1001] Ann Able\tsmit\tB\tLate",
                                      "\t\t\tC\tRude"}));
}

TEST_F(InfractionsWindow, AFailedNextWarnsHighlightsItsBoxAndAddsNoRow) {
  struct Row {
    const char* student;
    const char* staff;
    const char* codes;
    const char* date;
    const char* warning;
    const char* box;
    bool beep;
  };
  // Every row has a single fault, so the warning can come from one check alone. In "AQB" the
  // unknown Q between two known codes refuses the whole entry; A and B are not added either.
  const Row rows[] = {
      {"", "smit", "A", "09-15", "Missing Student Name", "StuName", true},
      {"Nobody", "smit", "A", "09-15", "Name Must Contain a Space or be an ID number", "StuName", true},
      {"1001", "", "A", "09-15", "Please enter a valid staff code.", "StaffCode", false},
      {"1001", "sm-t", "A", "09-15", "Staff code must be letters only!", "StaffCode", false},
      {"1001", "smit", "", "09-15", "Missing Infraction Code", "InfractCode", true},
      {"1001", "smit", "AQB", "09-15", "Invalid Infraction Code", "InfractCode", true},
      {"1001", "smit", "A", "2021-", "Invalid Date - Please try again", "TextDate", false},
  };
  for (const Row& row : rows) {
    w().StuName.SetText(row.student);
    w().StaffCode.SetText(row.staff);
    w().InfractCode.SetText(row.codes);
    w().TextDate.SetText(row.date);
    // Beeps add up over the whole test, so each row compares with the count taken just before its
    // own click.
    const int beeps = host.Beeps();
    w().Command1.UserClick();
    const ui::TextBox& box = *w().FindAs<ui::TextBox>(row.box);
    EXPECT_EQ(w().warning.Caption(), row.warning) << row.warning;
    EXPECT_TRUE(w().warning.Visible()) << row.warning;
    EXPECT_EQ(w().ActiveControl(), &box) << row.warning;
    EXPECT_EQ(box.BackColor(), kEntryHighlight) << row.warning;
    EXPECT_EQ(host.Beeps() > beeps, row.beep) << row.warning;
    // A new slip would land in row 0, so an empty code cell there, with the counter still at 1,
    // shows that nothing was added.
    EXPECT_EQ(Cell(0, 3), "") << row.warning << ": a row was added";
    EXPECT_EQ(w().counter.Caption(), "1") << row.warning;
  }
}

TEST_F(InfractionsWindow, DeleteTakesTheSlipBackIntoTheBoxes) {
  Slip("1001", "smit", "bc");
  Slip("1002", "smit", "a");
  // Row 2 is the second row of Ann's slip, below Bob's in row 0. Clicking a further code has to
  // select the whole slip, rows 1 and 2, or "Delete" would take back C and leave B behind.
  w().InfractionGrid.UserClickCell(2, 1);
  EXPECT_TRUE(w().Delete.Enabled());
  w().Delete.UserClick();
  EXPECT_EQ(w().StuName.Text(), "[1001] Ann Able");
  EXPECT_EQ(w().StaffCode.Text(), "smit");
  EXPECT_EQ(w().InfractCode.Text(), "BC");
  EXPECT_EQ(Cell(0, 1), "[1002] Bob Baker");
  EXPECT_EQ(Cell(1, 3), "");
  // Taking two rows out must not leave the grid shorter than the size it opened with.
  EXPECT_EQ(w().InfractionGrid.Rows(), kEntryGridStartRows);
  // One slip is left, so the next is number 2.
  EXPECT_EQ(w().counter.Caption(), "2");
  EXPECT_FALSE(w().Delete.Enabled());
  // Added again as it was.
  w().Command1.UserClick();
  EXPECT_EQ(Cell(0, 1), "[1001] Ann Able");
  EXPECT_EQ(Cell(1, 3), "C");
}

TEST_F(InfractionsWindow, ChangeAllPutsTheDateBoxsDateOnEverySlip) {
  Slip("1001", "smit", "bc");
  Slip("1002", "smit", "a");
  // "Change all" stays hidden until the date box is changed while slips are in the grid, and hides
  // again once it has been used.
  EXPECT_FALSE(w().Check1.Visible());
  w().TextDate.UserSetValue("09-10");
  ASSERT_TRUE(w().Check1.Visible());
  w().Check1.UserClick();
  EXPECT_EQ(Cell(0, 0), "09-10");
  EXPECT_EQ(Cell(1, 0), "09-10");
  // Row 2 holds Ann's further code. A date written there would turn it into a slip of its own
  // without a student.
  EXPECT_EQ(Cell(2, 0), "");
  EXPECT_FALSE(w().Check1.Visible());
}

TEST_F(InfractionsWindow, CancelAsksOnlyWhenSlipsWouldBeLost) {
  // With an empty grid no answer is prepared, as the window should close without a question. After
  // a slip, No must keep the window open and Yes must close it with nothing posted.
  w().Command3.UserClick();
  EXPECT_FALSE(w().Loaded());
  ShowInfractions(s());
  Slip("1001", "smit", "a");
  host.AnswerMessage(ui::MsgResult::No, "will not be added");
  w().Command3.UserClick();
  EXPECT_TRUE(w().Loaded());
  host.AnswerMessage(ui::MsgResult::Yes, "will not be added");
  w().Command3.UserClick();
  EXPECT_FALSE(w().Loaded());
  EXPECT_TRUE(Slots(1).empty());
}

TEST_F(InfractionsWindow, ANoteCellHoldsTheDraftForTheSlipsEveryRow) {
  std::vector<std::string> asked;
  // The callback captures this by reference, so changing it later changes what the note window
  // returns: first the path of a draft, then "cancel".
  std::string answer = "c:\\kvt\\kvt21\\1001.tmp";
  s().ports.recordScreen.showLineNote = [&](ProgramState&, const RecordScreenPort::LineNote& note) {
    asked.push_back(note.caption + "|" + note.eventText + "|" + note.studentId + "|" + note.noteText);
    return answer;
  };
  Slip("1001", "smit", "bc");
  // An x inside the note column. The y of 100 passed below falls in the first row; the next test
  // uses 300 to reach the second.
  const int noteX = w().InfractionGrid.CellOrigin(0, 5).first + 100;
  w().InfractionGrid.UserMouseUp(ui::kLeftButton, 0, noteX, 100);
  ASSERT_EQ(asked, std::vector<std::string>{"Comments for: [1001] Ann Able|smit - Late|1001|"});
  EXPECT_EQ(Cell(0, 5), answer);
  // Further rows of the slip repeat the path behind four spaces, which tells them apart from the
  // row that owns the note.
  EXPECT_EQ(Cell(1, 5), "    " + answer);
  EXPECT_EQ(s().recordScreen.HeldNoteDrafts.count(answer), 1u);
  // Opened again it shows the draft; a cancel gives it up.
  t.Write(answer, "kept text");
  answer = "cancel";
  w().InfractionGrid.UserMouseUp(ui::kLeftButton, 0, noteX, 100);
  EXPECT_EQ(asked.back(), "Comments for: [1001] Ann Able|smit - Late|1001|kept text");
  // Giving up the note has to clear both cells, the draft file and the entry in HeldNoteDrafts
  // together; otherwise a cell or the held list would name a file that is gone.
  EXPECT_EQ(Cell(0, 5), "");
  EXPECT_EQ(Cell(1, 5), "");
  EXPECT_FALSE(t.Exists("c:\\kvt\\kvt21\\1001.tmp"));
  EXPECT_TRUE(s().recordScreen.HeldNoteDrafts.empty());
  EXPECT_TRUE(w().InfractionGrid.Enabled());
}

TEST_F(InfractionsWindow, NoNoteForAnAbsentLineOrAStudentWithoutAnId) {
  int asked = 0;
  s().ports.recordScreen.showLineNote = [&](ProgramState&, const RecordScreenPort::LineNote&) {
    ++asked;
    return std::string("cancel");
  };
  // The number is blanked in the stored record before the slip is typed, so Dan can be entered by
  // name but has no number to file a note under.
  StudentRecord noId = Record(4);
  noId.SetStudentID("");
  core().studentFile.Write(4, noId.Bytes());
  Slip("Dan Dunn", "smit", "a");
  // Typed last, the absent line is in row 0 and Dan's slip in row 1. The two clicks below follow
  // that order, as do the messages they expect.
  Slip("1001", "smit", "0");
  const int noteX = w().InfractionGrid.CellOrigin(0, 5).first + 100;
  host.AnswerMessage(ui::MsgResult::OK, "does not allow for comments on abs/exc entries");
  w().InfractionGrid.UserMouseUp(ui::kLeftButton, 0, noteX, 100);
  host.AnswerMessage(ui::MsgResult::OK, "Dan Dunn's record does not have a student number");
  w().InfractionGrid.UserMouseUp(ui::kLeftButton, 0, noteX, 300);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(w().InfractionGrid.Enabled());
}

TEST_F(InfractionsWindow, PastSeventyFiveLinesAHintAndPastNinetyNineRowsTheBatchCompletes) {
  // The same slip again and again asks whether to drop each duplicate: no.
  std::vector<std::string> titles;
  // Questions are answered No so that duplicates stay in the batch; plain notices get OK. The
  // titles are kept to count the completion notice.
  host.SetMessageResponder([&](const ui::MessageRequest& q) {
    titles.push_back(q.title);
    return std::optional<ui::MsgResult>(q.buttons == ui::MsgButtons::OK ? ui::MsgResult::OK : ui::MsgResult::No);
  });
  for (int line = 1; line <= 86; ++line) {
    w().StuName.SetText(std::to_string(1001 + line % 4));
    w().StaffCode.SetText("smit");
    w().InfractCode.SetText("a");
    w().Command1.UserClick();
    ASSERT_EQ(w().counter.Caption(), std::to_string(line + 1));
    // The hint depends on the counter, which is one ahead of the lines added, hence line + 1.
    EXPECT_EQ(w().Frame1.Visible(), line + 1 > kEntryHintAfter) << line;
  }
  EXPECT_TRUE(w().Loaded());
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "Please Note:"), 0);
  // The boxes still hold the 86th slip, for 1001 + 86 % 4 = 1003, so the click adds it once more.
  w().Command1.UserClick();  // the 87th line: 100 rows
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "Please Note:"), 1);
  EXPECT_FALSE(w().Loaded());
  // The window completed the batch by itself, and all 87 lines were posted across the four
  // students with no duplicate dropped.
  EXPECT_EQ(Whole(1).size() + Whole(2).size() + Whole(3).size() + Whole(4).size(), 87u);
}

TEST_F(InfractionsWindow, WithTimesAndLocationsTheGridHasTheirColumnsAndTheBatchCarriesThem) {
  // The window was opened before the two lists existed. It has to be opened again to pick them up
  // and lay out eight columns.
  w().Unload();
  s().fs.MkDir("TnLkvt21");
  WriteLines(s().fs, "TnLkvt21\\TnL-Times.txt", {"--", "8:00", "9:00"});
  WriteLines(s().fs, "TnLkvt21\\TnL-Locations.txt", {"--", "Gym", "Hall"});
  ShowInfractions(s());
  ASSERT_EQ(w().InfractionGrid.Cols(), 8);
  EXPECT_TRUE(w().TimeCode.Visible());
  EXPECT_EQ(w().TimeBox.ListCount(), 3);
  EXPECT_EQ(w().LocationList.List(0), "Add Item");
  w().TimeCode.SetText("9:00");
  w().Location.SetText("Gym");
  Slip("1001", "smit", "b");
  EXPECT_FALSE(w().chkUseTimeLocation.Visible());
  EXPECT_EQ(Cell(0, 5), "9:00");
  EXPECT_EQ(Cell(0, 6), "Gym");
  w().cmdDone.UserClick();
  ASSERT_FALSE(w().Loaded());
  const std::vector<std::string> files = s().fs.List("Entered Infractions\\*.txt");
  ASSERT_EQ(files.size(), 1u);
  // Time and location follow the code's text as two more tab-separated fields. The student's own
  // file in TnLkvt21 ends its line with the same two.
  EXPECT_EQ(t.Lines("Entered Infractions\\" + files[0]),
            std::vector<std::string>{"09-15\t[1001] Ann Able\tsmit\tB\tLate\t9:00\tGym"});
  const std::vector<std::string> tnl = t.Lines("TnLkvt21\\1001.txt");
  ASSERT_EQ(tnl.size(), 1u);
  EXPECT_TRUE(tnl[0].ends_with("\t9:00\tGym")) << tnl[0];
}

TEST_F(InfractionsWindow, TheSharedBatchesAreListedAndAWorkingUserCanBeWrittenTo) {
  w().Unload();
  core().sharing.SetSharedFolder("c:\\share\\");
  s().fs.MkDir("c:\\share");
  s().fs.MkDir("c:\\share\\Alt");
  // A .put file is a batch ready to load and a .wrk file a user still entering. The names go into
  // separate lists without their extensions, and amy appears in both, as "+amy" and "amy".
  for (const char* name : {"bob.put", "amy.wrk", "+amy.put", "cal.wrk"}) t.Write(std::string("c:\\share\\Alt\\") + name, "x\r\n");
  std::vector<std::string> addressed;
  s().ports.sharing.showInstantMessage = [&](ProgramState&, const std::string& who, const std::string& received) {
    addressed.push_back(who + "|" + received);
    return true;
  };
  host.AnswerMessage(ui::MsgResult::OK, "Entries from another user are ready to load.");
  host.AnswerMessage(ui::MsgResult::OK, "CAUTION, SOMEONE IS STILL ENTERING INFRACTIONS.");
  ShowInfractions(s());
  EXPECT_TRUE(w().frameAltEntry.Visible());
  EXPECT_TRUE(w().cmdOverRide.Visible());  // "Over Ride"
  EXPECT_EQ(w().listAltEntry.PropertyText("Items"), "+amy|bob");
  EXPECT_EQ(w().listWorking.PropertyText("Items"), "amy|cal");
  // Items count from 0, so 1 is cal. The message window opens addressed to cal with no received
  // text.
  w().listWorking.UserDblClickItem(1);
  EXPECT_EQ(addressed, std::vector<std::string>{"cal|"});
}

// The date box typed year first while a slip is selected puts "2021-" on
// the slip: "Done" stops before any file is touched, and once the date is
// mended it writes the lines once.
TEST_F(InfractionsWindow, ABadDateOnASlipStopsDoneUntilItIsMended) {
  Slip("1001", "smit", "b");
  w().InfractionGrid.UserClickCell(0, 1);
  // While a slip is selected, the date box writes to that slip, cut to the five characters of the
  // short form: "2021-09-14" becomes "2021-".
  w().TextDate.UserSetValue("2021-09-14");
  EXPECT_EQ(Cell(0, 0), "2021-");
  w().Cancel.UserClick();  // "Cancel Delete": the slip is let go
  // With the slip let go first, this changes the box and not the grid. The box is valid again, so
  // the slip's own date is what stops "Done".
  w().TextDate.UserSetValue("09-15");
  host.AnswerMessage(ui::MsgResult::OK, "2021- is not a valid date!");
  w().cmdDone.UserClick();
  EXPECT_TRUE(w().Loaded());
  // The row with the bad date is left selected across its six columns, to show the user which slip
  // to mend.
  EXPECT_EQ(w().InfractionGrid.SelStartRow(), 0);
  EXPECT_EQ(w().InfractionGrid.SelEndCol(), 5);
  // Dates are checked before anything is written. A stop after the file or a record had been
  // started would enter lines twice when "Done" is pressed again.
  EXPECT_FALSE(s().fs.FolderExists("Entered Infractions"));
  EXPECT_TRUE(Slots(1).empty());
  w().InfractionGrid.UserClickCell(0, 1);
  w().TextDate.UserSetValue("09-14");
  w().Cancel.UserClick();
  w().cmdDone.UserClick();
  EXPECT_FALSE(w().Loaded());
  const std::vector<std::string> files = s().fs.List("Entered Infractions\\*.txt");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(t.Lines("Entered Infractions\\" + files[0]),
            std::vector<std::string>{"09-14\t[1001] Ann Able\tsmit\tB\tLate"});
  EXPECT_EQ(Slots(1).size(), 1u);
}

TEST_F(InfractionsWindow, TheCaptionsSayTheModeAndTheRole) {
  struct Row {
    int mode;
    bool tardyMarker;
    const char* status;
    const char* caption;
    const char* codesLabel;
    const char* done;
  };
  // The "Edit" role changes the caption and turns "Done" into "Export"; "publish" looks like no
  // role at all. In mode 1 the tardy marker file changes the caption and the code label.
  const Row rows[] = {
      {0, false, "", "Enter Infractions", "Infraction Code(s)", "Done"},
      {1, false, "", "Enter Minor Infractions", "Time Out Code(s)", "Done"},
      {1, true, "", "Enter Tardy Students", "Period Tardy", "Done"},
      {0, false, "Edit", "Enter Infractions [Entries will be Exported to Publisher's Computer]", "Infraction Code(s)",
       "Export"},
      {0, false, "publish", "Enter Infractions", "Infraction Code(s)", "Done"},
  };
  for (const Row& row : rows) {
    w().Unload();
    s().entry.MinorEntryMode = row.mode;
    if (row.tardyMarker) t.Write("TardyMethod.txt", "");
    core().sharing.NetUserStatus = row.status;
    ShowInfractions(s());
    EXPECT_EQ(w().Caption(), row.caption);
    EXPECT_EQ(w().Label3.Caption(), row.codesLabel) << row.caption;
    EXPECT_EQ(w().cmdDone.Caption(), row.done) << row.caption;
    EXPECT_EQ(w().cmdUndoClear.Enabled(), row.mode == 0) << row.caption;
    // Removed at once, or the following rows would open as the tardy window too.
    if (row.tardyMarker) s().fs.Kill("TardyMethod.txt");
  }
}

// "Undo 'Clear Slips'" needs a day: without one it warns and beeps and
// asks nothing.
TEST_F(InfractionsWindow, UndoClearSlipsWithoutADateWarns) {
  w().TextDate.UserSetValue("13-45");
  // The focus moves before the beeps are counted, so the warning for leaving the box is not
  // mistaken for the button's own.
  w().cmdUndoClear.SetFocus();  // leaving the date box warns on its own
  const int beeps = host.Beeps();
  w().cmdUndoClear.UserClick();
  EXPECT_TRUE(w().warning.Visible());
  EXPECT_EQ(w().warning.Caption(), "Please enter a valid date.");
  EXPECT_EQ(host.Beeps(), beeps + 1);
}

// An Editor's "Export" failing at each write, sync, rename and removal in
// turn, pressed again while the window still offers it: every line of the
// batch waiting for the Publisher and of the new slip is in exactly one
// shared file (the work file too: the next export hands it over).
TEST_F(InfractionsWindow, AnExportFailingAnywhereAndPressedAgainOffersEachLineOnce) {
  core().sharing.SetSharedFolder("c:\\share\\");
  core().sharing.NetUserStatus = "Edit";
  core().sharing.NetUserID = "amy";
  s().fs.MkDir("c:\\share");
  const std::string alt = "c:\\share\\Alt\\";
  s().fs.MkDir(alt);
  const std::vector<std::string> waiting = {"09-14\t[1002] Bob Baker\tsmit\tA\tTalking"};
  // A multiset, so that a line offered twice fails the comparison just as a lost one does.
  std::multiset<std::string> whole(waiting.begin(), waiting.end());
  whole.insert("09-15\t[1001] Ann Able\tsmit\tB\tLate");
  std::vector<std::string> titles;
  host.SetMessageResponder([&](const ui::MessageRequest& q) {
    titles.push_back(q.title);
    return std::optional<ui::MsgResult>(ui::MsgResult::OK);
  });
  bool reached = true, handOverFailed = false;
  // Round n makes the nth fault point fail. The loop ends with the first round that finishes
  // without reaching its point, so the number of points need not be known.
  for (std::uint64_t n = 1; reached; ++n) {
    // Every round starts from the same shared batch and one new slip. Files left by the round
    // before would otherwise count as lines offered twice.
    if (w().Loaded()) w().Unload();
    for (const std::string& name : s().fs.List(alt + "*.*")) s().fs.Kill(alt + name);
    if (s().fs.FolderExists("Entered Infractions")) s().fs.Kill("Entered Infractions\\*.*");
    Students({});
    WriteLines(s().fs, alt + "amy.put", waiting);
    ShowInfractions(s());
    Slip("1001", "smit", "b");
    // Titles from opening the window and typing the slip are dropped; those of the "Export" press
    // are what counts.
    titles.clear();
    reached = FailsAtFaultPoint(n, [&] { w().cmdDone.UserClick(); });
    handOverFailed |= std::find(titles.begin(), titles.end(), "Entries Not Yet Handed Over") != titles.end();
    // If the failure left the window open, the user can press again. A closed window means the
    // export took the slip, and the shared folder must already be right.
    if (w().Loaded()) w().cmdDone.UserClick();
    EXPECT_FALSE(w().Loaded()) << "point " << n;
    std::multiset<std::string> offered;
    for (const std::string& name : s().fs.List(alt + "*.*")) {
      if (name.ends_with(".tmp")) continue;  // a work file never put in place
      for (const std::string& line : t.Lines(alt + name)) offered.insert(line);
    }
    EXPECT_EQ(offered, whole) << "point " << n;
    if (::testing::Test::HasFailure()) break;
  }
  // Guards the sweep itself: if no round had shown the hand-over message, the rounds would not
  // have tested a failed hand-over.
  EXPECT_TRUE(handOverFailed) << "no point failed the hand-over";
}

}  // namespace
}  // namespace kvt::test
