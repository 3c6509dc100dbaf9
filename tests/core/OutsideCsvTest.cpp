// The reader of other programs' CSV files reads a plain line (printable
// ASCII, no quote) by a fast scan and every other one by the general
// reader: both must give the same records, values and marks, so every file
// here is read both ways and compared whole, and read a third way leaving
// a plain line where the scan found its values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/OutsideCsv.h"

namespace kvt {
namespace {

struct Seen {
  std::size_t line, lines;
  std::string text;
  CsvLineEnd end;
  std::vector<std::string> values;
  std::vector<CsvValueFault> faults;
  bool marked;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> Records(const OutsideCsv& file) {
  std::vector<Seen> out;
  for (const OutsideRecord& r : file.records)
    out.push_back({r.line, r.lines, std::string(r.text), r.end, {r.values.begin(), r.values.end()},
                   {r.faults.begin(), r.faults.end()}, r.marked});
  return out;
}

// The reading that leaves a plain line where the scan found its values:
// each value made from it must be the whole reading's, and a record it
// does not read plain is read whole, the same.
void ExpectPlainAlike(const std::string& bytes, std::optional<char> separator, const CsvLimits& limits,
                      const OutsideCsv& whole) {
  std::deque<std::string> rooms;
  OutsideCsvStream stream(bytes, separator, limits, rooms);
  OutsideRecord record;
  PlainLine plain;
  std::vector<std::string_view> values;
  std::vector<CsvValueFault> faults;
  std::size_t r = 0;
  for (; stream.NextPlain(record, plain, values, faults); ++r, values.clear(), faults.clear()) {
    ASSERT_LT(r, whole.records.size()) << testing::PrintToString(bytes);
    const OutsideRecord& w = whole.records[r];
    EXPECT_EQ(record.line, w.line);
    EXPECT_EQ(record.text, w.text);
    EXPECT_EQ(record.end, w.end);
    if (plain.plain) {
      EXPECT_FALSE(w.marked);
      ASSERT_EQ(plain.count, w.values.size()) << testing::PrintToString(bytes);
      EXPECT_EQ(plain.blank, w.Blank());
      EXPECT_EQ(plain.Last(), w.values.back());
      for (std::size_t k = 0; k < plain.count; ++k) EXPECT_EQ(plain.Value(k), w.values[k]) << testing::PrintToString(bytes);
    } else {
      EXPECT_EQ(record.lines, w.lines);
      EXPECT_EQ(record.marked, w.marked);
      EXPECT_TRUE(std::equal(record.values.begin(), record.values.end(), w.values.begin(), w.values.end()));
      EXPECT_TRUE(std::equal(record.faults.begin(), record.faults.end(), w.faults.begin(), w.faults.end()));
    }
  }
  EXPECT_EQ(r, whole.records.size()) << testing::PrintToString(bytes);
  EXPECT_EQ(stream.Utf8(), whole.utf8);
}

void ExpectBothWaysAlike(const std::string& bytes, std::optional<char> separator = std::nullopt,
                         const CsvLimits& limits = {}) {
  const OutsideCsv fast = outside_csv_detail::ReadOutsideCsvWith(bytes, separator, limits, true);
  const OutsideCsv general = outside_csv_detail::ReadOutsideCsvWith(bytes, separator, limits, false);
  EXPECT_EQ(fast.separator, general.separator);
  EXPECT_EQ(fast.utf8, general.utf8);
  EXPECT_TRUE(Records(fast) == Records(general)) << "file: " << testing::PrintToString(bytes);
  ExpectPlainAlike(bytes, separator, limits, general);
}

const std::vector<std::string> kTrickyLines = {
    "",
    "a,b,c",
    "a,b,",
    ",",
    ",,,",
    "a,\"b,c\",d",
    "\"a\"\"b\",c",
    "a,\"line\r\nbreak\",c",
    "a,\"line\nbreak\",c",
    "a,\"line\rbreak\",c",
    "a,\"open",
    "a,\"x\"y,c",
    "a,  \"q\"  ,c",
    "a,b\"c,d",
    "a,b\tc,d",
    "a\tb\tc",
    "\"a\tb\"\tc",
    "a\t\"b,c\"\t\"\"",
    "\"a,b\",\"\",x,\"\"",
    "\"whole\"",
    "\"a\" ,b",
    std::string("a,b\0c,d", 7),
    "a,b\x01,c",
    "a,b\x7F,c",
    "caf\xC3\xA9,na\xC3\xAFve",
    "caf\xE9,x",
    "bad\xC3,x",
    "euro\xE2\x82\xAC,x",
    "snow\xE2\x98\x83,x",
    "unmapped\x81,x",
    "a,b\r",
    "a,b\r\r",
    " lead,trail ",
    "'=1+2,'-3,@x",
};

TEST(OutsideCsv, EveryTrickyLineReadsAlikeBothWays) {
  for (const std::string_view end : {"\r\n", "\n", "\r"}) {
    for (const std::string& line : kTrickyLines) {
      // The line alone, ended and not, and between plain lines.
      ExpectBothWaysAlike(line);
      ExpectBothWaysAlike(line + std::string(end));
      ExpectBothWaysAlike("id,name,grade" + std::string(end) + line + std::string(end) + "7,x,9" + std::string(end));
      ExpectBothWaysAlike(std::string(kUtf8ByteOrderMark) + line + std::string(end) + "1,2,3");
      ExpectBothWaysAlike("1,2,3" + std::string(end) + line, ',');
      ExpectBothWaysAlike("1\t2" + std::string(end) + line, '\t');
    }
  }
}

// The fast reading takes sixty-four bytes at a time (the file's last ones
// from a copy): each tricky line is read with every offset from a word's
// start, and after a quoted value that runs across words.
TEST(OutsideCsv, TrickyLinesReadAlikeAtEveryPlaceInABlock) {
  for (std::size_t pad = 0; pad <= 72; ++pad) {
    for (const std::string& line : kTrickyLines) {
      ExpectBothWaysAlike(std::string(pad, 'x') + "," + line + "\r\n" + line + std::string(pad, 'y'));
      ExpectBothWaysAlike("\"" + std::string(pad, 'q') + ",q\"," + line + ",\"" + std::string(pad, 'z') + "\"");
      ExpectBothWaysAlike(std::string(pad, 'x') + "\t" + line, '\t');
    }
    // A Tab inside quotes far from both quotes is still the general reader's to mark.
    ExpectBothWaysAlike("\"" + std::string(pad, 'q') + "\t" + std::string(20, 'r') + "\"\tx", '\t');
  }
}

TEST(OutsideCsv, TheLimitsHoldBothWays) {
  const CsvLimits tight{8, 3};
  for (const std::string& file : {std::string("a,b,c\n"), std::string("a,b,c,d\n"), std::string("123456789\n1,2\n"),
                                  std::string("12345678\n"), std::string("1,\"2\n3\",4,5\n")})
    ExpectBothWaysAlike(file, ',', tight);
  // Lines about the most bytes and fields, and past what the fast reading takes.
  for (const std::size_t bytes : {63u, 64u, 65u, 127u, 128u, 4095u, 4096u, 4097u, 4200u}) {
    std::string line(bytes, 'x');
    for (std::size_t k = 3; k < bytes; k += 61) line[k] = ',';
    for (const CsvLimits limits : {CsvLimits{}, CsvLimits{8192, 64}, CsvLimits{bytes, 2}, CsvLimits{bytes - 1, 64}}) {
      ExpectBothWaysAlike(line, ',', limits);
      ExpectBothWaysAlike(line + "\r\n" + line + "\n", ',', limits);
    }
  }
  for (const std::size_t fields : {63u, 64u, 65u, 100u}) {
    std::string line(fields - 1, ',');
    for (const CsvLimits limits : {CsvLimits{}, CsvLimits{4096, 100}}) ExpectBothWaysAlike(line + "\r\n1,2", ',', limits);
  }
}

TEST(OutsideCsv, RandomFilesReadAlikeBothWays) {
  // Bytes that steer the reader, and plain ones, in random lines.
  static constexpr char kBytes[] = "ab, ,\"\"\t\r\n\n\x01\x7F\xC3\xA9\xE2\x82\xAC\x81\xFF'=\0";
  const std::string alphabet(kBytes, sizeof kBytes - 1);
  std::mt19937 random(20261217);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    // Most short, some across two or three of the fast reading's words.
    const std::size_t size = random() % (round % 4 == 0 ? 200 : 40);
    for (std::size_t k = 0; k < size; ++k) bytes += alphabet[random() % alphabet.size()];
    ExpectBothWaysAlike(bytes);
    ExpectBothWaysAlike(bytes, ',', CsvLimits{12, 4});
    if (HasFailure()) return;
  }
}

TEST(OutsideCsv, PlainValuesAreTheFilesBytesAndOthersAreMadeOver) {
  static constexpr char kFile[] =
      "\xEF\xBB\xBF" "12,Ann,9\r\n\"13\",Jos\xC3\xA9,9\r\n14,Ra\x00y,9\r\n15,\xE2\x98\x83,9\r\n";
  const std::string bytes(kFile, sizeof kFile - 1);
  OutsideCsv read = ReadOutsideCsv(bytes);
  // Moved, as a caller takes it: the views still hold.
  const OutsideCsv file = std::move(read);
  ASSERT_EQ(file.records.size(), 4u);
  EXPECT_TRUE(file.utf8);
  const std::string_view first = file.records[0].values[1];
  EXPECT_EQ(first, "Ann");
  EXPECT_TRUE(first.data() >= bytes.data() && first.data() < bytes.data() + bytes.size()) << "a view, not a copy";
  EXPECT_EQ(file.records[1].values[0], "13");
  EXPECT_EQ(file.records[1].values[1], "Jos\xE9");
  EXPECT_EQ(file.records[1].faults[1], CsvValueFault::None);
  EXPECT_EQ(file.records[2].values[1], std::string_view("Ra\0y", 4));
  EXPECT_EQ(file.records[2].faults[1], CsvValueFault::Nul);
  EXPECT_EQ(file.records[3].faults[1], CsvValueFault::NotWindows1252);
  EXPECT_EQ(file.records[3].faults[2], CsvValueFault::None);
}

}  // namespace
}  // namespace kvt
