// The index of records by a field: after every kind of change (a key
// moved, shared, dropped, the file grown) it leads to exactly the records
// a pass over them would find, lowest first.

#include "platform/fs/RecordKeys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kvt {
namespace {

constexpr std::size_t kLength = 8, kOffset = 2, kWidth = 4;

std::string Record(const std::string& field) {
  std::string r(kLength, '-');
  std::string f = field;
  f.resize(kWidth, ' ');
  return r.replace(kOffset, kWidth, f);
}

// The model: every record holding the key, by a pass.
std::vector<std::uint32_t> ByPass(const std::vector<std::string>& fields, const std::string& key) {
  std::vector<std::uint32_t> found;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    std::string f = fields[k];
    const std::size_t b = f.find_first_not_of(' ');
    f = b == std::string::npos ? "" : f.substr(b, f.find_last_not_of(' ') - b + 1);
    if (!key.empty() && f == key) found.push_back(static_cast<std::uint32_t>(k + 1));
  }
  return found;
}

TEST(RecordKeys, LeadsToWhatAPassFindsAfterEveryChange) {
  // Few keys over many records: long lists of one key, and slots freed
  // and taken over and over in one probe run.
  const std::vector<std::string> keys = {"1", " 1", "22", "333 ", "4444", "", "  ", "5", "66", "7"};
  std::vector<std::string> fields(40);
  std::string file;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    fields[k] = keys[k % keys.size()];
    file += Record(fields[k]);
  }
  RecordKeys index(kOffset, kWidth);
  index.Build(file, kLength);
  std::uint64_t x = 12345;
  for (int step = 0; step < 3000; ++step) {
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    // Now and then past the end: the file grows, the gap never written.
    const std::size_t k = (x >> 33) % (step % 97 == 0 ? fields.size() + 5 : fields.size());
    const std::string& key = keys[(x >> 20) % keys.size()];
    if (k >= fields.size()) fields.resize(k + 1, std::string(kWidth, '\0'));
    fields[k] = key;
    index.Set(static_cast<std::uint32_t>(k + 1), Record(key));
    for (const char* probe : {"1", "22", "333", "4444", "5", "66", "7", "8"}) {
      ASSERT_EQ(index.Holding(probe), ByPass(fields, probe)) << "step " << step << ", key " << probe;
    }
  }
}

TEST(RecordKeys, BlankAndNeverWrittenFieldsAreNoKey) {
  RecordKeys index(kOffset, kWidth);
  index.Build(Record("    ") + std::string(kLength, '\0') + Record("9"), kLength);
  EXPECT_TRUE(index.Holding("").empty());
  EXPECT_TRUE(index.Holding(std::string(kWidth, '\0')).empty());
  EXPECT_EQ(index.Holding("9"), std::vector<std::uint32_t>{3});
  // A partial tail counts as one more record.
  index.Build(Record("1") + Record("2").substr(0, 4), kLength);
  EXPECT_EQ(index.Holding("1"), std::vector<std::uint32_t>{1});
  EXPECT_TRUE(index.Holding("2").empty()) << "the field is cut short: 2 NUL NUL";
}

TEST(RecordKeys, AWideFieldsBlanksAtEitherEndAreNoPartOfItsKey) {
  // Fields of 20 bytes (the blanks at the end are passed a word at a time),
  // each with the key it must be found by; "" for none.
  const std::vector<std::pair<std::string, std::string>> fields{
      {"AB124435", "AB124435"},         {"AB124435  ", "AB124435"},  {"  AB124435", "AB124435"},
      {"A", "A"},                       {"       A", "A"},           {"A B", "A B"},
      {"12345678 9", "12345678 9"},     {"123456789", "123456789"},  {std::string(20, 'x'), std::string(20, 'x')},
      {std::string(19, 'x'), std::string(19, 'x')}, {"", ""},       {std::string(12, ' ') + "Z", "Z"},
  };
  constexpr std::size_t kWide = 20, kAt = 3, kRecordLength = 30;
  std::string file;
  for (const auto& f : fields) {
    std::string record(kRecordLength, '-');
    std::string field = f.first;
    field.resize(kWide, ' ');
    file += record.replace(kAt, kWide, field);
  }
  RecordKeys index(kAt, kWide);
  index.Build(file, kRecordLength);
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const std::string& key = fields[k].second;
    if (key.empty()) continue;
    std::vector<std::uint32_t> expected;
    for (std::size_t j = 0; j < fields.size(); ++j) {
      if (fields[j].second == key) expected.push_back(static_cast<std::uint32_t>(j + 1));
    }
    EXPECT_EQ(index.Holding(key), expected) << "[" << fields[k].first << "]";
  }
  EXPECT_TRUE(index.Holding("AB124435 ").empty()) << "a key is asked for without its blanks";
}

}  // namespace
}  // namespace kvt
