/*
 * Shows one student's record with its photo, consequence boxes and history grid, and opens the
 * windows that work on that student. Many handlers first call BufferScreenStudent, because the
 * routines behind them work on the shared CurrentRecord, which other windows use too. ShowHistory
 * asks for a listing and passes it to FillGrid, which fills the grid and the hidden NotesTable in
 * step; the notes window finds a row's key by that pairing. Leaving by any button or by unloading
 * runs Close, which finishes the student's business before the window goes.
 */
#include "recordscreen/windows/frmVideo.h"

#include <algorithm>
#include <utility>

#include "core/lookup/NameForms.h"
#include "core/lookup/StudentLookup.h"
#include "core/records/DataLog.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFileOrder.h"
#include "core/lookup/StudentNames.h"
#include "core/services/Text.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/services/PortCalls.h"
#include "platform/fs/FileError.h"
#include "platform/ui/UiError.h"
#include "recordscreen/Video.h"
#include "recordscreen/history/HistoryListing.h"
#include "recordscreen/student/ScreenStudent.h"
#include "core/records/PhotoLinks.h"
#include "recordscreen/windows/NoteIcon.h"
#include "recordscreen/windows/NotesWindowCalls.h"
#include "recordscreen/windows/VideoCommands.h"
#include "state/ProgramState.h"
#include "core/windows/WindowNames.h"

namespace kvt {
namespace {

constexpr int kGridColumns = 9;
constexpr int kGridHeight = 4815;
// The heading row counts too, so a short history still shows 19 lines.
constexpr int kMinimumGridRows = 20;
constexpr Color kYellow = ui::Rgb(255, 255, 0);
// A single byte in the Windows ANSI code page, not UTF-8.
const char kInsideMark[] = "\xBB";  // the "»" of an entry inside the window

void Place(ui::Control& c, int left, int top, int width, int height) { c.Move(left, top, width, height); }

void FieldCaption(ui::Label& l, int left, int top, int width, const char* text) {
  l.Move(left, top, width, 255);
  l.SetCaption(text);
  l.SetForeColor(ui::Rgb(64, 64, 64));
}

bool LostRecordSearchShown(ProgramState& s) { return RunStepOr(s, s.ports.maintenance.lostRecordSearchShown, false); }

}  // namespace

frmVideo::frmVideo(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Design();
  WireCommands();
}

void frmVideo::Design() {
  SetCaption("Student Record");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  Move(0, 0, 11655, 7920);
  DesignButtons();
  DesignData();

  Place(grdVideoExtra, 2400, 2640, 9015, kGridHeight);
  grdVideoExtra.SetCols(kGridColumns);
  grdVideoExtra.SetRows(kMinimumGridRows);
  grdVideoExtra.SetFixedCols(0);
  Place(txtHelpWindow, 2400, 6300, 9015, 1140);
  txtHelpWindow.SetMultiLine(true);
  txtHelpWindow.SetLocked(true);
  txtHelpWindow.SetVisible(false);
  // Stays hidden because it is storage: it holds the note key of each listed history entry.
  NotesTable.SetVisible(false);
  Place(NotesTable, 120, 7080, 1200, 300);
  // The hidden image keeps the loaded icon so that FillGrid can put the same picture into the
  // notes column.
  imgGraphic.SetPicture(ui::LoadPicture(NoteIconPath(s_)));
  NotesButton.SetPicture(imgGraphic.GetPicture());
  NotesButton.SetToolTipText("General note");
  imgGraphic.SetVisible(false);
  imgGraphic2.SetVisible(false);
  CommentOpen.SetVisible(false);
}

void frmVideo::DesignButtons() {
  const int w = 2055, x = 120;
  static constexpr int bw = 1815, bh = 345;
  // A button of the left column: inside a group (left 120) or below them (240).
  const auto button = [](ui::CommandButton& b, int left, int top, const char* caption) {
    Place(b, left, top, bw, bh);
    b.SetCaption(caption);
  };
  Place(Frame3, x, 60, w, 1335);
  Frame3.SetCaption("Print");
  // These arrays are filled at index 0 here and index 1 below, and WireCommands must use the same
  // numbers.
  button(cmdQuickReport.Add(0), 120, 240, "Quick Re&port");
  button(cmdReports.Add(1), 120, 600, "Print Reports");
  button(cmdSummery, 120, 960, "Print Summary");
  Place(Frame2, x, 1455, w, 975);
  Frame2.SetCaption("Edit");
  button(Command5, 120, 240, "&Edit Biographic");
  button(Command2, 120, 600, "Edit History");
  Place(Frame4, x, 2490, w, 1335);
  Frame4.SetCaption("Enter");
  button(Command1, 120, 240, "Direct Assignment");
  button(Command3, 120, 600, "&Served Consequence");
  button(Command4, 120, 960, "Record Parent &Contacts");
  button(cmdDemeritHistory, 240, 3945, "Demerit History");
  button(Command7, 240, 4365, "14 day rollover");
  Command7.SetVisible(false);
  button(Command6, 240, 4785, "Another &Record");
  // Enter thus asks for another record, and Esc, through cmdDone, closes the screen.
  Command6.SetDefault(true);
  button(cmdViewArchive, 240, 4785, "Last Yr's Record");
  cmdViewArchive.SetVisible(false);
  button(cmdDone, 240, 5205, "Close");
  cmdDone.SetCancel(true);
  Place(chkShowAll, 240, 5700, bw, 255);
  chkShowAll.SetCaption("Show All");
  chkShowAll.SetVisible(false);
  Place(helpCheck, 240, 6060, bw, 255);
  helpCheck.SetCaption("Help");
  Place(Frame5, x, 1455, w, 3300);
  Frame5.SetVisible(false);
}

void frmVideo::DesignData() {
  Place(PhotoFrame, 2400, 60, 1575, 2100);
  Place(Photo, 40, 170, 1495, 1890);
  Photo.SetStretch(true);
  Place(Label2, 80, 900, 1415, 450);
  Label2.SetCaption("no photo available");
  Label2.SetAlignment(ui::kAlignCenter);
  Label2.SetWordWrap(true);
  Place(photoFileName, 2400, 2220, 1575, 255);
  photoFileName.SetCaption("No photo available");
  photoFileName.SetVisible(false);
  Place(Label1, 2760, 2280, 1200, 255);
  Label1.SetCaption("click to +");
  Label1.SetVisible(false);
  Place(NotesButton, 2400, 2235, 240, 240);
  NotesButton.SetStretch(true);

  Place(Frame1, 4080, 60, 7335, 2460);
  Frame1.SetCaption(" ");
  Place(kidName, 120, 270, 4275, 390);
  kidName.SetFontSize(13.5);
  kidName.SetFontBold(true);
  const int rowTop[] = {780, 1080, 1380, 1680};
  FieldCaption(lblId, 120, rowTop[0], 735, "ID:");
  Place(StuNumber, 855, rowTop[0], 1500, 255);
  FieldCaption(lblPhone, 2400, rowTop[0], 735, "Phone:");
  Place(Phone, 3135, rowTop[0], 1320, 255);
  Phone.SetCaption("no  phone");
  FieldCaption(lblGrade, 120, rowTop[1], 735, "Grade:");
  Place(grade, 855, rowTop[1], 1500, 255);
  grade.SetCaption("grade level");
  FieldCaption(lblRoll, 2400, rowTop[1], 735, "Roll:");
  Place(roll, 3135, rowTop[1], 1500, 255);
  roll.SetCaption("none");
  FieldCaption(lblFlags, 120, rowTop[2], 735, "Flags:");
  Place(flags, 855, rowTop[2], 1500, 255);
  flags.SetCaption("??????");
  FieldCaption(lblAdvisor, 2400, rowTop[2], 735, "Advisor:");
  Place(Advisor, 3135, rowTop[2], 1500, 255);
  Advisor.SetCaption("none");
  FieldCaption(lblEthnic, 120, rowTop[3], 735, "Ethnic:");
  Place(ethnic, 855, rowTop[3], 1500, 255);
  Place(recordNum, 2400, rowTop[3], 2055, 255);
  recordNum.SetCaption("Number:");
  Place(DataCollectedDate, 120, 2010, 4275, 255);
  DataCollectedDate.SetCaption("Since");

  const int right = 4515, rw = 2700;
  Place(status, right, 270, rw, 315);
  status.SetCaption("free");
  status.SetAlignment(ui::kAlignCenter);
  status.SetBorderStyle(1);
  status.SetFontBold(true);
  Place(QuorinLevel, right, 660, rw, 315);
  QuorinLevel.SetCaption("Quorin Level");
  QuorinLevel.SetAlignment(ui::kAlignCenter);
  QuorinLevel.SetBorderStyle(1);
  Place(numDemerits, right, 1050, rw, 255);
  numDemerits.SetCaption("demerits");
  numDemerits.SetAlignment(ui::kAlignCenter);
  // Wide enough for a ten-character date after its words.
  constexpr int kDaysBackLeft = 4320, kDaysBackWidth = right + rw - kDaysBackLeft;
  Place(DaysBack, kDaysBackLeft, 1350, kDaysBackWidth, 315);
  DaysBack.SetVisible(false);
  Place(DayBack, kDaysBackLeft, 1350, kDaysBackWidth, 315);
  DayBack.SetBackStyle(0);
  Place(chkowes, right, 1740, rw, 255);
  chkowes.SetCaption("Assigned this Consequence");
  chkowes.SetVisible(false);
  Place(chkowesNonProg, right, 2010, rw, 255);
  chkowesNonProg.SetCaption("Assigned Non-Prog.");
  chkowesNonProg.SetVisible(false);
}

void frmVideo::WireCommands() {
  OnLoad = [this] { CentreOnScreen(); };
  // Each handler starts from the screen's student as the file holds it now,
  // lent to the record buffer for the original routines it calls.
  OnActivate = [this] { Activate(); };
  // Unloading presses the Close button, so leaving by the window frame or from code runs the same
  // closing steps. Close itself unloads, which brings control back here; its first check has to
  // stop that second pass.
  OnUnload = [this](int&) { cmdDone.Press(); };
  cmdDone.OnClick = [this] { Close(); };
  Command6.OnClick = [this] { AnotherRecord(); };
  chkShowAll.OnClick = [this] {
    BufferScreenStudent(s_);
    ShowHistory();
  };
  cmdViewArchive.OnClick = [this] {
    BufferScreenStudent(s_);
    OpenWindow(s_, s_.recordScreen.seams.viewArchive);
  };
  cmdQuickReport(0).OnClick = [this] { QuickReport(s_); };
  NotesButton.OnClick = [this] {
    BufferScreenStudent(s_);
    OpenGeneralNote(s_, *this);
  };
  Command7.OnClick = [this] {
    BufferScreenStudent(s_);
    ShowRolloverCalendarWithin14Days(s_);
  };
  cmdDemeritHistory.OnClick = [this] { ShowDemeritHistoryWithin14Days(s_); };
  // The other subsystems' windows, each through its port, given the student.
  const std::pair<ui::CommandButton*, const StudentWindow*> others[] = {
      {&cmdReports(1), &s_.ports.printing.reportOptions},
      {&Command2, &s_.ports.recordScreen.editHistory},
      {&Command1, &s_.ports.entry.directAssign},
      {&Command3, &s_.ports.entry.servedConsequence},
      {&Command4, &s_.ports.entry.parentContacts},
      {&cmdSummery, &s_.ports.analysis.studentSummary}};
  for (const auto& other : others) {
    other.first->OnClick = [this, window = other.second] { OpenWindow(s_, *window, ScreenStudentNow(s_)); };
  }
  Command5.OnClick = [this] {
    BufferScreenStudent(s_);
    OpenWindow(s_, s_.ports.roster.editBiographic, std::string());
  };
}

// Runs whenever the window becomes active again, for instance after another window closes, so each
// step must bear repeating. If the student can no longer be buffered, the screen unloads.
void frmVideo::Activate() {
  CoreState& c = s_.core;
  CentreOnScreen();
  if (!BufferScreenStudent(s_)) {
    Unload();
    return;
  }
  if (!RTrim(c.CurrentRecord.StudentID()).empty() && s_.recordScreen.ArchiveExists) cmdViewArchive.SetVisible(true);
  if (c.site.DaysInWindow > 14) DaysBack.SetVisible(false);
  // Yellow warns that the figures are as of a chosen date and not today's.
  if (!c.AsOfDate.empty()) {
    status.SetBackColor(kYellow);
    QuorinLevel.SetBackColor(kYellow);
    MarkDateShift();
  }
  const KvtSettings& k = c.kvt;
  if (k.Photos) {
    Label1.SetVisible(true);
    // The ratio is height over width: 1.25 with a width of 1495 gives 1868 after truncation, and
    // the frame adds 170 for its border. A ratio of 0 or less keeps the designed size.
    if (k.PhotoRatio > 0) {
      Photo.SetHeight(static_cast<int>(k.PhotoRatio * Photo.Width()));
      PhotoFrame.SetHeight(Photo.Height() + 170);
      PhotoFrame.SetWidth(Photo.Width() + 80);
    }
  }
  // While the lost record search is shown, editing, entering and moving to another record are
  // locked. Closing stays possible and then takes its own branch in Close.
  if (LostRecordSearchShown(s_)) {
    for (ui::CommandButton* b : {&Command1, &Command2, &Command3, &Command4, &Command5, &Command6, &Command7}) {
      b->SetEnabled(false);
    }
    grdVideoExtra.SetBackColor(kYellow);
  }
  if (c.dataYear.IsCurrent()) Command7.SetVisible(true);
  SetGridHeading();
}

void frmVideo::MarkDateShift() {
  static constexpr std::string_view kMark = " - Viewing Date Shifted Data";
  // Activate comes by repeatedly, so the caption is searched first and the mark is added once.
  if (s_.core.AsOfDate.empty() || Caption().find(kMark) != std::string::npos) return;
  SetCaption(Caption() + std::string(kMark));
}

void frmVideo::SetGridHeading() {
  // Widths and headings are matched by position. FillGrid and the notes window address these
  // columns by number, so a changed order must be carried through there. The widths add up to 8600
  // of the grid's 9015.
  static constexpr int kWidths[kGridColumns] = {200, 600, 600, 1200, 500, 400, 4040, 610, 450};
  static constexpr const char* kHeadings[kGridColumns] = {"",      "date",        "staff",    "type", "cons.",
                                                          "code",  "description", "demerits", "notes"};
  grdVideoExtra.SetCols(kGridColumns);
  for (int col = 0; col < kGridColumns; ++col) {
    grdVideoExtra.SetColWidth(col, kWidths[col]);
    grdVideoExtra.SetCell(0, col, kHeadings[col]);
  }
  grdVideoExtra.SetFixedAlignment(5, ui::kGridCenter);
}

// Lists the history again and refreshes what depends on it. False means the window has been
// unloaded, so a caller must not go on using it without checking Loaded.
bool frmVideo::ShowHistory() {
  RecordScreenState& rs = s_.recordScreen;
  rs.ShowAll = chkShowAll.Value() == ui::kChecked;
  const HistoryListing listing = ListHistory(s_, rs.ShowAll, true);
  if (listing.notes != NoteFolderResult::Listed) {
    Unload();
    return false;
  }
  if (s_.core.kvt.ShowTotalDemerits) rs.TotalDemerits = listing.totalDemerits;
  if (listing.restartDate) {
    chkShowAll.SetVisible(true);
    DataCollectedDate.SetCaption("History Restarted: " + *listing.restartDate);
  }
  // Writes to the same label as the restart text above, so when both are present this one stays.
  if (listing.dataSinceText) DataCollectedDate.SetCaption("Data Collected Since:" + *listing.dataSinceText);
  FillGrid(listing);
  chkowes.SetVisible(listing.owesVisible);
  chkowesNonProg.SetVisible(listing.owesNonProgVisible);
  // The lowest bit of the byte is the owed mark: a value of 3 checks the box, a value of 2 does
  // not.
  chkowes.SetValue((s_.core.CurrentRecord.ConsequenceByte() & 1) != 0 ? ui::kChecked : ui::kUnchecked);
  // A photo that is linked but cannot be loaded ends the display of this record: the error is told
  // with its number and the screen closes. A student without a linked photo does not come this
  // way.
  try {
    LoadPhoto();
  } catch (const FileError& e) {
    Tell(s_, e.what(), ui::MsgIcon::None, std::to_string(e.Number()));
    Tell(s_, "Please try another record", ui::MsgIcon::None, "KVT");
    Unload();
    return false;
  } catch (const ui::UiError& e) {
    Tell(s_, e.what(), ui::MsgIcon::None, std::to_string(e.Number()));
    Tell(s_, "Please try another record", ui::MsgIcon::None, "KVT");
    Unload();
    return false;
  }
  return true;
}

void frmVideo::FillGrid(const HistoryListing& listing) {
  ui::Grid& g = grdVideoExtra;
  g.SetHighLight(false);
  // Cutting down to the heading and one blanked row drops the old listing before the grid grows to
  // its new size.
  g.SetRows(2);
  for (int col = 0; col < kGridColumns; ++col) g.SetCell(1, col, "");
  const int n = static_cast<int>(listing.entries.size());
  // One row more than the entries, for the heading: 25 entries make 26 rows, while 5 entries make
  // 20, with 14 left blank.
  g.SetRows(std::max(kMinimumGridRows, n + 1));
  NotesTable.Clear();
  g.SetSelStartRow(1);
  g.SetSelEndRow(1);
  g.SetSelStartCol(0);
  g.SetSelEndCol(7);
  const ui::Picture note = imgGraphic.GetPicture();
  for (int row = 1; row < g.Rows(); ++row) {
    // Rows past the last entry have no entry and are written as blanks. They get no key either, so
    // entry row r matches list index r - 1.
    const ListedEntry* e = row <= n ? &listing.entries[static_cast<std::size_t>(row - 1)] : nullptr;
    if (e) NotesTable.AddItem(e->noteKey);
    const HistoryRow empty;
    const HistoryRow& r = e ? e->row : empty;
    const bool inside = e && e->inside;
    g.SetCell(row, 0, inside ? kInsideMark : "");
    g.SetCell(row, 1, e ? r.ShortDate() : "");
    g.SetCell(row, 2, r.staff);
    g.SetCell(row, 3, r.type);
    g.SetCell(row, 4, r.detail);
    g.SetCell(row, 5, e ? std::string(1, r.code) : "");
    g.SetCell(row, 6, r.description);
    // Points show only for entries inside the window, so the column does not suggest that older
    // ones still count.
    g.SetCell(row, 7, inside ? r.points : "");
    // The picture goes to the current cell, so the row and column have to be moved there first;
    // after the loop they are set back to the start.
    g.SetRow(row);
    g.SetCol(8);
    g.SetCellPicture(e && e->hasNote ? note : ui::Picture{});
    if (inside) {
      g.SetSelEndRow(row);
      g.SetHighLight(true);
    }
  }
  g.SetRow(1);
  g.SetCol(0);
  g.SetSelStartRow(1);
  g.SetSelStartCol(0);
  g.SetSelEndCol(7);
  // The selection is one block from row 1 to the last entry inside the window. If entries 1 and 3
  // are inside and 2 is not, row 2 is covered as well. With none inside it ends at row 1 and the
  // highlight stays off.
  int last = 0;
  for (int i = 0; i < n; ++i) {
    if (listing.entries[static_cast<std::size_t>(i)].inside) last = i + 1;
  }
  g.SetSelEndRow(std::max(last, 1));
}

void frmVideo::LoadPhoto() {
  if (!s_.core.kvt.Photos) return;
  // Looks the photo up by the ID shown on the screen, so that caption must be filled before
  // ShowHistory is called.
  const auto photo = FindLinkedPhoto(s_, StuNumber.Caption());
  if (!photo) return;
  // Loading may throw, which ShowHistory handles. Because it comes first, the file name and the
  // "no photo" label are then still unchanged.
  Photo.SetPicture(ui::LoadPicture(s_.fs.Resolve(photo->path)));
  photoFileName.SetCaption(photo->fileName);
  Label2.SetVisible(false);
}

void frmVideo::Close() {
  CoreState& c = s_.core;
  // Also meets the second call that the Unload at the end sets off, once ScreenShowsNoOne has
  // cleared the screen's student.
  if (!BufferScreenStudent(s_)) return;
  // The button is designed as "Last Yr's Record", so "This" in its caption means it has been
  // switched since. It is pressed once more before anything below uses the record.
  if (cmdViewArchive.Caption().find("This") != std::string::npos) cmdViewArchive.Press();
  RunStep(s_, s_.ports.analysis.closeDemeritHistory);
  // Closing during the lost record search changes the file: the record's name is replaced by the
  // end marker and written back.
  if (LostRecordSearchShown(s_)) {
    c.CurrentRecord.SetName(kEndMarkerName);
    WriteCurrentRecord(s_);
  } else {
    if (s_.fs.FileExists("testBench")) WriteDataLog(s_, "TestBench:VideoClose Clicked - " + c.CurrentRecord.Name());
    // Only a record marked 'R' or 'C' has its name remembered, in swapped order, and the file's
    // order checked.
    const char mark = c.CurrentRecord.ChangeMark();
    if (mark == 'R' || mark == 'C') {
      c.LastSearchedName = SwappedNameOrder(c.CurrentRecord.Name());
      CheckOrder(s_);
    }
    ScreenShowsNoOne(s_);  // the request pass and the networking wait while a student is open
    RunStep(s_, s_.ports.sharing.checkForRequests);
    StartNetworking(s_);
  }
  if (c.WebTimerWasOn) {
    // The timer is found by its name on the main window; if either is absent, nothing is
    // restarted.
    if (ui::Form* main = ExistingWindow(s_, kMainWindowName)) {
      if (auto* timer = main->FindAs<ui::Timer>("WebTimer")) timer->SetEnabled(true);
    }
  }
  // Needed again for the lost record branch, which has not called it, and it must come before
  // Unload, which leads back into this method.
  ScreenShowsNoOne(s_);
  ForgetShownStudent(s_);
  s_.recordScreen.ShowAll = false;
  Unload();
}

void frmVideo::AnotherRecord() {
  // Unloading first completes the closing steps for the old student before the next one is asked
  // for. The rest still uses s_, so the window object must remain alive after it is unloaded.
  Unload();
  CoreState& c = s_.core;
  std::string title = "View Student Record";
  AskForStudent(s_, title);
  // Either register can report that no student was chosen; then no record screen is opened again.
  if (c.registers.AskAnswer == kNoStudent || c.registers.StudentName == kNoStudent) return;
  Video(s_);
}

}  // namespace kvt
