// The grid with the classic grid control's semantics.

#include <string>
#include <vector>

#include "tests/platform/ui/HeadlessFixture.h"

namespace kvt::ui::test {
namespace {

// Drives one grid on a headless form through its setters and, for clicks, through simulated user
// input, then reads back cells, the current row and column, and error numbers. The fixture is
// rebuilt for every test, so no size or content carries over. A test that sets no size works on
// the grid's starting shape, two rows and two columns with one of each fixed. Row joins the cells
// of a row with bars, so one comparison covers the whole row, and blank cells show as adjacent
// bars.
class GridOps : public HeadlessTest {
 protected:
  TestForm form{host, "frmHistory"};
  Grid& grid = form.Add<Grid>("Grid1");
  std::string Row(int r) {
    std::string row;
    for (int c = 0; c < grid.Cols(); ++c) row += (c ? "|" : "") + grid.Cell(r, c);
    return row;
  }
};

TEST_F(GridOps, AddItemSplitsTabsAndInsertsAtTheIndex) {
  grid.SetCols(3);
  grid.SetRows(2);
  grid.SetCell(0, 0, "Date");
  grid.AddItem("a\tb\tc");
  // The first item is appended below the blank row 1, as row 2. This insert at 1 then pushes both
  // down, so the blank row ends as row 2 and "a|b|c" as row 3. The missing third field leaves its
  // cell empty.
  grid.AddItem("x\ty", 1);
  grid.AddItem("1\t2\t3\t4");  // the extra field is dropped
  EXPECT_EQ(grid.Rows(), 5);
  EXPECT_EQ(Row(1), "x|y|");
  EXPECT_EQ(Row(2), "||");
  EXPECT_EQ(Row(3), "a|b|c");
  EXPECT_EQ(Row(4), "1|2|3");
  EXPECT_THROW(grid.AddItem("z", 9), UiError);
}

TEST_F(GridOps, RemoveItemKeepsTheLastNonFixedRow) {
  grid.SetRows(3);
  grid.SetRow(2);
  grid.RemoveItem(1);
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.Row(), 1);  // pulled inside the grid
  try {
    // Row 1 is now the only row below the fixed one, so taking it away is refused with its own
    // error number.
    grid.RemoveItem(1);
    FAIL();
  } catch (const UiError& e) {
    EXPECT_EQ(e.Number(), kGridCannotRemoveLastRow);
  }
  EXPECT_THROW(grid.RemoveItem(0), UiError);  // a fixed row
}

TEST_F(GridOps, CurrentCellTextSelectionAndRowColChange) {
  grid.SetRows(4);
  grid.SetCols(4);
  int changes = 0;
  // Set after the sizing calls, so only the moves below are counted: SetRow(2) and the first
  // SetCol(3).
  grid.OnRowColChange = [&] { ++changes; };
  grid.SetRow(2);
  grid.SetCol(3);
  grid.SetCol(3);  // no move, no event
  grid.SetText("here");
  EXPECT_EQ(grid.Cell(2, 3), "here");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(grid.SelStartRow(), 2);
  EXPECT_EQ(grid.SelEndCol(), 3);
  // The selection starts as the current cell (2,3) alone. These two calls stretch it to rows 2 to
  // 3 and columns 1 to 3.
  grid.SetSelStartCol(1);
  grid.SetSelEndRow(3);
  grid.SetCell(3, 1, "a");
  grid.SetCell(3, 2, "b");
  EXPECT_EQ(grid.Row(), 2);  // the range does not move the current cell
  // Clip puts tabs between cells and a carriage return between rows, with none after the last row.
  EXPECT_EQ(grid.Clip(), "\t\there\ra\tb\t");
  try {
    grid.SetRow(4);
    FAIL();
  } catch (const UiError& e) {
    EXPECT_EQ(e.Number(), kGridInvalidRow);
  }
  EXPECT_THROW(grid.SetCol(-1), UiError);
}

TEST_F(GridOps, SizesFixedPartsAndLimits) {
  struct Case {
    const char* what;
    std::function<void()> act;
    int error;
  };
  // The cases share one grid, so a refused call must leave the sizes alone: the later rows still
  // count on two rows and two columns.
  const std::vector<Case> cases{
      {"Rows not above FixedRows", [&] { grid.SetRows(1); }, kGridInvalidRow},
      {"Cols not above FixedCols", [&] { grid.SetCols(1); }, kGridInvalidCol},
      {"FixedRows = Rows", [&] { grid.SetFixedRows(2); }, kGridInvalidRow},
      {"ColWidth of a missing column", [&] { grid.SetColWidth(5, 100); }, kGridInvalidCol},
      {"RowHeight of a missing row", [&] { grid.RowHeight(2); }, kGridInvalidRow},
      {"bad alignment", [&] { grid.SetColAlignment(0, 7); }, ErrInvalidValue},
  };
  for (const auto& c : cases) {
    try {
      c.act();
      ADD_FAILURE() << c.what;
    } catch (const UiError& e) {
      EXPECT_EQ(e.Number(), c.error) << c.what;
    }
  }
  // The fixed parts go first, because a single row is accepted only when no row is fixed.
  grid.SetFixedRows(0);
  grid.SetFixedCols(0);
  grid.SetRows(1);
  EXPECT_EQ(grid.Rows(), 1);
}

TEST_F(GridOps, ClicksFindTheirCellThroughWidthsHeightsAndScrolling) {
  grid.SetRows(10);
  grid.SetCols(3);
  grid.SetColWidth(0, 500);
  grid.SetColWidth(1, 1000);
  grid.SetRowHeight(0, 300);
  grid.SetTopRow(4);
  EXPECT_EQ(grid.CellAt(100, 100), std::make_pair(0, 0));   // fixed cells stay in view
  EXPECT_EQ(grid.CellAt(600, 300), std::make_pair(4, 1));   // first row shown after the fixed one
  // Row 4 starts at 300, right under the fixed row, and has the default height of 240, so 540 is
  // the first point of row 5. x = 600 lies in column 1, which runs from 500 to 1500.
  EXPECT_EQ(grid.CellAt(600, 300 + 240), std::make_pair(5, 1));
  EXPECT_EQ(grid.CellOrigin(2, 1).second, -1);               // scrolled out
  std::vector<std::string> log;
  grid.OnMouseDown = [&](int b, int, int x, int y) {
    const auto [r, c] = grid.CellAt(x, y);
    log.push_back("down " + std::to_string(b) + " " + std::to_string(r) + "," + std::to_string(c));
  };
  grid.OnClick = [&] { log.push_back("click " + std::to_string(grid.Row()) + "," + std::to_string(grid.Col())); };
  grid.OnMouseUp = [&](int b, int, int, int) { log.push_back("up " + std::to_string(b)); };
  form.Show();
  grid.UserClickCell(6, 2);
  grid.UserClickCell(7, 1, kRightButton);  // the right button does not move the cell
  EXPECT_EQ(log, (std::vector<std::string>{"down 1 6,2", "click 6,2", "up 1", "down 2 7,1", "up 2"}));
}

TEST_F(GridOps, PicturesPerCellAndTheDesignComesBack) {
  grid.SetRows(3);
  grid.SetCell(1, 1, "design");
  form.Load();
  grid.SetRow(2);
  grid.SetCellPicture(Picture{"tick.bmp", 240, 240});
  EXPECT_TRUE(grid.HasCellPicture());
  grid.SetRow(1);
  EXPECT_FALSE(grid.HasCellPicture());
  EXPECT_EQ(grid.PictureAt(2, 1).file, "tick.bmp");
  // Pictures belong to the cell that is current when they are set, so the test returns to row 2
  // before clearing.
  grid.SetRow(2);
  grid.ClearCellPicture();
  EXPECT_FALSE(grid.HasCellPicture());
  grid.AddItem("more");
  grid.SetCell(1, 1, "changed");
  // Unloading drops what was changed after Load, here a fourth row and the new text, and restores
  // what was set before it.
  form.Unload();
  EXPECT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.Cell(1, 1), "design");
}

}  // namespace
}  // namespace kvt::ui::test
