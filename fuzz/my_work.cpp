// MyWork.txt: any bytes give IDs without surrounding blanks, none empty.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/lookup/StationName.h"
#include "core/settings/EditorMarks.h"
#include "platform/fs/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& id : kvt::MyWorkIds(kvt::SplitLines(bytes))) {
    // Emptiness is tested first, because front() and back() need at least one character.
    if (id.empty() || id.front() == ' ' || id.back() == ' ') __builtin_trap();
  }
  // The first 40 bytes also serve as a station name; an accepted one must hold no slash,
  // backslash, colon or line break.
  const std::string name = bytes.substr(0, 40);
  if (kvt::IsValidStationName(name) && name.find_first_of("\\/:\r\n") != std::string::npos) __builtin_trap();
  return 0;
}
