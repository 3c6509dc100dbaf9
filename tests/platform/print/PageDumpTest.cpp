/*
 * Checks two ways of turning a recorded page into text that tests can compare. DumpPage writes one
 * line per item, sorted by position, while RenderTextGrid draws the page roughly in character
 * cells of 120 by 240 twips. Both read the finished page of a DrawingSurface, so the tests first
 * draw and then compare the whole result.
 */
#include "platform/print/PageDump.h"

#include <gtest/gtest.h>

#include "platform/print/DrawingSurface.h"

namespace kvt {
namespace {

TEST(DumpPage, ItemsSortedByYThenXWithTheirAttributes) {
  DrawingSurface page;
  page.Font = FontSpec{"Times New Roman", 12, true, false, false};
  page.CurrentX = 1440;
  page.CurrentY = 720;
  page.Print("Title");  // the line below starts at 720 + 276
  page.Font.bold = false;
  page.Font.size = 8.25;
  page.Font.italic = true;
  page.Font.underline = true;
  page.ForeColor = 0x0000FF;
  page.Print("note", false);
  page.ForeColor = kBlack;
  page.Line(0, 500, 11400, 500, kBlack);
  page.DrawWidth = 2;
  page.Line(100, 996, 200, 996, 0xFF0000);
  // Coordinates are rounded in the dump, 10.4 to 10 and 20.6 to 21. The next box has the same y
  // but a smaller x, so it comes out first although it is drawn later.
  page.Box(10.4, 20.6, 900, 700, 0xC0C0C0, true);
  page.Box(0, 20.6, 50, 60, kBlack, false);
  // Black and unfilled are left unsaid in the dump. At y 996 the text at x 0 comes before the line
  // at x 100.
  EXPECT_EQ(DumpPage(page.Page()),
            "B 0,21-50,60\n"
            "B 10,21-900,700 filled #C0C0C0\n"
            "L 0,500-11400,500\n"
            "T 1440,720 Times New Roman 12 B |Title|\n"
            "T 0,996 Times New Roman 8.25 I U #0000FF |note|\n"
            "L 100,996-200,996 w2 #FF0000\n");
}

TEST(DumpPage, EmptyPageIsEmptyText) { EXPECT_EQ(DumpPage(SurfacePage{}), ""); }

TEST(RenderTextGrid, TextLinesAndBoxesAtTheirCells) {
  DrawingSurface page;
  page.CurrentX = 240;  // column 2
  page.Print("Hi", false);
  page.Line(0, 480, 600, 480, kBlack);     // row 2, columns 0 to 5
  page.Line(720, 0, 720, 500, kBlack);     // column 6, rows 0 to 2
  page.Line(0, 0, 5000, 5000, kBlack);     // slanted: left out
  page.Box(0, 720, 240, 960, kBlack, true);  // rows 3-4, columns 0-2
  page.CurrentX = -240;                    // two columns left of the page
  page.CurrentY = 240;
  // Starting at column -2, the "c" and "u" fall off the left edge and "t" lands in column 0 of row
  // 1.
  page.Print("cut", false);
  EXPECT_EQ(RenderTextGrid(page.Page()),
            "  Hi  |\n"
            "t     |\n"
            "------|\n"
            "###\n"
            "###\n");
}

TEST(RenderTextGrid, FarOffCoordinatesAreCutToTheGrid) {
  DrawingSurface page;
  page.Line(0, 0, 1e15, 0, kBlack);            // would be 8e12 columns
  // The right side is in column 360 / 120 = 3 and the bottom edge in row 480 / 240 = 2. The top
  // edge lies above the grid and is not drawn.
  page.Box(0, -1e9, 360, 480, kBlack, false);  // top edge above the page
  const std::string grid = RenderTextGrid(page.Page());
  const std::string firstRow = grid.substr(0, grid.find('\n'));
  // The line is cut at 1000 columns, and its dashes must win over the box's sides in row 0.
  EXPECT_EQ(firstRow, std::string(1000, '-'));
  EXPECT_EQ(grid.substr(grid.find('\n') + 1), "|  |\n----\n");
}

}  // namespace
}  // namespace kvt
