#pragma once
// The code tables of site.dat that name what a history entry stands for.
// Positions count from 1 as in the code texts: the name of the code at
// position p of InfractionCodes is InfractionNames[p - 1].
// Header-only plain data: the program state holds them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

inline constexpr std::string_view kConsequenceCodes = "1234567ABCDEFGHI";

struct SiteTables {
  std::string InfractionCodes = "0";
  std::vector<std::string> InfractionNames{"Absent/Excused-Reprint the Slip"};
  std::string MinorCodes;
  std::vector<std::string> MinorNames;
  std::string DirectCodes;
  std::vector<std::string> DirectInfractionLines;
  // Rows 0 to 16, columns title and slip text; row InStr(kConsequenceCodes, c)
  // belongs to the consequence code c, row 0 is "free".
  std::array<std::array<std::string, 2>, 17> ConsequenceTable{};
};

}  // namespace kvt
