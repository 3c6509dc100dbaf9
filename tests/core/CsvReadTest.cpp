// The reader of lines from outside: RFC 4180 quotes in comma and Tab
// lines, and a line that does not read whole gives no fields at all.

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "platform/text/CsvRead.h"

namespace kvt {
namespace {

// A line that fails is expected to give both its own end value and an empty field list, so a
// caller can't use half a line by mistake.
TEST(CsvRead, ATableOfLines) {
  struct Row {
    std::string line;
    char separator;
    CsvLineEnd end;
    std::vector<std::string> fields;
  };
  // Blanks around a quoted field drop away, so `S1, "Smith, Jo" ,7` gives three fields, while
  // other text after the closing quote ends in TextAfterQuote. A quote inside an unquoted field,
  // as in `5" tall`, is plain text. One trailing carriage return is dropped, and an empty line
  // still gives one empty field. The length limit is inclusive: 4096 characters read, 4097 do not.
  const std::vector<Row> rows = {
      {"a,b,c", ',', CsvLineEnd::Read, {"a", "b", "c"}},
      {"\"Smith, Jo\",7", ',', CsvLineEnd::Read, {"Smith, Jo", "7"}},
      {"\"say \"\"hi\"\"\",x", ',', CsvLineEnd::Read, {"say \"hi\"", "x"}},
      {"a\tb,c\t\"d\"", '\t', CsvLineEnd::Read, {"a", "b,c", "d"}},
      {"a,,", ',', CsvLineEnd::Read, {"a", "", ""}},
      {"", ',', CsvLineEnd::Read, {""}},
      {"a,b\r", ',', CsvLineEnd::Read, {"a", "b"}},
      {"5\" tall,x", ',', CsvLineEnd::Read, {"5\" tall", "x"}},
      {"\"\",x", ',', CsvLineEnd::Read, {"", "x"}},
      {"S1, \"Smith, Jo\" ,7", ',', CsvLineEnd::Read, {"S1", "Smith, Jo", "7"}},
      {"\"a\" b,c", ',', CsvLineEnd::TextAfterQuote, {}},
      {"\"open,b", ',', CsvLineEnd::UnclosedQuote, {}},
      {"\"a\"b,c", ',', CsvLineEnd::TextAfterQuote, {}},
      {std::string(4097, 'x'), ',', CsvLineEnd::TooLong, {}},
      {std::string(4096, 'x'), ',', CsvLineEnd::Read, {std::string(4096, 'x')}},
  };
  for (const Row& r : rows) {
    const CsvLine read = ReadCsvLine(r.line, r.separator);
    // The message is cut to 40 characters because two rows hold lines of about 4096.
    EXPECT_EQ(read.end, r.end) << r.line.substr(0, 40);
    EXPECT_EQ(read.fields, r.fields) << r.line.substr(0, 40);
  }
}

TEST(CsvRead, TheFieldCountIsBounded) {
  // One field to start with and 63 more from the loop make 64, the most that reads; one more
  // separator must lose the whole line, not just the extra field.
  std::string line = "x";
  for (int k = 1; k < 64; ++k) line += ",x";
  EXPECT_EQ(ReadCsvLine(line, ',').fields.size(), 64u);
  EXPECT_EQ(ReadCsvLine(line + ",x", ',').end, CsvLineEnd::TooManyFields);
  EXPECT_TRUE(ReadCsvLine(line + ",x", ',').fields.empty());
}

TEST(CsvRead, TheSeparatorIsATabWhenTheFirstLineHoldsOne) {
  // This line holds both separators, and the Tab must win, or the comma in the name would split
  // it.
  EXPECT_EQ(CsvSeparatorOf("S1\tSmith, Jo"), '\t');
  EXPECT_EQ(CsvSeparatorOf("S1,Smith"), ',');
}


// A record as the writer writes it: a quoted field keeps the line ends it
// holds, whichever they are, and an open quote at the end of the bytes is
// no record.
TEST(CsvRead, RecordsSpanTheLineEndsInsideQuotes) {
  // Line ends come mixed on purpose. The second record counts 3 lines: the CR and the LF inside
  // its quotes and the LF that ends it. Of the two CRs after `c`, the first ends that record and
  // the second ends an empty one.
  const std::string bytes = "a,\"two\r\nlines\"\r\nb,\"cr\ronly\",\"lf\nonly\"\nc\r\rd,\"open\r\nstill";
  std::string_view rest = bytes;
  const std::vector<std::pair<std::vector<std::string>, std::size_t>> want = {
      {{"a", "two\r\nlines"}, 2}, {{"b", "cr\ronly", "lf\nonly"}, 3}, {{"c"}, 1}, {{""}, 1}};
  for (const auto& [fields, lines] : want) {
    std::size_t taken = 0;
    // Each call moves `rest` past the record it read, so the expected records must stand in the
    // order of the bytes.
    const CsvLine read = ReadCsvRecord(rest, ',', {}, &taken);
    EXPECT_EQ(read.end, CsvLineEnd::Read);
    EXPECT_EQ(read.fields, fields);
    EXPECT_EQ(taken, lines);
  }
  // The unclosed record still uses up the remaining bytes, so a loop that runs until `rest` is
  // empty comes to an end.
  EXPECT_EQ(ReadCsvRecord(rest, ',').end, CsvLineEnd::UnclosedQuote);
  EXPECT_TRUE(rest.empty());
  // Neither run of 3000 passes 4096 alone; together with the quote they make 6001.
  const std::string endless = "\"" + std::string(3000, '\n') + std::string(3000, 'x');
  std::string_view more = endless;
  EXPECT_EQ(ReadCsvRecord(more, ',').end, CsvLineEnd::TooLong) << "the bound holds for the whole record";
}

TEST(CsvRead, OwnLinesMadeFormulaSafe) {
  // A field that already starts with an apostrophe stays as it is here, whereas CsvField would put
  // a second one before `'=x`.
  const std::string safe = "1001,\"Adams\",\"555\",'=x";
  EXPECT_EQ(FormulaSafeCsvLine(safe, CsvFormulas::Guarded), safe) << "a line that needs nothing stays byte for byte";
  // The apostrophe goes inside the existing quotes, and -4 gets none because it is a number.
  EXPECT_EQ(FormulaSafeCsvLine("1001,=1+2,\"-x, y\",-4", CsvFormulas::Guarded), "1001,'=1+2,\"'-x, y\",-4");
  EXPECT_EQ(FormulaSafeCsvLine("1001,=1+2", CsvFormulas::AsTyped), "1001,=1+2");
  // A line that does not read has no fields to guard one by one, so it is guarded and quoted whole
  // as a single field, with its inner quote doubled.
  EXPECT_EQ(FormulaSafeCsvLine("=a,\"open", CsvFormulas::Guarded), "\"'=a,\"\"open\"");
}

}  // namespace
}  // namespace kvt
