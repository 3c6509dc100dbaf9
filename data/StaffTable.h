#pragma once
// The staff table of teacher.dat: row n of the table is rows[n - 1].
// A row keyed "zz" ends it; readers also stop at the last row.
// Header-only plain data: the program state holds it.

#include <string>
#include <vector>

namespace kvt {

inline constexpr const char* kStaffEndKey = "zz";

struct StaffRow {
  std::string key;   // column 0: the StaffKey (characters 1 and 2)
  std::string code;  // column 1: the rest of the line (code, optional "*")
};

using StaffRows = std::vector<StaffRow>;

}  // namespace kvt
