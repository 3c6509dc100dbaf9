/*
 * Tests the helpers that lay out a printed page: footers, rules, centred and right-aligned text,
 * page setup and breaks. Each test drives a Printer over a recording device, then reads back
 * texts, lines and page settings with their positions. The open page is read through Page(), while
 * a document appears in Sent() only once it has been ended, by EndDoc or by a true last argument
 * to PrintPageFooter or PageBreak. Positions are checked against a line width of 11400.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/services/PageHelpers.h"
#include "platform/print/PageDump.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingPrinter.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

// Gives each test its own state, device and printer, so pen, font and recorded pages start afresh.
class PageHelpers : public ::testing::Test {
 protected:
  PageHelpers() { t.s().core.School = "Lincoln High"; }
  // Replaces both device and printer, because the old Printer still holds the old device. Call it
  // before printing: pages sent earlier would no longer be found through Sent().
  void UseDuplexPrinter() {
    PrinterInfo info{"Duplex Printer"};
    info.duplex = kDuplexVertical;
    device = std::make_shared<RecordingPrinter>(std::vector<PrinterInfo>{info});
    printer = std::make_unique<Printer>(device);
  }
  std::string Dump() { return DumpPage(printer->Page()); }
  const std::vector<PrintedDocument>& Sent() { return device->Documents(); }

  test::TestState t;
  // Must stay declared before printer, whose initializer takes this pointer; members are
  // initialised in declaration order.
  std::shared_ptr<RecordingPrinter> device = std::make_shared<RecordingPrinter>();
  std::unique_ptr<Printer> printer = std::make_unique<Printer>(device);
};

// With nothing printed first, the rule runs the full width from 0 to 11400, and the school name
// stands 80 below it, at 14386 against 14306.
TEST_F(PageHelpers, FooterOfPageZeroHasNoNumber) {
  Printer& p = *printer;
  p.Font.bold = true;
  PrintPageFooter(t.s(), p, 0, true);
  ASSERT_EQ(Sent().size(), 1u);
  const SurfacePage& page = Sent()[0].pages.at(0).drawing;
  EXPECT_EQ(DumpPage(page),
            "L 0,14306-11400,14306\n"
            "T 0,14386 Arial 10 |Lincoln High|\n");
}

TEST_F(PageHelpers, FooterNumberStandsRightAlignedOnTheSchoolLine) {
  Printer& p = *printer;
  PrintText(p, "Name");
  PrintPageFooter(t.s(), p, 3, false);
  // The 3 passed in is only the printed label: the printer's own count has moved from 1 to 2, and
  // the document is still open.
  ASSERT_EQ(p.PageNumber(), 2);
  ASSERT_TRUE(Sent().empty());
  p.EndDoc();
  const SurfacePage& first = Sent().at(0).pages.at(0).drawing;
  const double width = p.TextWidth("page  3");
  ASSERT_EQ(first.texts.size(), 3u);
  EXPECT_EQ(first.texts[2].text, "page  3");
  EXPECT_EQ(t.s().core.registers.q, "page  3");
  EXPECT_DOUBLE_EQ(first.texts[2].x, 11400 - width);
  EXPECT_DOUBLE_EQ(first.texts[2].y, 14386);
  // The rule starts where the pen stood: after the unended text.
  EXPECT_DOUBLE_EQ(first.lines.at(0).x1, p.TextWidth("Name"));
  // The next page starts with its top margin and the pen at the top.
  const SurfacePage& second = Sent().at(0).pages.at(1).drawing;
  // These texts belong to the top margin, yet the pen must be back at 0 afterwards.
  EXPECT_EQ(second.texts.size(), 6u);
  EXPECT_EQ(p.CurrentY, 0);
}

TEST_F(PageHelpers, RulesAndPen) {
  Printer& p = *printer;
  PrintLine(p, "Heading");
  const double y = p.CurrentY;
  // This rule takes its left end from the argument and stops at 10900, short of the full width. It
  // lies 18 above the pen, so it underlines the line just finished.
  PrintRule(t.s(), p, 750);
  EXPECT_EQ(p.CurrentX, 0);
  EXPECT_EQ(p.CurrentY, y);
  PrintText(p, "Total");
  const double end = p.CurrentX;
  // This one starts where "Total" ended and lies at the pen's own height. It returns the pen to
  // the left without moving down, so the next text would share the line.
  PrintRuleLine(t.s(), p);
  EXPECT_EQ(p.CurrentX, 0);
  EXPECT_EQ(p.CurrentY, y);
  const SurfacePage& page = p.Page();
  ASSERT_EQ(page.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(page.lines[0].x1, 750);
  EXPECT_DOUBLE_EQ(page.lines[0].x2, 10900);
  EXPECT_DOUBLE_EQ(page.lines[0].y1, y - 18);
  EXPECT_DOUBLE_EQ(page.lines[1].x1, end);
  EXPECT_DOUBLE_EQ(page.lines[1].x2, 11400);
  EXPECT_DOUBLE_EQ(page.lines[1].y1, y);
}

TEST_F(PageHelpers, IndentedRuleUnderlinesTheHeading) {
  Printer& p = *printer;
  PrintIndentedRule(t.s(), p, "Section");
  const SurfacePage& page = p.Page();
  EXPECT_DOUBLE_EQ(page.texts.at(0).x, 750);
  // The pen has already moved below the heading, so 18 above it is just under the text.
  EXPECT_DOUBLE_EQ(page.lines.at(0).y1, p.CurrentY - 18);
  EXPECT_DOUBLE_EQ(page.lines.at(0).x1, 750);
}

TEST_F(PageHelpers, CentredAndRightTextsAreNotClipped) {
  Printer& p = *printer;
  // Wide enough to exceed the page, so centring gives a negative start: a width of 12000 would
  // give (11400 - 12000) / 2 = -300.
  const std::string wide(400, 'W');
  PrintCentred(t.s(), p, wide);
  PrintCentredText(t.s(), p, "Title");
  const double titleEnd = p.CurrentX;
  // Ends the title's line, which PrintCentredText leaves open. It adds no entry to texts, so
  // "Right" is found at index 2.
  PrintLine(p, "");
  PrintRight(t.s(), p, "Right");
  const SurfacePage& page = p.Page();
  EXPECT_LT(page.texts.at(0).x, 0);
  EXPECT_DOUBLE_EQ(page.texts.at(0).x, (11400 - p.TextWidth(wide)) / 2);
  EXPECT_DOUBLE_EQ(page.texts.at(1).x, (11400 - p.TextWidth("Title")) / 2);
  EXPECT_DOUBLE_EQ(titleEnd, page.texts.at(1).x + p.TextWidth("Title"));
  EXPECT_DOUBLE_EQ(page.texts.at(2).x + p.TextWidth("Right"), 11400);
  EXPECT_EQ(page.texts.at(1).y, page.texts.at(0).y + p.Metrics().LineHeight(p.Font));
}

TEST_F(PageHelpers, SetupSetsFontAndSizes) {
  t.s().core.kvt.HeaderFontSize = "9";
  t.s().core.kvt.SlipFontSize = "7";
  PrintSetup(t.s(), *printer);
  EXPECT_EQ(printer->Font.name, "times new roman");
  EXPECT_EQ(t.s().core.kvt.HeaderFontSize, "14");
  EXPECT_EQ(t.s().core.kvt.SlipFontSize, "12");
  // The height is measured in the font that setup has just chosen, not the one before it.
  EXPECT_DOUBLE_EQ(printer->CurrentY, 4 * printer->Metrics().LineHeight(printer->Font));
}

TEST_F(PageHelpers, DuplexIsLeftAloneWithoutOverRide) {
  UseDuplexPrinter();
  PrintSetup(t.s(), *printer);
  PrintLine(*printer, "one");
  PageBreak(t.s(), *printer, false);
  PrintLine(*printer, "two");
  PageBreak(t.s(), *printer, true);
  ASSERT_EQ(Sent().size(), 1u);
  for (const PrintedPage& page : Sent()[0].pages) EXPECT_EQ(page.settings.duplex, kDuplexVertical);
}

TEST_F(PageHelpers, OverRideDPXPrintsOneSidedFromTheFirstPage) {
  UseDuplexPrinter();
  // Written before PrintSetup so that the first page is covered too, not only those begun by
  // PageBreak.
  t.Write("OverRideDPX", "");
  PrintSetup(t.s(), *printer);
  PrintLine(*printer, "one");
  PageBreak(t.s(), *printer, false);
  printer->SetDuplex(kDuplexHorizontal);  // a caller's setting does not survive the next page
  PageBreak(t.s(), *printer, false);
  PrintLine(*printer, "three");
  PageBreak(t.s(), *printer, true);
  ASSERT_EQ(Sent().size(), 1u);
  ASSERT_EQ(Sent()[0].pages.size(), 3u);
  // Page two counts although nothing was printed on it, and it stays one-sided although it was
  // already open when the caller set duplex.
  for (const PrintedPage& page : Sent()[0].pages) EXPECT_EQ(page.settings.duplex, kSimplex);
}

TEST_F(PageHelpers, OverRideDPXOnAPrinterWithoutDuplexIsHarmless) {
  PrinterInfo info{"Simple"};
  info.canDuplex = false;
  device = std::make_shared<RecordingPrinter>(std::vector<PrinterInfo>{info});
  printer = std::make_unique<Printer>(device);
  t.Write("OverRideDPX", "");
  EXPECT_NO_THROW(SetSimplex(t.s(), *printer));
  // The second case has no printer at all, so a new Printer is built over the emptied device.
  device->SetPrinters({});
  printer = std::make_unique<Printer>(device);
  EXPECT_NO_THROW(SetSimplex(t.s(), *printer));
}

}  // namespace
}  // namespace kvt
