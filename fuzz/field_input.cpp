// Field input must never crash on any bytes, and a field written with
// QuoteField must read back as exactly that one field.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fs/FieldInput.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"

namespace {

// Builds the text expected back from QuoteField: line breaks dropped and double quotes turned
// single, so a"b followed by a line break and c gives a'bc.
std::string AsWritten(const std::string& value) {
  std::string expected;
  for (char c : value) {
    if (c == '\r' || c == '\n') continue;
    expected += c == '"' ? '\'' : c;
  }
  return expected;
}

// Commas must not split the value: x,y has to come back as one field.
void CheckRoundTrip(const std::string& value) {
  const std::vector<std::string> fields = kvt::SplitFields(kvt::QuoteField(value));
  if (fields.size() != 1 || fields[0] != AsWritten(value)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = kvt::SplitLines(bytes);
  for (const std::string& line : lines) {
    if (line.find_first_of("\r\n") != std::string::npos) __builtin_trap();
    for (const std::string& field : kvt::SplitFields(line)) {
      // The result is discarded; only getting through the conversion counts.
      static_cast<void>(kvt::NumberText(kvt::Val(field)));
      CheckRoundTrip(field);
    }
  }
  kvt::FieldReader reader(lines);
  // Rotates text, number and long reads; the loop ends only if these reads bring the reader to its
  // end.
  for (std::size_t i = 0; !reader.AtEnd(); ++i) {
    if (i % 3 == 0) static_cast<void>(reader.NextText());
    if (i % 3 == 1) static_cast<void>(reader.NextNumber());
    if (i % 3 == 2) static_cast<void>(reader.NextLong());
  }
  // The raw input may hold line breaks, which the fields above cannot.
  CheckRoundTrip(bytes);
  return 0;
}
