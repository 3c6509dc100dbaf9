// The reader of other programs' CSV files reads plain lines by a fast scan
// and every other line by the general reader: read both ways, any file must
// give the same records, values and marks, and the reading that leaves a
// plain line where the scan found its values the same values.

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/OutsideCsv.h"

namespace {

bool Alike(const kvt::OutsideCsv& a, const kvt::OutsideCsv& b) {
  if (a.separator != b.separator || a.utf8 != b.utf8 || a.records.size() != b.records.size()) return false;
  for (std::size_t r = 0; r < a.records.size(); ++r) {
    const kvt::OutsideRecord &x = a.records[r], &y = b.records[r];
    if (x.line != y.line || x.lines != y.lines || x.text != y.text || x.end != y.end || x.marked != y.marked) return false;
    if (x.values.size() != y.values.size() || x.faults.size() != x.values.size() || y.faults.size() != y.values.size())
      return false;
    for (std::size_t k = 0; k < x.values.size(); ++k)
      if (x.values[k] != y.values[k] || x.faults[k] != y.faults[k]) return false;
  }
  return true;
}

// A plain line left where the scan found its values: each value made from
// it must be the whole reading's, any other record read whole.
bool PlainAlike(std::string_view bytes, std::optional<char> separator, const kvt::CsvLimits& limits,
                const kvt::OutsideCsv& whole) {
  std::deque<std::string> rooms;
  kvt::OutsideCsvStream stream(bytes, separator, limits, rooms);
  kvt::OutsideRecord record;
  kvt::PlainLine plain;
  std::vector<std::string_view> values;
  std::vector<kvt::CsvValueFault> faults;
  std::size_t r = 0;
  for (; stream.NextPlain(record, plain, values, faults); ++r, values.clear(), faults.clear()) {
    if (r >= whole.records.size()) return false;
    const kvt::OutsideRecord& w = whole.records[r];
    if (record.line != w.line || record.text != w.text || record.end != w.end) return false;
    if (plain.plain) {
      if (w.marked || plain.count != w.values.size() || plain.blank != w.Blank() || plain.Last() != w.values.back())
        return false;
      for (std::size_t k = 0; k < plain.count; ++k)
        if (plain.Value(k) != w.values[k]) return false;
    } else if (record.lines != w.lines || record.marked != w.marked ||
               !std::equal(record.values.begin(), record.values.end(), w.values.begin(), w.values.end()) ||
               !std::equal(record.faults.begin(), record.faults.end(), w.faults.begin(), w.faults.end())) {
      return false;
    }
  }
  return r == whole.records.size() && stream.Utf8() == whole.utf8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  using kvt::outside_csv_detail::ReadOutsideCsvWith;
  for (const std::optional<char> separator : {std::optional<char>(), std::optional<char>(','), std::optional<char>('\t')})
    for (const kvt::CsvLimits limits : {kvt::CsvLimits{}, kvt::CsvLimits{16, 4}}) {
      const kvt::OutsideCsv general = ReadOutsideCsvWith(bytes, separator, limits, false);
      if (!Alike(ReadOutsideCsvWith(bytes, separator, limits, true), general)) __builtin_trap();
      if (!PlainAlike(bytes, separator, limits, general)) __builtin_trap();
    }
  return 0;
}
