// kvt.dat is typed by hand at times: any bytes must load without a crash,
// a repaired postal-code line must read back as one, and a setting line
// written through the line rule must read back as written.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/KvtFile.h"
#include "core/settings/SettingsLine.h"
#include "platform/fs/TextFile.h"

namespace {

bool PostalCodePresent(const std::vector<std::string>& lines) {
  kvt::KvtLineReader reader(lines);
  std::string school;
  kvt::KvtSettings settings;
  kvt::ReadKvtHead(reader, school, settings);
  return kvt::ReadKvtTail(reader, settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = kvt::SplitLines(bytes);
  if (!PostalCodePresent(lines) && !PostalCodePresent(kvt::WithPostalCodeLine(lines))) __builtin_trap();

  // The first line's text as a value for line (size % 30) + 1.
  const std::string value = lines.empty() ? std::string() : lines.front();
  std::vector<std::string> written = lines;
  const std::size_t n = size % 30 + 1;
  kvt::SetSettingLine(written, n, value);
  kvt::SettingsLineReader reader(written);
  std::string read;
  for (std::size_t i = 0; i < n; ++i) reader.ReadSiteLine(read);
  if (reader.HitEnd() || read != kvt::SafeSettingValue(value)) __builtin_trap();
  return 0;
}
