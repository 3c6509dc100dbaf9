// The reader of lines from outside: RFC 4180 quotes in comma and Tab
// lines, and a line that does not read whole gives no fields at all.

#include <gtest/gtest.h>

#include "platform/text/CsvRead.h"

namespace kvt {
namespace {

TEST(CsvRead, ATableOfLines) {
  struct Row {
    std::string line;
    char separator;
    CsvLineEnd end;
    std::vector<std::string> fields;
  };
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
    EXPECT_EQ(read.end, r.end) << r.line.substr(0, 40);
    EXPECT_EQ(read.fields, r.fields) << r.line.substr(0, 40);
  }
}

TEST(CsvRead, TheFieldCountIsBounded) {
  std::string line = "x";
  for (int k = 1; k < 64; ++k) line += ",x";
  EXPECT_EQ(ReadCsvLine(line, ',').fields.size(), 64u);
  EXPECT_EQ(ReadCsvLine(line + ",x", ',').end, CsvLineEnd::TooManyFields);
  EXPECT_TRUE(ReadCsvLine(line + ",x", ',').fields.empty());
}

TEST(CsvRead, TheSeparatorIsATabWhenTheFirstLineHoldsOne) {
  EXPECT_EQ(CsvSeparatorOf("S1\tSmith, Jo"), '\t');
  EXPECT_EQ(CsvSeparatorOf("S1,Smith"), ',');
}

}  // namespace
}  // namespace kvt
