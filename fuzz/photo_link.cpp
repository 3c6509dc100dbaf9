// The photo link file's first line, ratio.txt and the photo paths of
// kvt.dat: any bytes read without a crash, and the year-folder rewrite
// changes nothing but whole folder names.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/PhotoSettings.h"
#include "platform/fs/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = kvt::SplitLines(bytes);
  const long fields = kvt::CountLinkFields(lines.empty() ? std::string() : lines.front());
  if (fields < 1) __builtin_trap();
  static_cast<void>(kvt::PhotoRatioFrom(lines));
  const std::string moved = kvt::WithYearFolder(bytes, "kvt20", "kvt21");
  if (moved.size() != bytes.size()) __builtin_trap();
  if (kvt::WithYearFolder(moved, "kvt20", "kvt21") != moved) __builtin_trap();
  return 0;
}
