/*
 * Keeps a station's rolling window length in a one-number file that stands only while the length
 * differs from 14 days. Reading falls back to 14 for a missing, empty or unusable file, so a
 * reader cannot tell these from the standard choice.
 */
#include "core/settings/RollingWindow.h"

#include <cmath>

#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"

namespace kvt {

// The bounds are tested after the cut and before the cast: "366.7" gives 366, "0.9" becomes 0 and
// is refused.
std::optional<long> WindowDaysOf(const std::string& text) {
  const double days = std::trunc(Val(text));
  if (days < 1 || days > static_cast<double>(kLongestWindowDays)) return std::nullopt;
  return static_cast<long>(days);
}

long ReadDaysInWindow(const FileSystem& fs) {
  if (!fs.FileExists(kDaysInWindowFile)) return kStandardWindowDays;
  const std::vector<std::string> lines = ReadLines(fs, kDaysInWindowFile);
  const std::vector<std::string> fields = lines.empty() ? std::vector<std::string>{} : SplitFields(lines[0]);
  return fields.empty() ? kStandardWindowDays : WindowDaysOf(fields[0]).value_or(kStandardWindowDays);
}

void WriteDaysInWindow(FileSystem& fs, long days) {
  if (days != kStandardWindowDays) {
    ReplaceLines(fs, kDaysInWindowFile, {std::to_string(days)});
    return;
  }
  if (!fs.FileExists(kDaysInWindowFile)) return;
  try {
    fs.Kill(kDaysInWindowFile);
  } catch (const FileError& e) {
    // The file may vanish between the check and the delete; that is the state wanted, so only
    // other errors go on.
    if (e.Number() != ErrFileNotFound) throw;
  }
}

}  // namespace kvt
