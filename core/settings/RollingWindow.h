#pragma once
// The length of the rolling demerit window, one station's own choice:
// DaysInWindow.txt in the data folder holds it while it is not 14 days.
// Every reader and writer goes by these, so a count the window cannot
// take never comes in from the file or from the user.

#include <optional>
#include <string>

namespace kvt {

class FileSystem;

inline constexpr const char* kDaysInWindowFile = "DaysInWindow.txt";
inline constexpr long kStandardWindowDays = 14;
inline constexpr long kLongestWindowDays = 366;

// The whole days of the text's leading number when the window can take
// them (1 to kLongestWindowDays); a fraction is cut to its whole days.
std::optional<long> WindowDaysOf(const std::string& text);

// The first field of the file's first line when the file stands and holds
// a count the window can take; else 14.
long ReadDaysInWindow(const FileSystem& fs);

// The file written whole (work file renamed over it), or removed for 14
// days. FileError when that fails; the file is then its old self.
void WriteDaysInWindow(FileSystem& fs, long days);

}  // namespace kvt
