/*
 * Keeps a table of text and picture cells with a current cell, a selected block, fixed leading
 * rows and columns, and a scroll position. Cells, sizes and alignments live in parallel vectors
 * that must keep the same row and column counts, while the indexes sit in s_ and are pulled back
 * into range when the table shrinks. Program setters and user input both reach MoveCurrent, which
 * collapses the selection and raises the change event. Geometry is worked out on demand from the
 * sizes and the scroll position.
 */
#include "platform/ui/Grid.h"

#include <algorithm>

#include "platform/ui/Form.h"
#include "platform/ui/PropertyNames.h"
#include "platform/ui/UiError.h"

namespace kvt::ui {
namespace {

constexpr int kDefaultColWidth = 960;
constexpr int kDefaultRowHeight = 240;

// Always returns at least one part: empty text gives one empty part, and two separators in a row
// give an empty part between them.
std::vector<std::string> SplitOn(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

// Does no range check, so a negative index would become a huge one; callers check the index or
// rely on s_ being in range.
std::size_t U(int i) { return static_cast<std::size_t>(i); }

}  // namespace

Grid::Grid() {
  SetBackColor(kSysWindowBackground);
  SetForeColor(kSysWindowText);
  Resize(2, 2);
}

// Cells, widths and heights that remain keep their values; only added ones get defaults. Both
// counts must be at least 1, or the clamping below has no valid range. Shrinking from 10 rows to 4
// moves a current row of 7 to 3, without raising OnRowColChange.
void Grid::Resize(int rows, int cols) {
  cells_.resize(U(rows));
  for (auto& row : cells_) row.resize(U(cols));
  cols_ = cols;
  colWidth_.resize(U(cols), kDefaultColWidth);
  colAlign_.resize(U(cols), kGridLeft);
  fixedAlign_.resize(U(cols), kGridLeft);
  rowHeight_.resize(U(rows), kDefaultRowHeight);
  s_.row = std::min(s_.row, rows - 1);
  s_.col = std::min(s_.col, cols - 1);
  ClampSelection();
  Notify(Prop::Items);
}

void Grid::ClampSelection() {
  const int lastRow = Rows() - 1, lastCol = cols_ - 1;
  s_.selStartRow = std::clamp(s_.selStartRow, 0, lastRow);
  s_.selEndRow = std::clamp(s_.selEndRow, 0, lastRow);
  s_.selStartCol = std::clamp(s_.selStartCol, 0, lastCol);
  s_.selEndCol = std::clamp(s_.selEndCol, 0, lastCol);
  // The first scrolling row shown may not lie among the fixed ones. The inner min keeps the lower
  // bound from passing the upper, which std::clamp requires.
  s_.topRow = std::clamp(s_.topRow, std::min(s_.fixedRows, lastRow), lastRow);
  s_.leftCol = std::clamp(s_.leftCol, std::min(s_.fixedCols, lastCol), lastCol);
}

void Grid::CheckRow(int r) const {
  if (r < 0 || r >= Rows()) throw UiError(kGridInvalidRow, Path() + " row " + std::to_string(r));
}

void Grid::CheckCol(int c) const {
  if (c < 0 || c >= cols_) throw UiError(kGridInvalidCol, Path() + " column " + std::to_string(c));
}

void Grid::SetRows(int n) {
  // Equality is refused as well, so at least one row that is not fixed remains.
  if (n <= s_.fixedRows) throw UiError(kGridInvalidRow, Path() + " Rows " + std::to_string(n));
  Resize(n, cols_);
}

void Grid::SetCols(int n) {
  if (n <= s_.fixedCols) throw UiError(kGridInvalidCol, Path() + " Cols " + std::to_string(n));
  Resize(Rows(), n);
}

void Grid::SetFixedRows(int n) {
  if (n < 0 || n >= Rows()) throw UiError(kGridInvalidRow, Path() + " FixedRows " + std::to_string(n));
  s_.fixedRows = n;
  // A current row that has become fixed moves to the first row after them: with row 0 and n 2 it
  // becomes 2. The selection is only clamped, not moved along, and no change event is raised.
  s_.row = std::max(s_.row, n);
  ClampSelection();
  Notify(Prop::Items);
}

void Grid::SetFixedCols(int n) {
  if (n < 0 || n >= cols_) throw UiError(kGridInvalidCol, Path() + " FixedCols " + std::to_string(n));
  s_.fixedCols = n;
  s_.col = std::max(s_.col, n);
  ClampSelection();
  Notify(Prop::Items);
}

void Grid::MoveCurrent(int r, int c, bool raise) {
  // Moving to the cell that is already current does nothing, so a wider selection survives it.
  if (r == s_.row && c == s_.col) return;
  s_.row = r;
  s_.col = c;
  s_.selStartRow = s_.selEndRow = r;
  s_.selStartCol = s_.selEndCol = c;
  // The new cell and its one-cell selection are in place before anyone is told, so a handler that
  // reads Row or Text sees the new cell.
  Notify(Prop::ListIndex);
  if (raise && OnRowColChange) OnRowColChange();
}

void Grid::SetRow(int r) {
  CheckRow(r);
  MoveCurrent(r, s_.col, true);
}

void Grid::SetCol(int c) {
  CheckCol(c);
  MoveCurrent(s_.row, c, true);
}

const std::string& Grid::Text() const { return Cell(s_.row, s_.col); }

void Grid::SetText(std::string text) { SetCell(s_.row, s_.col, std::move(text)); }

const std::string& Grid::Cell(int row, int col) const {
  CheckRow(row);
  CheckCol(col);
  return cells_[U(row)][U(col)].text;
}

void Grid::SetCell(int row, int col, std::string text) {
  CheckRow(row);
  CheckCol(col);
  auto& cell = cells_[U(row)][U(col)].text;
  // Storing the same text again sends no notification.
  if (cell == text) return;
  cell = std::move(text);
  Notify(Prop::Text);
}

const Picture& Grid::CellPicture() const { return PictureAt(s_.row, s_.col); }

void Grid::SetCellPicture(Picture p) {
  // Needs no check because the current row and column are kept within the table whenever it is
  // resized or a row is removed.
  cells_[U(s_.row)][U(s_.col)].picture = std::move(p);
  Notify(Prop::Picture);
}

const Picture& Grid::PictureAt(int row, int col) const {
  CheckRow(row);
  CheckCol(col);
  return cells_[U(row)][U(col)].picture;
}

// Joins the selected block with tabs between columns and a carriage return between rows, with none
// at the end: a 2 by 2 block gives a, tab, b, return, c, tab, d. The start may lie after the end,
// so both corners are put in order first.
std::string Grid::Clip() const {
  std::string clip;
  const int r0 = std::min(s_.selStartRow, s_.selEndRow), r1 = std::max(s_.selStartRow, s_.selEndRow);
  const int c0 = std::min(s_.selStartCol, s_.selEndCol), c1 = std::max(s_.selStartCol, s_.selEndCol);
  for (int r = r0; r <= r1; ++r) {
    if (r > r0) clip += '\r';
    for (int c = c0; c <= c1; ++c) {
      if (c > c0) clip += '\t';
      clip += cells_[U(r)][U(c)].text;
    }
  }
  return clip;
}

// The reverse of Clip, filling from the block's top left corner. Surplus rows and fields are
// dropped, and cells with no matching field keep their text. Empty text still counts as one empty
// field, so it clears the first cell. One notification covers the whole block.
void Grid::SetClip(const std::string& text) {
  const int r0 = std::min(s_.selStartRow, s_.selEndRow), r1 = std::max(s_.selStartRow, s_.selEndRow);
  const int c0 = std::min(s_.selStartCol, s_.selEndCol), c1 = std::max(s_.selStartCol, s_.selEndCol);
  const auto rows = SplitOn(text, '\r');
  for (int r = r0; r <= r1 && U(r - r0) < rows.size(); ++r) {
    const auto fields = SplitOn(rows[U(r - r0)], '\t');
    for (int c = c0; c <= c1 && U(c - c0) < fields.size(); ++c)
      cells_[U(r)][U(c)].text = fields[U(c - c0)];
  }
  Notify(Prop::Text);
}

void Grid::AddItem(const std::string& tabJoined, int index) {
  // A negative index means append, as does an index equal to the row count.
  if (index < 0) index = Rows();
  if (index > Rows()) throw UiError(kGridInvalidRow, Path() + " AddItem " + std::to_string(index));
  std::vector<CellData> row(U(cols_));
  const auto fields = SplitOn(tabJoined, '\t');
  // Fields beyond the last column are dropped, and columns without a field stay empty.
  for (std::size_t c = 0; c < fields.size() && c < row.size(); ++c) row[c].text = fields[c];
  cells_.insert(cells_.begin() + index, std::move(row));
  // The heights must gain an entry at the same place, or later rows would take their neighbours'
  // heights.
  rowHeight_.insert(rowHeight_.begin() + index, kDefaultRowHeight);
  Notify(Prop::Items);
}

void Grid::RemoveItem(int index) {
  CheckRow(index);
  // Tested before the fixed-row check so that removing the last scrolling row gets its own error.
  // With 3 rows and 1 fixed, one removal succeeds and the next is refused.
  if (Rows() - s_.fixedRows <= 1 && index >= s_.fixedRows)
    throw UiError(kGridCannotRemoveLastRow, Path());
  if (index < s_.fixedRows) throw UiError(kGridInvalidRow, Path() + " RemoveItem of a fixed row");
  cells_.erase(cells_.begin() + index);
  rowHeight_.erase(rowHeight_.begin() + index);
  // At least one scrolling row is left here, so the result is never negative.
  s_.row = std::min(s_.row, Rows() - 1);
  ClampSelection();
  Notify(Prop::Items);
}

int Grid::ColWidth(int col) const {
  CheckCol(col);
  return colWidth_[U(col)];
}

void Grid::SetColWidth(int col, int twips) {
  CheckCol(col);
  // Zero is allowed: such a column takes no space, and CellAt can never land on it.
  if (twips < 0) throw UiError(ErrInvalidValue, Path() + " ColWidth");
  colWidth_[U(col)] = twips;
  Notify(Prop::Appearance);
}

int Grid::RowHeight(int row) const {
  CheckRow(row);
  return rowHeight_[U(row)];
}

void Grid::SetRowHeight(int row, int twips) {
  CheckRow(row);
  if (twips < 0) throw UiError(ErrInvalidValue, Path() + " RowHeight");
  rowHeight_[U(row)] = twips;
  Notify(Prop::Appearance);
}

int Grid::ColAlignment(int col) const {
  CheckCol(col);
  return colAlign_[U(col)];
}

void Grid::SetColAlignment(int col, int alignment) {
  CheckCol(col);
  if (alignment < kGridLeft || alignment > kGridCenter) throw UiError(ErrInvalidValue, Path() + " ColAlignment");
  colAlign_[U(col)] = alignment;
  Notify(Prop::Appearance);
}

int Grid::FixedAlignment(int col) const {
  CheckCol(col);
  return fixedAlign_[U(col)];
}

void Grid::SetFixedAlignment(int col, int alignment) {
  CheckCol(col);
  if (alignment < kGridLeft || alignment > kGridCenter) throw UiError(ErrInvalidValue, Path() + " FixedAlignment");
  fixedAlign_[U(col)] = alignment;
  Notify(Prop::Appearance);
}

// Each selection edge is set alone, so the start may pass the end for a while; Clip and SetClip
// sort the two. The current cell does not move.
void Grid::SetSelStartRow(int r) {
  CheckRow(r);
  s_.selStartRow = r;
  Notify(Prop::Selection);
}

void Grid::SetSelEndRow(int r) {
  CheckRow(r);
  s_.selEndRow = r;
  Notify(Prop::Selection);
}

void Grid::SetSelStartCol(int c) {
  CheckCol(c);
  s_.selStartCol = c;
  Notify(Prop::Selection);
}

void Grid::SetSelEndCol(int c) {
  CheckCol(c);
  s_.selEndCol = c;
  Notify(Prop::Selection);
}

void Grid::SetHighLight(bool on) {
  s_.highLight = on;
  Notify(Prop::Appearance);
}

void Grid::SetTopRow(int r) {
  CheckRow(r);
  // A fixed row is a valid argument but is raised to the first scrolling one: with 1 fixed row, 0
  // becomes 1.
  s_.topRow = std::max(r, std::min(s_.fixedRows, Rows() - 1));
  Notify(Prop::Selection);
}

void Grid::SetLeftCol(int c) {
  CheckCol(c);
  s_.leftCol = std::max(c, std::min(s_.fixedCols, cols_ - 1));
  Notify(Prop::Selection);
}

void Grid::SetScrollBars(int s) {
  s_.scrollBars = s;
  Notify(Prop::Appearance);
}

void Grid::SetGridLines(bool on) {
  s_.gridLines = on;
  Notify(Prop::Appearance);
}

// Takes row then column but returns x then y, relative to the grid. With one fixed column, first
// visible column 3 and widths of 960, column 0 is at 0, column 2 gives -1, column 3 is at 960 and
// column 5 at 2880. Cells past the right or bottom edge still get their offsets, so callers
// compare those with the control's size.
std::pair<int, int> Grid::CellOrigin(int row, int col) const {
  CheckRow(row);
  CheckCol(col);
  auto offset = [](const std::vector<int>& sizes, int fixed, int first, int i) {
    int at = 0;
    for (int k = 0; k < fixed && k < i; ++k) at += sizes[U(k)];
    if (i < fixed) return at;
    if (i < first) return -1;  // scrolled out of view
    for (int k = first; k < i; ++k) at += sizes[U(k)];
    return at;
  };
  return {offset(colWidth_, s_.fixedCols, s_.leftCol, col), offset(rowHeight_, s_.fixedRows, s_.topRow, row)};
}

// The inverse of CellOrigin, but returning row then column. The same walk subtracts each size from
// the point: with one fixed column, first visible column 3 and widths of 960, x 2000 leaves 1040
// after the fixed column and 80 after column 3, so it hits column 4. A miss on either axis gives
// -1 for both.
std::pair<int, int> Grid::CellAt(int x, int y) const {
  auto find = [](const std::vector<int>& sizes, int fixed, int first, int at) {
    if (at < 0) return -1;
    for (int k = 0; k < fixed; ++k) {
      if (at < sizes[U(k)]) return k;
      at -= sizes[U(k)];
    }
    for (int k = first; k < static_cast<int>(sizes.size()); ++k) {
      if (at < sizes[U(k)]) return k;
      at -= sizes[U(k)];
    }
    return -1;
  };
  const int col = find(colWidth_, s_.fixedCols, s_.leftCol, x);
  const int row = find(rowHeight_, s_.fixedRows, s_.topRow, y);
  if (row < 0 || col < 0) return {-1, -1};
  return {row, col};
}

// Plays a user's click in the order focus, mouse down, cell change, click, mouse up. A fixed cell
// raises the mouse and click events but does not become current, and buttons other than the left
// raise only mouse down and up.
void Grid::UserClickCell(int row, int col, int button, int shift) {
  const UserTurn turn = AcceptsUser("click");
  if (!turn) return;
  CheckRow(row);
  CheckCol(col);
  SetFocus();
  auto [x, y] = CellOrigin(row, col);
  // Aims at the middle of the cell: an origin of 960 with a width of 960 gives 1440. A
  // scrolled-out cell's -1 is raised to 0 first.
  x = std::max(x, 0) + colWidth_[U(col)] / 2;
  y = std::max(y, 0) + rowHeight_[U(row)] / 2;
  if (OnMouseDown) OnMouseDown(button, shift, x, y);
  if (button == kLeftButton) {
    if (row >= s_.fixedRows && col >= s_.fixedCols) {
      // Worked out before MoveCurrent, which overwrites the old position.
      const bool moved = row != s_.row || col != s_.col;
      MoveCurrent(row, col, true);
      if (moved && OnSelChange) OnSelChange();
    }
    RaiseClick();
  }
  if (OnMouseUp) OnMouseUp(button, shift, x, y);
}

void Grid::UserDblClickCell(int row, int col) {
  UserClickCell(row, col);
  // Asked again because handlers run by the first click may have changed whether the grid accepts
  // input.
  const UserTurn turn = AcceptsUser("double-click");
  if (!turn) return;
  RaiseDblClick();
}

bool Grid::UserSetValue(const std::string& value) {
  const auto comma = value.find(',');
  const auto r = ParseIntText(value.substr(0, comma));
  // Without a comma there is no column, so the value is refused: "2,3" clicks row 2, column 3,
  // while "2" throws.
  const auto c = comma == std::string::npos ? std::nullopt : ParseIntText(value.substr(comma + 1));
  if (!r || !c) throw UiError(ErrInvalidValue, Path() + ": a cell is \"row,col\", not " + value);
  UserClickCell(*r, *c);
  return true;
}

// Arrow keys stop at the first scrolling cell and at the last row or column. At such an edge the
// target equals the current cell, so MoveCurrent raises nothing. Home and End stay in the current
// row.
void Grid::KeyDownAction(int keyCode, int shift) {
  (void)shift;
  int r = s_.row, c = s_.col;
  switch (keyCode) {
    case key::Up: r = std::max(s_.fixedRows, r - 1); break;
    case key::Down: r = std::min(Rows() - 1, r + 1); break;
    case key::Left: c = std::max(s_.fixedCols, c - 1); break;
    case key::Right: c = std::min(cols_ - 1, c + 1); break;
    case key::Home: c = s_.fixedCols; break;
    case key::End: c = cols_ - 1; break;
    default: return;
  }
  MoveCurrent(r, c, true);
}

std::optional<std::string> Grid::PropertyText(std::string_view name) const {
  if (Is(name, "Rows")) return std::to_string(Rows());
  if (Is(name, "Cols")) return std::to_string(cols_);
  if (Is(name, "FixedRows")) return std::to_string(s_.fixedRows);
  if (Is(name, "FixedCols")) return std::to_string(s_.fixedCols);
  if (Is(name, "Row")) return std::to_string(s_.row);
  if (Is(name, "Col")) return std::to_string(s_.col);
  if (Is(name, "Text")) return Text();
  if (Is(name, "Clip")) return Clip();
  if (Is(name, "TopRow")) return std::to_string(s_.topRow);
  if (Is(name, "LeftCol")) return std::to_string(s_.leftCol);
  if (Is(name, "SelStartRow")) return std::to_string(s_.selStartRow);
  if (Is(name, "SelEndRow")) return std::to_string(s_.selEndRow);
  if (Is(name, "SelStartCol")) return std::to_string(s_.selStartCol);
  if (Is(name, "SelEndCol")) return std::to_string(s_.selEndCol);
  if (Is(name, "HighLight")) return BoolText(s_.highLight);
  if (Is(name, "Picture")) return CellPicture().file.string();
  // Indexes out of range fall through to the base class instead of throwing as Cell would. The
  // size test comes before this one, so both entries exist when it reads them.
  auto inside = [&](const std::vector<int>& rc) {
    return rc[0] >= 0 && rc[0] < Rows() && rc[1] >= 0 && rc[1] < cols_;
  };
  for (auto prop : {"Cell", "TextMatrix"})
    if (auto rc = IndexesOf(name, prop); rc && rc->size() == 2 && inside(*rc))
      return Cell((*rc)[0], (*rc)[1]);
  if (auto rc = IndexesOf(name, "PictureAt"); rc && rc->size() == 2 && inside(*rc))
    return PictureAt((*rc)[0], (*rc)[1]).file.string();
  if (auto c = IndexesOf(name, "ColWidth"); c && c->size() == 1 && (*c)[0] >= 0 && (*c)[0] < cols_)
    return std::to_string(colWidth_[U((*c)[0])]);
  if (auto c = IndexesOf(name, "ColAlignment"); c && c->size() == 1 && (*c)[0] >= 0 && (*c)[0] < cols_)
    return std::to_string(colAlign_[U((*c)[0])]);
  if (auto r = IndexesOf(name, "RowHeight"); r && r->size() == 1 && (*r)[0] >= 0 && (*r)[0] < Rows())
    return std::to_string(rowHeight_[U((*r)[0])]);
  return Control::PropertyText(name);
}

void Grid::SaveDesign() {
  Control::SaveDesign();
  // The values are given by position, so their order must match the members of design_. A field
  // added outside s_ must also be added here, in RestoreDesign and in CopyFrom.
  design_ = {s_, cells_, cols_, colWidth_, colAlign_, fixedAlign_, rowHeight_};
}

void Grid::RestoreDesign() {
  Control::RestoreDesign();
  // Table, sizes and indexes come back together from one snapshot, so they agree without another
  // clamp.
  s_ = design_.s;
  cells_ = design_.cells;
  cols_ = design_.cols;
  colWidth_ = design_.colWidth;
  colAlign_ = design_.colAlign;
  fixedAlign_ = design_.fixedAlign;
  rowHeight_ = design_.rowHeight;
}

void Grid::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  // The cast is unchecked, so other must be a Grid. The event handlers are not among the members
  // copied here.
  const auto& o = static_cast<const Grid&>(other);
  s_ = o.s_;
  cells_ = o.cells_;
  cols_ = o.cols_;
  colWidth_ = o.colWidth_;
  colAlign_ = o.colAlign_;
  fixedAlign_ = o.fixedAlign_;
  rowHeight_ = o.rowHeight_;
}

}  // namespace kvt::ui
