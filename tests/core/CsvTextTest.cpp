// The one CSV writer: quoting only where RFC 4180 needs it, and the
// formula-safe cells.

#include <gtest/gtest.h>

#include <string>

#include "platform/text/CsvText.h"

namespace kvt::test {
namespace {

// `plain` is what CsvField gives for the text and `quoted` what QuotedCsvField gives; they agree
// where the text needs quotes anyway.
struct CsvCase {
  std::string text, plain, quoted;
};

TEST(CsvText, QuotesOnlyWhatNeedsQuoting) {
  // A comma, a quote, a CR or an LF forces quotes, and each inner quote is doubled, so a lone
  // quote becomes four. The byte \xe9 is not valid UTF-8 by itself and must pass through
  // unchanged.
  const CsvCase cases[] = {
      {"plain text", "plain text", "\"plain text\""},
      {"", "", "\"\""},
      {"a,b", "\"a,b\"", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\"", "\"two\r\nlines\""},
      {"cr\ronly", "\"cr\ronly\"", "\"cr\ronly\""},
      {"6\" ruler", "\"6\"\" ruler\"", "\"6\"\" ruler\""},
      {"\"", "\"\"\"\"", "\"\"\"\""},
      {"\"\"a\"", "\"\"\"\"\"a\"\"\"", "\"\"\"\"\"a\"\"\""},
      {"Caf\xe9", "Caf\xe9", "\"Caf\xe9\""},
  };
  for (const CsvCase& c : cases) {
    EXPECT_EQ(CsvField(c.text), c.plain) << c.text;
    EXPECT_EQ(QuotedCsvField(c.text), c.quoted) << c.text;
  }
}

struct FormulaCase {
  std::string text, asTyped, guarded;
};

TEST(CsvText, FormulaSafeCellsOnlyWhenAsked) {
  // A leading =, +, @, Tab or CR gets an apostrophe; a leading minus gets one unless the text is a
  // number, outer blanks allowed. Text such as `'=x` gets a second apostrophe, or taking one off
  // later would turn it into `=x`. `'-4` needs none, since -4 itself is never guarded. The
  // apostrophe alone does not call for quotes.
  const FormulaCase cases[] = {
      {"=1+2", "=1+2", "'=1+2"},
      {"+1", "+1", "'+1"},
      {"@SUM(A1)", "@SUM(A1)", "'@SUM(A1)"},
      {"-2+3", "-2+3", "'-2+3"},
      {"-", "-", "'-"},
      {"-cmd", "-cmd", "'-cmd"},
      {"-12", "-12", "-12"},
      {"-3.5", "-3.5", "-3.5"},
      {"-.5", "-.5", "-.5"},
      {"-12       ", "-12       ", "-12       "},  // a fixed-width number, padded
      {"  -3.5 ", "  -3.5 ", "  -3.5 "},
      {"-1 2", "-1 2", "'-1 2"},  // a blank inside is no number
      {"-  ", "-  ", "'-  "},
      {"12", "12", "12"},
      {"Smith", "Smith", "Smith"},
      {"a=b", "a=b", "a=b"},
      {"=HYPERLINK(\"x\",\"y\")", "\"=HYPERLINK(\"\"x\"\",\"\"y\"\")\"", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
      {"\tcmd", "\tcmd", "'\tcmd"},
      {"\rcmd", "\"\rcmd\"", "\"'\rcmd\""},
      {"a\tb", "a\tb", "a\tb"},
      {"'plain", "'plain", "'plain"},
      {"'=x", "'=x", "''=x"},
      {"''-x", "''-x", "'''-x"},
      {"'-4", "'-4", "'-4"},
  };
  for (const FormulaCase& c : cases) {
    EXPECT_EQ(CsvField(c.text), c.asTyped) << c.text;
    EXPECT_EQ(CsvField(c.text, CsvFormulas::Guarded), c.guarded) << c.text;
  }
  // The guard goes on before the quotes, so it ends up inside them as the first character of the
  // cell.
  EXPECT_EQ(QuotedCsvField("=x", CsvFormulas::Guarded), "\"'=x\"");
  EXPECT_EQ(QuotedCsvField("-4", CsvFormulas::Guarded), "\"-4\"");
}

// What the import of all entries reads back is what was typed, whatever
// apostrophes it began with, and nothing the guard wrote can run.
TEST(CsvText, TheGuardComesOffExactly) {
  for (const std::string typed :
       {"=1+2", "'=1+2", "''=1+2", "'", "'plain", "-4", "'-4", "-x", "\tx", "'\rx", "@", "", "-12   ", "'-12   "}) {
    const std::string guarded = FormulaSafeText(typed);
    // The round trip must be exact: `'=1+2` is written as `''=1+2` and loses just one apostrophe
    // on the way back.
    EXPECT_EQ(FormulaGuardRemoved(guarded), typed) << typed;
    // Empty text has no first character, so a blank stands in and passes the check below.
    const char first = guarded.empty() ? ' ' : guarded[0];
    EXPECT_TRUE(first != '=' && first != '+' && first != '@' && first != '\t' && first != '\r' &&
                (first != '-' || IsCsvNumber(guarded)))
        << typed;
  }
  // An apostrophe comes off only where the guard could have put it. Before `plain` or -4 it was
  // typed, so it stays.
  EXPECT_EQ(FormulaGuardRemoved("'plain"), "'plain");
  EXPECT_EQ(FormulaGuardRemoved("'-4"), "'-4");
}

}  // namespace
}  // namespace kvt::test
