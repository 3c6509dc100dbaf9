#pragma once
// The program's version date ("08-09-21") is written month first by its
// maker; it is read that way on every system, whatever its date order.

#include <optional>
#include <string>

#include "platform/clock/Date.h"

namespace kvt {

std::optional<Date> ReadVersionDate(const std::string& text);

// Whether the version date lies before August 1 of the school year that
// kvtDir's last two digits name (a program left from an earlier year).
// A version date that does not read as a date counts as earlier.
bool VersionFromEarlierYear(const std::string& versionDate, const std::string& kvtDir);

}  // namespace kvt
