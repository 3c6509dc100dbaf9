// Lines from another program's export must never crash the reader, and
// the fields of every line that reads, written again by the one CSV
// writer, must read back as the same fields; guarded, as the same fields
// once the guard is off, none of them a formula.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fs/TextFile.h"
#include "platform/text/CsvRead.h"
#include "platform/text/CsvText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const kvt::CsvLimits roomy{1u << 20, 64};
  for (const std::string& line : kvt::SplitLines(bytes)) {
    for (const char separator : {',', '\t'}) {
      const kvt::CsvLine read = kvt::ReadCsvLine(line, separator);
      if (read.end != kvt::CsvLineEnd::Read) {
        if (!read.fields.empty()) __builtin_trap();
        continue;
      }
      if (read.fields.empty() || read.fields.size() > 64) __builtin_trap();
      std::string written;
      for (std::size_t k = 0; k < read.fields.size(); ++k) written += (k ? "," : "") + kvt::CsvField(read.fields[k]);
      const kvt::CsvLine again = kvt::ReadCsvLine(written, ',', roomy);
      if (again.end != kvt::CsvLineEnd::Read || again.fields != read.fields) __builtin_trap();
      // Guarded, no cell runs as a formula, and the guard comes off exactly.
      std::string guarded;
      for (std::size_t k = 0; k < read.fields.size(); ++k)
        guarded += (k ? "," : "") + kvt::CsvField(read.fields[k], kvt::CsvFormulas::Guarded);
      const kvt::CsvLine safe = kvt::ReadCsvLine(guarded, ',', roomy);
      if (safe.end != kvt::CsvLineEnd::Read || safe.fields.size() != read.fields.size()) __builtin_trap();
      for (std::size_t k = 0; k < safe.fields.size(); ++k)
        if (kvt::RunsAsFormula(safe.fields[k]) || kvt::FormulaGuardRemoved(safe.fields[k]) != read.fields[k])
          __builtin_trap();
    }
  }
  return 0;
}
