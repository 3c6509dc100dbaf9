/*
 * Lets the user pick two different kinds of data on a small grid of dots and shows how often their
 * values occur together. One form serves as both screens: View enlarges it, swaps the controls and
 * fills the result grid, and Reset goes back. The pick lives in row_ and col_, the counted result
 * in table_, which Export writes out. The rows counted come from the custom data window, which
 * must exist for View to work. notNow_ is set while the code itself moves the grid's current cell,
 * so that such moves are not taken for picks.
 */
#include "analysis/windows/frmGraphDataPicker.h"

#include <algorithm>

#include "analysis/windows/PlacedControl.h"
#include "analysis/windows/frmTandL.h"
#include "core/services/ExportedFiles.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "core/windows/DrawnPicture.h"
#include "platform/fs/FileError.h"
#include "platform/print/DrawingSurface.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kSmallWidth = 4815, kSmallHeight = 4890, kLargeWidth = 11640, kLargeHeight = 8070;
// Index 8 is the last of the grid's nine rows and columns, a spare one where the current cell can
// rest without standing on a pair.
constexpr int kChoiceCell = 330, kSpareCell = 45, kOutOfChoices = 8;
constexpr int kLeastHeading = 600, kCellPadding = 120, kHeadingShare = 10;
constexpr int kDotSide = 16;

// A ring for a pair not picked, a filled red dot for the one picked.
std::uint32_t DotAt(int x, int y, bool picked) {
  // The middle of 16 pixels lies at 7.5, so distances are doubled to stay in whole numbers: x = 7
  // gives -1 and x = 8 gives 1. The limit of 100 is therefore a radius of 5 pixels. Pixel (12, 7)
  // gives 81 + 1 = 82, which is on the ring; the corner (0, 0) gives 450 and stays white.
  const int dx = 2 * x - (kDotSide - 1), dy = 2 * y - (kDotSide - 1);
  const int d2 = dx * dx + dy * dy;
  if (picked) return d2 <= 100 ? 0xD02020 : 0xFFFFFF;
  return d2 <= 100 && d2 >= 50 ? 0x808080 : 0xFFFFFF;
}

ui::Picture DotPicture(ProgramState& s, bool picked) {
  return ui::LoadPicture(DrawnPicturePath(s, picked ? "KvtPairPicked.bmp" : "KvtPairOpen.bmp", kDotSide,
                                          [picked](int x, int y) { return DotAt(x, y, picked); }));
}

// Widths as the grid's font measures them, with room either side.
int MeasuredWidth(const std::string& text) {
  DrawingSurface measure;
  measure.Font.name = "MS Sans Serif";
  measure.Font.size = 8.25;
  return static_cast<int>(measure.TextWidth(text)) + kCellPadding;
}

}  // namespace

frmGraphDataPicker::frmGraphDataPicker(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Lay();
  Wire();
}

void frmGraphDataPicker::Lay() {
  SetCaption("Choose Your X and Y Data Pair");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  Move(0, 0, kSmallWidth, kSmallHeight);
  Placed(Image1, "", 1440, 240, 2415, 700).SetBackColor(0xFFFFE0);
  for (int i = 0; i < kCrossKinds; ++i) {
    Placed(Label1.Add(i), CrossKindLabel(i), 480, 960 + kChoiceCell * i + 60, 960, 225);
    // Column titles in two staggered lines, so each can stand over its own column.
    const int centre = 1440 + kChoiceCell * i + kChoiceCell / 2;
    Placed(TopTitle.Add(i), CrossKindLabel(i), centre - 450, i % 2 == 0 ? 360 : 640, 900, 225)
        .SetAlignment(ui::kAlignCenter);
  }
  Placed(Grid1, "", 1440, 960, 2415, 2415);
  Grid1.SetRows(9);
  Grid1.SetCols(9);
  // With no fixed rows or columns, the grid's row and column numbers are directly the numbers of
  // the two kinds.
  Grid1.SetFixedRows(0);
  Grid1.SetFixedCols(0);
  Grid1.SetScrollBars(0);
  // The two spare rows and columns stay thin, so all nine fit and the grid never scrolls.
  for (int i = 0; i < 9; ++i) {
    // Seven cells of 330 and two of 45 make 2400, just inside the grid's 2415.
    Grid1.SetColWidth(i, i < kCrossKinds ? kChoiceCell : kSpareCell);
    Grid1.SetRowHeight(i, i < kCrossKinds ? kChoiceCell : kSpareCell);
  }
  // These two images are never shown; they hold the picked and the open dot, from which DrawMarks
  // fills the cells.
  Image2.SetVisible(false);
  Image3.SetVisible(false);
  HisRow.SetVisible(false);
  HIsCol.SetVisible(false);
  Placed(cmdReady, "View", 2520, 3840, 855, 375);
  Placed(cmdCancel, "Cancel", 3480, 3840, 855, 375);
  Placed(Grid2, "", 360, 360, 10815, 6375).SetVisible(false);
  Grid2.SetCols(10);
  Placed(Label2, "Data text here my be truncated. Full text will be exported.", 360, 6840, 7000, 255).SetVisible(false);
  Placed(cmdExport, "Export", 8160, 6840, 900, 375).SetVisible(false);
  Placed(cmdReset, "Reset", 9240, 6840, 900, 375).SetVisible(false);
}

void frmGraphDataPicker::Wire() {
  OnLoad = [this] { Opened(); };
  OnUnload = [this](int&) {
    // However the picker closes, the custom data window comes back.
    if (auto* data = ExistingWindow<frmTandL>(s_); data && data->Loaded()) data->Show();
  };
  Grid1.OnRowColChange = [this] { Picked(); };
  cmdReady.OnClick = [this] { View(); };
  cmdExport.OnClick = [this] { Export(); };
  cmdReset.OnClick = [this] { Reset(); };
  cmdCancel.OnClick = [this] { Unload(); };
}

void frmGraphDataPicker::Opened() {
  Move(Left(), Top(), kSmallWidth, kSmallHeight);
  CentreOnScreen();
  try {
    Image2.SetPicture(DotPicture(s_, true));
    Image3.SetPicture(DotPicture(s_, false));
  } catch (const FileError& e) {
    Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, "Cross-tab");  // the pairs show without dots
  }
  // A new load forgets the earlier pick and result, so View and Export have nothing to act on
  // until a pair is chosen.
  row_ = col_ = -1;
  table_ = CrossTable{};
  ClearTheDots();
}

void frmGraphDataPicker::ClearTheDots() {
  // DrawMarks walks the current cell over every pair, and each move could otherwise count as a
  // pick. It has to come before the cell is parked on the spare corner; from there a click on any
  // pair, even the same one again, is a change of cell.
  notNow_ = true;
  for (int c = 0; c < kCrossKinds; ++c) {
    TopTitle(c).SetVisible(false);
    Label1(c).SetForeColor(kvt::kBlack);
  }
  DrawMarks();
  Grid1.SetRow(kOutOfChoices);
  Grid1.SetCol(kOutOfChoices);
  Grid1.SetTopRow(0);
  Grid1.SetLeftCol(0);
  notNow_ = false;
  cmdReady.SetVisible(false);
}

// Every pair off the diagonal gets its dot; the picked pair the red one.
void frmGraphDataPicker::DrawMarks() {
  for (int r = 0; r < kCrossKinds; ++r) {
    for (int c = 0; c < kCrossKinds; ++c) {
      // A cell picture goes to the current cell, so each cell must be made current first. Callers
      // have to set notNow_ before calling.
      Grid1.SetRow(r);
      Grid1.SetCol(c);
      if (r == c) {
        Grid1.ClearCellPicture();
      } else {
        Grid1.SetCellPicture(r == row_ && c == col_ ? Image2.GetPicture() : Image3.GetPicture());
      }
    }
  }
}

void frmGraphDataPicker::Picked() {
  if (notNow_) return;
  const int r = Grid1.Row(), c = Grid1.Col();
  if (r < 0 || r >= kCrossKinds || c < 0 || c >= kCrossKinds || r == c) return;  // the earlier pick stays
  // Stored before the redraw, because DrawMarks reads them to decide which dot is red.
  row_ = r;
  col_ = c;
  ClearTheDots();
  // ClearTheDots has just hidden this button and all column titles and reset the row colours, so
  // the marks of the new pick can only be set after it.
  cmdReady.SetVisible(true);
  // Set again, since ClearTheDots ended by clearing it and the cell is moved once more below.
  notNow_ = true;
  TopTitle(c).SetVisible(true);
  Label1(r).SetForeColor(0xFF0000);
  Grid1.SetCol(kOutOfChoices);
  Grid1.SetLeftCol(0);
  notNow_ = false;
  HisRow.SetCaption(std::to_string(r));
  HIsCol.SetCaption(std::to_string(c));
}

void frmGraphDataPicker::View() {
  if (row_ < 0 || col_ < 0) return;
  const auto* data = ExistingWindow<frmTandL>(s_);
  if (!data) return;
  Move(Left(), Top(), kLargeWidth, kLargeHeight);
  CentreOnScreen();
  // Cancel serves both screens: here it moves next to Reset, and Reset puts it back next to View.
  cmdCancel.Move(cmdReset.Left() + 960, cmdReset.Top(), cmdCancel.Width(), cmdCancel.Height());
  Grid2.SetVisible(true);
  Label2.SetVisible(true);
  cmdExport.SetVisible(true);
  cmdReset.SetVisible(true);
  Grid1.SetVisible(false);
  Image1.SetVisible(false);
  cmdReady.SetVisible(false);
  for (int c = 0; c < kCrossKinds; ++c) {
    TopTitle(c).SetVisible(false);
    Label1(c).SetVisible(false);
  }
  SetCaption(std::string(CrossKindLabel(row_)) + "/" + CrossKindLabel(col_));

  table_ = MakeCrossTable(data->Current().rows, row_, col_);
  // The widest heading is a tenth of the grid on every view, so View after Reset looks the same.
  const int widest = Grid2.Width() / kHeadingShare;
  // Fixed rows and columns must stay fewer than the rows and columns there are. Dropping them to 0
  // first lets the grid shrink when this table is smaller than the last one.
  Grid2.SetFixedRows(0);
  Grid2.SetFixedCols(0);
  Grid2.SetRows(static_cast<int>(table_.rowValues.size()) + 1);
  Grid2.SetCols(static_cast<int>(table_.columnValues.size()) + 2);
  Grid2.SetFixedRows(1);
  // The first two columns hold the row number and the row's value. Three data columns give five in
  // all, so both are fixed; with no data columns there are two, and just the first is fixed.
  Grid2.SetFixedCols(std::min(2, Grid2.Cols() - 1));
  Grid2.SetCell(0, 0, "");
  Grid2.SetCell(0, 1, "");
  // The value column grows to its longest text without an upper limit, unlike the data columns
  // below.
  int rowWidth = kLeastHeading;
  for (std::size_t r = 0; r < table_.rowValues.size(); ++r) {
    const int row = static_cast<int>(r) + 1;
    Grid2.SetCell(row, 0, std::to_string(row));
    Grid2.SetCell(row, 1, table_.rowValues[r]);
    rowWidth = std::max(rowWidth, MeasuredWidth(table_.rowValues[r]));
    for (std::size_t c = 0; c < table_.columnValues.size(); ++c)
      Grid2.SetCell(row, static_cast<int>(c) + 2, std::to_string(table_.counts[r][c]));
  }
  Grid2.SetColWidth(0, MeasuredWidth(std::to_string(table_.rowValues.size())));
  Grid2.SetColWidth(1, rowWidth);
  for (std::size_t c = 0; c < table_.columnHeadings.size(); ++c) {
    const int col = static_cast<int>(c) + 2;
    Grid2.SetCell(0, col, table_.columnHeadings[c]);
    // With the grid 10815 wide, widest is 1081, so a column is between 600 and 1081 wide. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow, should the grid be made narrower than 6000.
    Grid2.SetColWidth(col, std::clamp(MeasuredWidth(table_.columnHeadings[c]), kLeastHeading, std::max(kLeastHeading, widest)));
  }
  Grid2.SetRow(0);
  Grid2.SetCol(0);
}

void frmGraphDataPicker::Export() {
  if (table_.rowValues.empty()) return;
  const std::string path = AskCsvSavePath(s_);
  if (path.empty()) return;  // no file chosen: nothing written, nothing said
  ExportCrossTable(s_, path, table_);
}

// Changes only what is visible: row_, col_ and table_ are kept.
void frmGraphDataPicker::Reset() {
  Grid2.SetVisible(false);
  Label2.SetVisible(false);
  cmdExport.SetVisible(false);
  cmdReset.SetVisible(false);
  Move(Left(), Top(), kSmallWidth, kSmallHeight);
  CentreOnScreen();
  cmdCancel.Move(cmdReady.Left() + 960, cmdReady.Top(), cmdCancel.Width(), cmdCancel.Height());
  Image1.SetVisible(true);
  Grid1.SetVisible(true);
  cmdReady.SetVisible(true);
  for (int c = 0; c < kCrossKinds; ++c) {
    Label1(c).SetVisible(true);
    TopTitle(c).SetVisible(c == col_);  // the last pick stays marked, so View works again at once
  }
  SetCaption("Choose Your X and Y Data Pair");
}

}  // namespace kvt
