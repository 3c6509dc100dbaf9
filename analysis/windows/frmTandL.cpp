/*
 * Runs the grid side of the custom data window: the load collects rows from the session's folder,
 * and clicks then sort or narrow them. current_ holds the rows and titles on show; handlers change
 * it, ShowGrid redraws from it, and Step pushes it on the snapshot stack that Un-Do and Refresh
 * Data read. A clicked date or time may leave a pending pick in span_, which waits for one of
 * three options or is dropped by the next action. Closing removes the stored files and the
 * companion windows.
 */
#include "analysis/windows/frmTandL.h"

#include <algorithm>

#include "analysis/custom/CollectData.h"
#include "analysis/custom/CustomOutput.h"
#include "analysis/custom/GridHeadings.h"
#include "analysis/custom/TnLFolders.h"
#include "analysis/windows/PlacedControl.h"
#include "analysis/windows/TitleDataOnTop.h"
#include "analysis/windows/frmCustomPrompt.h"
#include "analysis/windows/frmDataAnalysis.h"
#include "core/services/ExportedFiles.h"
#include "core/lookup/FindStudentAgain.h"
#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "data/StudentRecord.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr Color kGridBlue = 0x0000FF, kGridRed = 0xFF0000, kGridGrey = 0xE0E0E0;
constexpr int kHeadings = 9;
// Heading 0 heads column 1; the grid's cells begin a border inside it.
constexpr int kFirstHeadedColumn = 1, kGridBorder = 30;
constexpr int kArrowWidth = 150, kArrowRoom = 180, kHeadingTop = 240, kHeadingHeight = 225;
constexpr const char* kHeadingCaption[kHeadings] = {"Students", "Day",  " Dates", " Staff", " Infractions",
                                                    "Time",     "Locations", "Grades", "Ethn."};
constexpr int kButtonsTop = 6600, kButtonHeight = 375;
constexpr const char* kSpanCaptions[3] = {"Exclude all but this time.", "Exclude all before this time.",
                                          "Exclude all after this time."};

// The column a heading sorts: the next one, the time's sort key for "Time".
int ColumnOfHeading(int index) { return index == 5 ? kCustomTimeKey : index + 1; }

// For a date the last word is swapped, so "Exclude all after this time." becomes "Exclude all
// after this date." Each caption must contain "time.", because replace throws when find returns no
// position.
std::string SpanCaption(int index, bool date) {
  std::string caption = kSpanCaptions[index];
  if (date) caption.replace(caption.find("time."), 5, "date.");
  return caption;
}

}  // namespace

frmTandL::frmTandL(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Lay();
  Wire();
}

void frmTandL::Lay() {
  SetCaption("Infractions");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  Move(0, 0, 13935, 7950);
  DataGrid.Move(360, 480, 13095, 5895);
  DataGrid.SetFixedRows(0);
  DataGrid.SetFixedCols(0);
  DataGrid.SetCols(kCustomCols);
  DataGrid.SetRows(1);
  DataGrid.SetFontName("Lucida Console");
  DataGrid.SetForeColor(kGridBlue);
  DataGrid.SetBackColor(kGridGrey);
  for (int c = 0; c < kCustomCols; ++c) DataGrid.SetColWidth(c, kCustomColWidths[static_cast<std::size_t>(c)]);
  for (int i = 0; i < kHeadings; ++i) {
    heading.Add(i).SetCaption(kHeadingCaption[i]);
    imgSortUp.Add(i).SetCaption("^");
    imgSortDown.Add(i).SetCaption("v");
    imgSortUp(i).SetVisible(false);
    imgSortDown(i).SetVisible(false);
  }
  PlaceHeadings();
  Placed(Label1,
         "Click any Heading to Sort the Column - Click any Item to Limit or Exclude That Item - Right Click a Column to "
         "Graph It",
         360, 6420, 13095, 195);
  Placed(Label2, kGraphTitleStart, 360, 6420, 13095, 195).SetVisible(false);
  Placed(ListCount, "", 12240, 6600, 1215, 255);
  ListCount.SetAlignment(ui::kAlignRight);
  Placed(ClickMode, "Click Mode:", 360, 6660, 1695, 735);
  Placed(optClickLimit, "Limit ", 120, 240, 1455, 225);
  Placed(optClickExclude, "Exclude", 120, 480, 1455, 225);
  Placed(TimeDate, "Date Span", 3000, 1200, 3495, 1815).SetVisible(false);
  for (int i = 0; i < 3; ++i) Placed(optSpan.Add(i), kSpanCaptions[i], 120, 600 + i * 300, 3255, 255);
  Placed(ItemClicked, "Date/Time", 120, 300, 975, 255);
  Placed(UserPick, "", 1140, 300, 2175, 255);
  Placed(cmdCancelSpan, "Cancel Span", 1920, 1500, 1455, 255);
  Placed(cmdView, "View Record", 2160, kButtonsTop, 1335, kButtonHeight).SetVisible(false);
  Placed(cmdBack, "Un-Do", 3720, kButtonsTop, 1335, kButtonHeight).SetVisible(false);
  Placed(cmdExport, "Export Grid", 6600, kButtonsTop, 1215, kButtonHeight);
  Placed(cmdCollectData, "Refresh Data", 7920, kButtonsTop, 1335, kButtonHeight);
  Placed(cmdCancel, "Cancel", 9360, kButtonsTop, 975, kButtonHeight);
  cmdCancel.SetCancel(true);
  Placed(cmdPrintData, "Print", 10440, kButtonsTop, 975, kButtonHeight);
  Placed(DragQueen, "Your Report is Printing", 860, 680, 2895, 375).SetVisible(false);
  DragQueenTimer.SetInterval(0);
  Placed(cmdXY, "Export X and Y Data", 5160, kButtonsTop, 1380, kButtonHeight).SetVisible(false);
  LayGraph();
}

// Measures the captions as they stand now, so it has to run again whenever one changes.
void frmTandL::PlaceHeadings() {
  int captions[kHeadings];
  for (int i = 0; i < kHeadings; ++i) captions[i] = static_cast<int>(heading(i).TextWidth(heading(i).Caption())) + 30;
  // The headings are laid out between 360 + 30 = 390, where the first cell begins, and the grid's
  // right edge at 360 + 13095 = 13455.
  const std::vector<HeadingPlace> places =
      HeadingPlaces(DataGrid.Left() + kGridBorder, kCustomColWidths, kFirstHeadedColumn, captions, kArrowRoom,
                    DataGrid.Left() + DataGrid.Width());
  for (int i = 0; i < kHeadings; ++i) {
    const HeadingPlace& at = places[static_cast<std::size_t>(i)];
    heading(i).Move(at.left, kHeadingTop, at.width, kHeadingHeight);
    // Each arrow stands just before its own caption.
    imgSortUp(i).Move(at.left - kArrowWidth - 15, kHeadingTop, kArrowWidth, kHeadingHeight);
    imgSortDown(i).Move(at.left - kArrowWidth - 15, kHeadingTop, kArrowWidth, kHeadingHeight);
  }
}

void frmTandL::Wire() {
  OnLoad = [this] { Opened(); };
  OnUnload = [this](int&) { Closing(); };
  heading.Handle(&ui::Label::OnClick, [this](int i) { HeadingClicked(i); });
  DataGrid.OnClick = [this] { CellClicked(); };
  DataGrid.OnMouseDown = [this](int button, int, int x, int y) {
    // Positions the span frame at the press, ahead of the click that may show it. Past 4500 it
    // opens to the left of the pointer: a press at 5000 puts its left edge at 5000 - 3495 = 1505,
    // one at 4000 leaves it at 4000.
    TimeDate.SetLeft(x > 4500 ? x - TimeDate.Width() : x);
    TimeDate.SetTop(std::min(y, 3800));
    if (button == 2) {
      RightPress(x, y);
    } else {
      // Any button but the right one clears the flag, or CellClicked would go on ignoring clicks
      // after a graph.
      graphInstead_ = false;
    }
  };
  optClickLimit.OnClick = [this] { DataGrid.SetForeColor(kGridBlue); };
  // A span is picked with Limit set, so changing to Exclude drops the one that is waiting.
  optClickExclude.OnClick = [this] {
    DataGrid.SetForeColor(kGridRed);
    TimeDate.SetVisible(false);
    span_.reset();
  };
  optSpan.Handle(&ui::OptionButton::OnClick, [this](int i) { SpanChosen(i); });
  cmdCancelSpan.OnClick = [this] {
    TimeDate.SetVisible(false);
    span_.reset();
  };
  cmdBack.OnClick = [this] { UnDo(); };
  cmdCollectData.OnClick = [this] { RefreshData(); };
  cmdCancel.OnClick = [this] {
    if (auto* analysis = WindowToOpen<frmDataAnalysis>(s_)) analysis->Show();
    Unload();
  };
  cmdView.OnClick = [this] { ViewRecord(); };
  cmdExport.OnClick = [this] { Export(); };
  cmdPrintData.OnClick = [this] { PrintData(); };
  DragQueenTimer.OnTimer = [this] {
    DragQueen.SetVisible(false);
    // An interval of 0 stops the timer, so the notice is hidden once.
    DragQueenTimer.SetInterval(0);
  };
  WireGraph();
}

void frmTandL::Open(CustomSession session) {
  session_ = std::move(session);
  // Stays false unless Opened gets rows, which lets the caller ask Collected how the load went.
  collected_ = false;
  Load();
}

void frmTandL::Opened() {
  CentreOnScreen();
  if (auto* prompt = ExistingWindow<frmCustomPrompt>(s_); prompt && prompt->Loaded())
    prompt->Move(Left(), Top(), prompt->Width(), prompt->Height());
  optClickLimit.SetValue(true);
  titleEdited_ = false;
  editedTitle_.clear();
  span_.reset();
  BlindMorvaNoMore();
  // The controls start from their design again; the graph's own state with them.
  graph_.clear();
  graphInstead_ = graphSorted_ = blinded_ = false;
  colour_ = kBarsBlue;
  Collection c = CollectCustomData(s_, session_.folder, session_.kind);
  // Every outcome but Rows returns before collected_ is set and before Show, with no snapshot
  // stack made.
  switch (c.outcome) {
    case CollectOutcome::NoFolder:
      Tell(s_, "There is no Time and Location Data");
      return;
    case CollectOutcome::NoData:
      if (auto* analysis = WindowToOpen<frmDataAnalysis>(s_)) analysis->Show();
      Tell(s_, "No infractions have been found.\r\n\r\nNote: This feature requires Student ID numbers.\r\n"
               "If your data does not included them psuedo ID numbers can be added in Dr. KVT.");
      // A marker that can't be written is reported here and does not break off the load.
      try {
        MakeMarker(s_.fs, kPseudoIdMarker);
      } catch (const FileError& e) {
        Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, "Custom Data");
      }
      return;
    case CollectOutcome::NeverWasData:
      Tell(s_, "No compatible data was found.");
      return;
    case CollectOutcome::Rows: break;
  }
  collected_ = true;
  const char* caption = KindCaption(session_.kind);
  SetCaption(caption);
  heading(4).SetCaption(std::string(" ") + caption);
  PlaceHeadings();
  // Braced initialisers are evaluated left to right, so the title lines are built from the rows
  // before the rows are moved out. In another order they would be read from an emptied list.
  current_ = Snapshot{kGraphTitleStart, OpeningTitleLines(s_, c.rows), std::move(c.rows)};
  snapshots_.emplace(session_.folder, StationPart(s_));
  SetArrows(0, true);
  // Comes before ShowGrid, which passes the title lines only to a title window that is already
  // loaded.
  if (auto* titles = WindowToOpen<TitleDataOnTop>(s_)) titles->Show();
  ShowGrid();
  // Saves the opening state as the first snapshot, the one RefreshData goes back to.
  Step();
  Show();
}

void frmTandL::Closing() {
  BlindMorvaNoMore();
  try {
    // A pull session has its folder purged; otherwise only this window's own snapshots are
    // deleted. An error is told to the user and the closing goes on.
    if (session_.pull) {
      PurgePullFolder(s_);
    } else if (snapshots_) {
      snapshots_->DeleteAll(s_);
    }
  } catch (const FileError& e) {
    Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, "Custom Data");
  }
  snapshots_.reset();
  for (const char* name : {TitleDataOnTop::kName, frmCustomPrompt::kName}) {
    if (ui::Form* f = ExistingWindow(s_, name); f && f->Loaded()) f->Unload();
  }
}

void frmTandL::ShowGrid() {
  const CustomRows& rows = current_.rows;
  // The grid keeps at least one row, and row 0 is blanked first, so an empty result does not leave
  // the old first row on show.
  DataGrid.SetRows(std::max<int>(1, static_cast<int>(rows.size())));
  for (int c = 0; c < kCustomCols; ++c) DataGrid.SetCell(0, c, "");
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < kCustomCols; ++c)
      DataGrid.SetCell(static_cast<int>(r), c, rows[r].cells[static_cast<std::size_t>(c)]);
  ListCount.SetCaption(std::to_string(rows.size()));
  Label2.SetCaption(current_.graphTitle);
  if (auto* titles = ExistingWindow<TitleDataOnTop>(s_); titles && titles->Loaded())
    titles->ShowLines(current_.titles, session_.kind);
}

// Both arrows of a heading sit on the same spot, so at most one of the whole set is visible. The
// heading and direction are kept because the next click on a heading depends on them.
void frmTandL::SetArrows(int shownHeading, bool down) {
  arrowHeading_ = shownHeading;
  arrowDown_ = down;
  for (int i = 0; i < kHeadings; ++i) {
    imgSortUp(i).SetVisible(i == shownHeading && !down);
    imgSortDown(i).SetVisible(i == shownHeading && down);
  }
}

// A heading sorts ascending unless its down arrow is showing. After opening, heading 0 has the
// down arrow, so a first click on "Students" sorts descending and shows the up arrow, and a second
// sorts ascending again. Any other heading starts ascending.
void frmTandL::HeadingClicked(int index) {
  // The shown down arrow turns the next sort round.
  const bool descending = arrowHeading_ == index && arrowDown_;
  SortRows(s_, current_.rows, ColumnOfHeading(index), descending);
  SetArrows(index, !descending);
  ShowGrid();
  Step();
  cmdBack.SetVisible(true);
}

ClickAction frmTandL::Mode() const { return optClickExclude.Value() ? ClickAction::Exclude : ClickAction::Limit; }

void frmTandL::CellClicked() {
  if (graphInstead_) return;  // the right press has graphed the column
  cmdView.SetVisible(false);
  const int row = DataGrid.Row(), col = DataGrid.Col();
  if (col == kCustomRowNo) return;
  cmdBack.SetVisible(true);
  // A new click on a cell drops a span still waiting from the last one.
  TimeDate.SetVisible(false);
  span_.reset();
  const ClickResult result = ClickCell(s_, current_, row, col, Mode(), titleEdited_);
  if (result.span) {
    span_ = result.span;
    const bool date = span_->col == kCustomDate;
    TimeDate.SetCaption(date ? "Date Span" : "Time Span");
    UserPick.SetCaption(span_->shown);
    for (int i = 0; i < 3; ++i) {
      // The options are cleared while the frame is still hidden. SpanChosen returns early for a
      // hidden frame or an option not set, so clearing can't be taken for a choice.
      optSpan(i).SetValue(false);
      optSpan(i).SetCaption(SpanCaption(i, date));
    }
    // The Limit handler only recolours the grid, so span_ survives this; the Exclude handler would
    // clear it.
    optClickLimit.SetValue(true);
    TimeDate.SetVisible(true);
    TimeDate.ZOrder(0);
  }
  cmdView.SetVisible(result.viewRecord);
  ShowGrid();
  if (result.step) Step();
}

void frmTandL::SpanChosen(int index) {
  if (!TimeDate.Visible() || !span_ || !optSpan(index).Value()) return;
  TimeDate.SetVisible(false);
  // The option's index is used as the TrimMatch value, so the captions and that enum have to keep
  // the same order.
  ChooseSpan(s_, current_, *span_, static_cast<TrimMatch>(index));
  span_.reset();
  ShowGrid();
}

void frmTandL::Step() {
  if (snapshots_) snapshots_->Push(s_, current_);
}

void frmTandL::Restore(const std::optional<Snapshot>& snap) {
  if (!snap) return;
  current_ = *snap;
  // The arrows return to their opening state, whichever heading was sorted last.
  SetArrows(0, true);
  ShowGrid();
}

void frmTandL::UnDo() {
  cmdView.SetVisible(false);
  if (!snapshots_) return;
  Restore(snapshots_->Pop(s_));
  // With a single snapshot left there is no earlier step, so the button goes.
  cmdBack.SetVisible(snapshots_->Size() > 1);
}

// Nothing is collected from the folder again: the rows come back from the first snapshot, and any
// waiting span is dropped.
void frmTandL::RefreshData() {
  BlindMorvaNoMore();
  LeaveGraph();
  TimeDate.SetVisible(false);
  span_.reset();
  if (snapshots_) Restore(snapshots_->First(s_));
  cmdExport.SetVisible(true);
  Label1.SetVisible(true);
  Label2.SetVisible(false);
  cmdView.SetVisible(false);
  cmdPrintData.SetVisible(true);
  ClickMode.SetVisible(true);
  optClickLimit.SetValue(true);
}

void frmTandL::ViewRecord() {
  if (current_.rows.empty()) return;
  // Takes the first row, not the clicked one; the button is shown only after a click whose result
  // has viewRecord set.
  const CustomRow& row = current_.rows.front();
  // The number the row was collected with, while it still holds the
  // student; else the student found again by ID.
  std::uint32_t n = static_cast<std::uint32_t>(Val(row.cells[kCustomRecordNo]));
  std::string read;
  // The range is tested first, so View is asked only for records 1 to StudentCount. A row
  // collected as record 12 when the file now holds 10 goes straight to the search by ID, as does
  // one whose record now has another ID.
  if (n < 1 || n > s_.core.StudentCount || RTrim(StudentRecord(s_.core.studentFile.View(n, read)).StudentID()) != row.studentId) {
    StudentRecord probe;
    probe.SetStudentID(row.studentId);
    // An empty ID is not searched for, as it could not tell one student from another; n becomes 0
    // and the message below follows.
    n = row.studentId.empty() ? 0 : FindStudentAgain(s_, probe);
  }
  if (n == 0) {
    Tell(s_, "This student's record could not be found.");
    return;
  }
  OpenWindow(s_, s_.ports.recordScreen.video, ReadStudent(s_, n));
}

void frmTandL::Export() {
  cmdView.SetVisible(false);
  const std::string path = AskCsvSavePath(s_);
  // Without a path nothing is written.
  if (path.empty()) return;
  // Writes the rows as they are now sorted and narrowed, not the whole collection.
  ExportCustomRows(s_, path, current_.rows);
}

void frmTandL::PrintData() {
  if (!PrintCustomReport(s_, current_.rows)) return;
  ShowNotice("Your Report is Printing", DataGrid.Left() + 500, DataGrid.Top() + 200);
}

}  // namespace kvt
