// The reader of other programs' CSV files reads plain lines by a fast scan
// and every other line by the general reader: read both ways, any file must
// give the same records, values and marks.

#include <cstddef>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  using kvt::outside_csv_detail::ReadOutsideCsvWith;
  for (const std::optional<char> separator : {std::optional<char>(), std::optional<char>(','), std::optional<char>('\t')})
    for (const kvt::CsvLimits limits : {kvt::CsvLimits{}, kvt::CsvLimits{16, 4}})
      if (!Alike(ReadOutsideCsvWith(bytes, separator, limits, true), ReadOutsideCsvWith(bytes, separator, limits, false)))
        __builtin_trap();
  return 0;
}
