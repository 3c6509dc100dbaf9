/*
 * Checks how a drawing surface turns print, line and box calls into marks recorded on a page,
 * while a pen held in the public fields CurrentX and CurrentY moves along. The calls share that
 * pen, so the place where one ends is the place where the next text or LineTo starts. Font,
 * ForeColor and DrawWidth are plain fields too and must be set before the call they are meant for.
 * Distances are in twips, 20 to the point.
 */
#include "platform/print/DrawingSurface.h"

#include <gtest/gtest.h>

namespace kvt {
namespace {

// Google Test builds a new fixture for each test, so a test that sets no position relies on the
// pen starting at 0,0.
class DrawingSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface.Font.name = "Arial";
    // The height is 10 * 20 * 1.15 = 230; the width comes from the font's character table.
    surface.Font.size = 10;  // line 230 twips; "Hello" 455.6
  }
  DrawingSurface surface;
};

TEST_F(DrawingSurfaceTest, PrintWithLineEndReturnsToLeftAndDropsOneLine) {
  surface.CurrentX = 750;
  surface.CurrentY = 100;
  surface.Print("Hello");
  // The line end goes to 0, not back to the 750 where the text began; y becomes 100 + 230 = 330.
  EXPECT_DOUBLE_EQ(surface.CurrentX, 0);
  EXPECT_DOUBLE_EQ(surface.CurrentY, 330);
  ASSERT_EQ(surface.Page().texts.size(), 1u);
  const TextRun& run = surface.Page().texts[0];
  EXPECT_DOUBLE_EQ(run.x, 750);
  EXPECT_DOUBLE_EQ(run.y, 100);
  EXPECT_EQ(run.text, "Hello");
  EXPECT_EQ(run.font, surface.Font);
}

TEST_F(DrawingSurfaceTest, PrintWithoutLineEndStaysOnTheLine) {
  surface.CurrentY = 500;
  surface.Print("Hello", false);
  EXPECT_DOUBLE_EQ(surface.CurrentX, 455.6);
  EXPECT_DOUBLE_EQ(surface.CurrentY, 500);
  surface.Print("Hello", false);  // columns: the next text starts where the last ended
  EXPECT_DOUBLE_EQ(surface.Page().texts[1].x, 455.6);
  EXPECT_DOUBLE_EQ(surface.CurrentX, 911.2);
}

TEST_F(DrawingSurfaceTest, LineHeightFollowsTheFontOfTheLineEnd) {
  surface.Print("");
  surface.Font.size = 12;
  surface.Print("");
  EXPECT_DOUBLE_EQ(surface.CurrentY, 230 + 276);
  EXPECT_TRUE(surface.Page().texts.empty());  // empty lines draw nothing
}

TEST_F(DrawingSurfaceTest, EmbeddedLineEndsBreakTheText) {
  surface.CurrentX = 300;
  // CR and LF together make one line end. The false holds back just the line end after the last
  // piece, so the pen stays behind "cd" on the second line.
  surface.Print("ab\r\ncd", false);
  ASSERT_EQ(surface.Page().texts.size(), 2u);
  EXPECT_DOUBLE_EQ(surface.Page().texts[0].x, 300);
  EXPECT_DOUBLE_EQ(surface.Page().texts[1].x, 0);
  EXPECT_DOUBLE_EQ(surface.Page().texts[1].y, 230);
  EXPECT_DOUBLE_EQ(surface.CurrentX, surface.TextWidth("cd"));
  EXPECT_DOUBLE_EQ(surface.TextHeight("ab\r\ncd"), 460);
  // An empty text still counts as one line, just as Print("") drops by one.
  EXPECT_DOUBLE_EQ(surface.TextHeight(""), 230);
}

TEST_F(DrawingSurfaceTest, CentringIsStableArithmetic) {
  // (11400 - 455.6) / 2, the same however often it is computed.
  const double x = (11400 - surface.TextWidth("Hello")) / 2;
  EXPECT_DOUBLE_EQ(x, 5472.2);
  surface.CurrentX = x;
  surface.Print("Hello");
  // Print has sent the pen back to 0, so x must be set again before the second text.
  surface.CurrentX = (11400 - surface.TextWidth("Hello")) / 2;
  surface.Print("Hello");
  // Compared exactly, without the tolerance of EXPECT_DOUBLE_EQ.
  EXPECT_EQ(surface.Page().texts[0].x, surface.Page().texts[1].x);
  // A text wider than the page starts left of the edge; nothing clips it.
  surface.Font.size = 300;  // "Hello" 13668 twips
  // (11400 - 13668) / 2 = -1134.
  EXPECT_LT((11400 - surface.TextWidth("Hello")) / 2, 0);
}

TEST_F(DrawingSurfaceTest, ForeColorIsRecordedWithTheText) {
  surface.ForeColor = 0xFF0000;
  surface.Print("x");
  EXPECT_EQ(surface.Page().texts[0].color, 0xFF0000u);
}

TEST_F(DrawingSurfaceTest, LineMovesThePenToItsEnd) {
  surface.DrawWidth = 3;
  surface.Line(10, 20, 300, 40, kBlack);
  EXPECT_DOUBLE_EQ(surface.CurrentX, 300);
  EXPECT_DOUBLE_EQ(surface.CurrentY, 40);
  // LineTo takes its start from the pen, which Line left at 300,40, and still uses the DrawWidth
  // of 3.
  surface.LineTo(500, 40, 0x00FF00);
  ASSERT_EQ(surface.Page().lines.size(), 2u);
  const LineMark& second = surface.Page().lines[1];
  EXPECT_DOUBLE_EQ(second.x1, 300);
  EXPECT_DOUBLE_EQ(second.y1, 40);
  EXPECT_DOUBLE_EQ(second.x2, 500);
  EXPECT_EQ(second.color, 0x00FF00u);
  EXPECT_DOUBLE_EQ(second.width, 3);
  EXPECT_DOUBLE_EQ(surface.CurrentX, 500);
}

TEST_F(DrawingSurfaceTest, LineToAfterTextFillsTheRestOfTheLine) {
  surface.CurrentY = 1000;
  surface.Print("Hello", false);
  // The pen stands at 455.6,1000 because Print was told not to end the line; with a line end the
  // rule would start at 0, one line lower.
  surface.LineTo(11400, surface.CurrentY, kBlack);
  const LineMark& rule = surface.Page().lines.at(0);
  EXPECT_DOUBLE_EQ(rule.x1, 455.6);
  EXPECT_DOUBLE_EQ(rule.y1, 1000);
}

TEST_F(DrawingSurfaceTest, BoxIsRecordedAndMovesThePen) {
  surface.Box(100, 200, 900, 700, 0xC0C0C0, true);
  surface.Box(0, 0, 50, 60, kBlack, false);
  ASSERT_EQ(surface.Page().boxes.size(), 2u);
  EXPECT_TRUE(surface.Page().boxes[0].filled);
  EXPECT_EQ(surface.Page().boxes[0].color, 0xC0C0C0u);
  EXPECT_DOUBLE_EQ(surface.Page().boxes[0].x2, 900);
  EXPECT_FALSE(surface.Page().boxes[1].filled);
  // The pen takes the second corner of the latest box, not the 900,700 of the one before.
  EXPECT_DOUBLE_EQ(surface.CurrentX, 50);
  EXPECT_DOUBLE_EQ(surface.CurrentY, 60);
}

TEST_F(DrawingSurfaceTest, ClsClearsTheDrawingAndHomesThePen) {
  surface.Print("x");
  surface.Line(0, 0, 10, 10, kBlack);
  surface.Box(0, 0, 10, 10, kBlack, true);
  surface.Cls();
  EXPECT_TRUE(surface.Page().Empty());
  EXPECT_DOUBLE_EQ(surface.CurrentX, 0);
  EXPECT_DOUBLE_EQ(surface.CurrentY, 0);
  EXPECT_EQ(surface.Font.name, "Arial");  // the font stays
}

}  // namespace
}  // namespace kvt
