#pragma once
// Names that follow from the configured school year (its first calendar year).

#include <string>

namespace kvt {

// "kvt" and the last two digits of the year, leading zero kept: "kvt21", "kvt09".
inline std::string KvtDirName(int schoolYear) {
  const int yy = ((schoolYear % 100) + 100) % 100;
  return std::string("kvt") + static_cast<char>('0' + yy / 10) + static_cast<char>('0' + yy % 10);
}

}  // namespace kvt
