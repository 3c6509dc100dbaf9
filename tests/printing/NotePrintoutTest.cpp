// A note on paper: its lines broken at line ends and blanks, a word wider
// than the page broken at the edge, under the student's report heading.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/print/PageDump.h"
#include "printing/reports/NotePrintout.h"
#include "tests/printing/PrintingFixture.h"

namespace kvt::test {
namespace {

// With one unit per character and a width of 10, "one two" (7) fits but "one two three" (13) does
// not, so the break falls after "two". Ten letters still fit exactly. A carriage return alone ends
// a line and CR LF ends just one, hence the single empty line in "a\r\r\nb".
TEST(NotePrintLines, BreaksAtBlanksAndLineEndsAndHardBreaksALongWord) {
  const auto chars = [](const std::string& t) { return static_cast<double>(t.size()); };
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"one two three four", {"one two", "three four"}},
      {"first\r\nsecond line here", {"first", "second", "line here"}},
      {"abcdefghijklmnop", {"abcdefghij", "klmnop"}},
      {"a\r\r\nb", {"a", "", "b"}},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(NotePrintLines(text, 10, chars), lines) << text;
}

class NotePrintoutTest : public PrintingTest {};

TEST_F(NotePrintoutTest, TheNotePrintsUnderTheHeadingWrappedToThePage) {
  std::string longNote;
  // Sixty words make about 400 characters without a line end, too long for one printed line.
  for (int i = 0; i < 60; ++i) longNote += "word" + std::to_string(i) + " ";
  PrintNoteText(s(), {0, RecordBuilder().Name("Smith Anna").Build()}, "General Notes:", longNote + "\r\nLAST");
  ASSERT_FALSE(t.host().PrintedDocuments().empty());
  const std::string page = RenderTextGrid(t.host().PrintedDocuments().back().pages.at(0).drawing);
  EXPECT_NE(page.find("General Notes:"), std::string::npos) << page;
  EXPECT_NE(page.find("word0 word1"), std::string::npos) << page;
  EXPECT_NE(page.find("word59"), std::string::npos) << page;
  EXPECT_NE(page.find("LAST"), std::string::npos) << page;
  // The first 200 characters must not be found in one piece, which shows that the note was
  // wrapped.
  EXPECT_EQ(page.find(longNote.substr(0, 200)), std::string::npos) << "one line would pass the page";
}

}  // namespace
}  // namespace kvt::test
