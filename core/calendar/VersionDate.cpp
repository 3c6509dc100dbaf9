/*
 * Reads month-first date texts the same way on every system and compares one with August 1 of the
 * year a folder name ends in.
 */
#include "core/calendar/VersionDate.h"

namespace kvt {

std::optional<Date> ReadVersionDate(const std::string& text) {
  const DateFormat monthFirst(DateSettings{DateOrder::MonthFirst, "mm-dd-yy", true});
  return monthFirst.Parse(text, 0);
}

bool VersionFromEarlierYear(const std::string& versionDate, const std::string& kvtDir) {
  const std::string digits = kvtDir.size() >= 2 ? kvtDir.substr(kvtDir.size() - 2) : kvtDir;
  const std::optional<Date> version = ReadVersionDate(versionDate);
  const std::optional<Date> yearStart = ReadVersionDate("08-01-" + digits);
  // Checked first: a folder ending that makes no date gives false, even when the version date is
  // unreadable too.
  if (!yearStart) return false;
  return !version || *version < *yearStart;
}

}  // namespace kvt
