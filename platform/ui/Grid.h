#pragma once
// The grid, with the semantics of the classic grid control: Rows x Cols
// cells of text (and a picture each), the first FixedRows rows and
// FixedCols columns fixed (headings), a current cell (Row, Col) whose text
// is Text, a selection range, and rows added from TAB-joined text.

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Picture.h"

namespace kvt::ui {

// Column alignment.
inline constexpr int kGridLeft = 0, kGridRight = 1, kGridCenter = 2;

// Errors of the grid (the classic control's numbers).
inline constexpr int kGridInvalidRow = 30009;
inline constexpr int kGridInvalidCol = 30010;
inline constexpr int kGridCannotRemoveLastRow = 30015;

class Grid final : public Control {
 public:
  Grid();
  const char* TypeName() const override { return "Grid"; }
  bool CanHoldFocus() const override { return true; }

  // Size. Rows must stay above FixedRows and Cols above FixedCols
  // (30009/30010); shrinking drops the last rows/columns, growing adds
  // empty ones. Row/Col move inside the new size.
  int Rows() const { return static_cast<int>(cells_.size()); }
  void SetRows(int n);
  int Cols() const { return cols_; }
  void SetCols(int n);
  int FixedRows() const { return s_.fixedRows; }
  void SetFixedRows(int n);  // 0 .. Rows-1
  int FixedCols() const { return s_.fixedCols; }
  void SetFixedCols(int n);  // 0 .. Cols-1

  // The current cell. Setting either (0..Rows-1 / 0..Cols-1) raises
  // RowColChange when it moved and makes the selection that one cell.
  int Row() const { return s_.row; }
  void SetRow(int r);
  int Col() const { return s_.col; }
  void SetCol(int c);
  // Text of the current cell.
  const std::string& Text() const;
  void SetText(std::string text);
  // Any cell (30009/30010 outside the grid), without moving the current cell.
  const std::string& Cell(int row, int col) const;
  void SetCell(int row, int col, std::string text);

  // The selected range's text: TAB between columns, CR between rows.
  // Setting it fills the range from such text.
  std::string Clip() const;
  void SetClip(const std::string& text);

  // Picture of the current cell.
  const Picture& CellPicture() const;
  void SetCellPicture(Picture p);
  void ClearCellPicture() { SetCellPicture(Picture{}); }
  bool HasCellPicture() const { return !CellPicture().Empty(); }
  const Picture& PictureAt(int row, int col) const;

  // Inserts a row before index (at the end when -1); its cells take the
  // TAB-separated fields from column 0 on (extra fields are dropped).
  // 30009 for an index outside 0..Rows.
  void AddItem(const std::string& tabJoined, int index = -1);
  // 30015 when it is the last non-fixed row; 30009 outside the grid.
  void RemoveItem(int index);

  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int twips);
  int ColAlignment(int col) const;
  void SetColAlignment(int col, int alignment);
  int FixedAlignment(int col) const;
  void SetFixedAlignment(int col, int alignment);

  // The selected range (inclusive). Setting a bound does not move the
  // current cell.
  int SelStartRow() const { return s_.selStartRow; }
  int SelEndRow() const { return s_.selEndRow; }
  int SelStartCol() const { return s_.selStartCol; }
  int SelEndCol() const { return s_.selEndCol; }
  void SetSelStartRow(int r);
  void SetSelEndRow(int r);
  void SetSelStartCol(int c);
  void SetSelEndCol(int c);
  bool HighLight() const { return s_.highLight; }
  void SetHighLight(bool on);

  // The first non-fixed row shown (FixedRows .. Rows-1), and column.
  int TopRow() const { return s_.topRow; }
  void SetTopRow(int r);
  int LeftCol() const { return s_.leftCol; }
  void SetLeftCol(int c);
  int ScrollBars() const { return s_.scrollBars; }
  void SetScrollBars(int s);
  bool GridLines() const { return s_.gridLines; }
  void SetGridLines(bool on);

  // The cell under a point of the grid (twips from its top-left, with the
  // scroll position), or {-1, -1} outside the cells.
  std::pair<int, int> CellAt(int x, int y) const;
  // Where a cell lies (its top-left, scroll position applied).
  std::pair<int, int> CellOrigin(int row, int col) const;

  // A user click on a cell: mouse down, the cell current (RowColChange) and
  // selected (SelChange), Click, mouse up. A fixed cell is not made current.
  void UserClickCell(int row, int col, int button = 1, int shift = 0);
  void UserDblClickCell(int row, int col);
  // "r,c": the user clicks that cell.
  bool UserSetValue(const std::string& value) override;
  // Text, Row, Col, Rows, Cols, FixedRows, FixedCols, TopRow, SelStartRow ...,
  // and Cell(r,c) / TextMatrix(r,c).
  std::optional<std::string> PropertyText(std::string_view name) const override;

  Handler OnRowColChange, OnSelChange;

 protected:
  void KeyDownAction(int keyCode, int shift) override;
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;

 private:
  struct CellData {
    std::string text;
    Picture picture;
  };
  void CheckRow(int r) const;
  void CheckCol(int c) const;
  void MoveCurrent(int r, int c, bool raise);
  void Resize(int rows, int cols);
  void ClampSelection();

  std::vector<std::vector<CellData>> cells_;
  int cols_ = 2;
  std::vector<int> colWidth_, colAlign_, fixedAlign_;
  std::vector<int> rowHeight_;
  struct State {
    int fixedRows = 1, fixedCols = 1;
    int row = 1, col = 1;
    int selStartRow = 1, selEndRow = 1, selStartCol = 1, selEndCol = 1;
    bool highLight = true, gridLines = true;
    int topRow = 1, leftCol = 1, scrollBars = 3;
  };
  State s_;
  struct Design {
    State s;
    std::vector<std::vector<CellData>> cells;
    int cols = 2;
    std::vector<int> colWidth, colAlign, fixedAlign, rowHeight;
  };
  Design design_;
};

}  // namespace kvt::ui
