/*
 * Turns the text of the settings file into an InstallSettings. Parsing starts from the defaults
 * and overwrites a field only when a line gives an acceptable value, so a bad line costs no more
 * than itself. Start date, date order and short date pattern depend on one another and are settled
 * after the last line, before the school year is worked out. The loaders find the home folder and
 * the file, then hand over to the same parser.
 */
#include "state/InstallSettings.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/text/ByteText.h"

namespace kvt {
namespace {

// Case does not matter; any other word, an empty value included, keeps the fallback.
bool ParseBool(const std::string& v, bool fallback) {
  const std::string l = AsciiLower(v);
  if (l == "1" || l == "yes" || l == "true" || l == "on") return true;
  if (l == "0" || l == "no" || l == "false" || l == "off") return false;
  return fallback;
}

std::filesystem::path HomeOrRoot(const std::filesystem::path& home) {
  return home.empty() ? std::filesystem::path("/") : home;
}

// A drive's folder: "~" and "~/..." under home; only absolute folders, as a
// relative one would follow the process's current folder. Spelled in
// normal form without a trailing separator, so every drive root reads alike.
std::optional<std::filesystem::path> DriveFolder(const std::string& v, const std::filesystem::path& home) {
  std::string native = v;
  if (v == "~" || v.rfind("~/", 0) == 0) {
    // A home of "/" is stripped to an empty base, so "~/data" still gives "/data".
    std::string base = HomeOrRoot(home).string();
    while (!base.empty() && base.back() == '/') base.pop_back();
    // With home "/home/u", "~/data" becomes "/home/u//data" here, and the normal form below folds
    // the double slash.
    native = base + "/" + v.substr(1);
  }
  const std::filesystem::path folder = std::filesystem::path(native).lexically_normal();
  if (!folder.is_absolute()) return std::nullopt;
  std::string spelled = folder.string();
  while (spelled.size() > 1 && spelled.back() == '/') spelled.pop_back();
  return std::filesystem::path(spelled);
}

std::optional<int> ParseYear(const std::string& v) {
  // At most four digits are let through, so the sum below cannot overflow.
  if (v.empty() || v.size() > 4) return std::nullopt;
  int y = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    y = y * 10 + (c - '0');
  }
  if (y < 1990 || y > 2200) return std::nullopt;
  return y;
}

std::string DefaultStartDate(int schoolYear) { return "AUG 8, " + std::to_string(schoolYear); }

}  // namespace

InstallSettings DefaultInstallSettings(const std::filesystem::path& home) {
  InstallSettings s;
  s.defaultStartDate = DefaultStartDate(s.schoolYear);
  // A relative home yields no folder, and c: then falls back to "/".
  s.drives['c'] = DriveFolder("~", home).value_or(std::filesystem::path("/"));
  return s;
}

int SchoolYearContaining(Date date, int startMonth, int startDay) {
  // With a start of August 8, August 7, 2022 belongs to 2021 and August 8, 2022 to 2022.
  const bool beforeStart = date.month < startMonth || (date.month == startMonth && date.day < startDay);
  return beforeStart ? date.year - 1 : date.year;
}

InstallSettings ParseInstallSettings(const std::string& text, const std::filesystem::path& home, Date today) {
  InstallSettings s = DefaultInstallSettings(home);
  bool yearGiven = false;
  // Checked once all lines are in, as they depend on other keys.
  std::string startDate, shortDate;
  // Kept apart from s.dates, so that the short date pattern can overrule it whichever line comes
  // first.
  std::optional<DateOrder> order;
  // A byte order mark from an editor would hide the first key.
  const bool bom = text.rfind("\xEF\xBB\xBF", 0) == 0;
  std::istringstream in(bom ? text.substr(3) : text);
  std::string line;
  while (std::getline(in, line)) {
    const std::string t = TrimWhitespace(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    // Split at the first "=", so a value may itself contain one.
    const auto eq = t.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = AsciiLower(TrimWhitespace(t.substr(0, eq)));
    const std::string value = TrimWhitespace(t.substr(eq + 1));
    if (key == "schoolyear") {
      // A refused year leaves yearGiven false: "SchoolYear=21" is below 1990, so the year is still
      // taken from today.
      if (const auto y = ParseYear(value)) {
        s.schoolYear = *y;
        yearGiven = true;
      }
    } else if (key == "startdate") {
      startDate = value;
    } else if (key == "fullnetworkingmark") {
      // An empty mark would mark every school; the network administration
      // program reads line 1 up to its first comma.
      if (!value.empty() && value.find(',') == std::string::npos && value.find('"') == std::string::npos)
        s.fullNetworkingMark = value;
    } else if (key == "canada") {
      s.canada = ParseBool(value, s.canada);
    } else if (key == "startcodeon") {
      s.startCodeOn = ParseBool(value, s.startCodeOn);
    } else if (key == "noupdatereports") {
      s.noUpdateReports = ParseBool(value, s.noUpdateReports);
    } else if (key == "csvformulasafe") {
      s.csvFormulaSafe = ParseBool(value, s.csvFormulaSafe);
    } else if (key == "multitrackschool") {
      s.multiTrackSchool = ParseBool(value, s.multiTrackSchool);
    } else if (key == "supportphone") {
      s.supportPhone = value;
    } else if (key == "tollfreephone") {
      s.tollFreePhone = value;
    } else if (key == "supportaddress") {
      s.supportAddress = value;
    } else if (key == "makerwebaddress") {
      s.makerWebAddress = value;
    } else if (key == "supportcontact") {
      s.supportContact = value;
    } else if (key == "supportfax") {
      s.supportFax = value;
    } else if (key == "dayitemserver") {
      s.dayItemServer = value;
    } else if (key == "verificationcode") {
      s.verificationCode = value;
    } else if (key == "supportcode") {
      s.supportCode = value;
    } else if (key == "adminaccesskey") {
      s.adminAccessKey = value;
    } else if (key == "dateorder") {
      const std::string l = AsciiLower(value);
      if (l == "dmy" || l == "dayfirst") order = DateOrder::DayFirst;
      if (l == "mdy" || l == "monthfirst") order = DateOrder::MonthFirst;
    } else if (key == "shortdate") {
      if (ShortDatePatternOrder(value)) shortDate = value;
    } else if (key == "timeform") {
      if (value == "12") s.dates.twelveHour = true;
      if (value == "24") s.dates.twelveHour = false;
    } else if (key.size() == 7 && key.rfind("drive.", 0) == 0 &&
               IsAsciiLetter(key[6])) {
      // The key is already lower case, so "Drive.A" is stored under 'a'. A "drive.c" line replaces
      // the home folder.
      if (const auto folder = DriveFolder(value, home)) s.drives[key[6]] = *folder;
    }
  }
  // The system reads dates in the order it writes them: a day-first or
  // month-first pattern fixes the order; without one the order picks the
  // pattern. Only a year-first pattern leaves the order to its own key.
  if (order) s.dates.order = *order;
  if (!shortDate.empty()) {
    s.dates.shortDate = shortDate;
    const char first = AsciiLower(shortDate[0]);
    // Dereferenced without a test because only patterns for which ShortDatePatternOrder gave an
    // order were kept above.
    if (first != 'y') s.dates.order = *ShortDatePatternOrder(shortDate);
  } else if (s.dates.order == DateOrder::DayFirst) {
    s.dates.shortDate = "d/m/yyyy";
  }
  // Built only now, since StartDate is read by the final order: "3/8/2022" is August 3 day first
  // and March 8 month first.
  const DateFormat format(s.dates);
  if (!yearGiven && today.IsSet()) {
    // Only month and day of the start are used. Without a StartDate, March 3, 2024 lies before
    // August 8, so the school year is 2023.
    const Date start = format.Parse(startDate, today.year).value_or(Date{today.year, 8, 8});
    s.schoolYear = SchoolYearContaining(today, start.month, start.day);
  }
  s.defaultStartDate = DefaultStartDate(s.schoolYear);
  // Comes after the derived default, so a StartDate that is no date leaves "AUG 8, " and the year
  // standing.
  if (!startDate.empty() && format.IsDate(startDate, s.schoolYear)) s.defaultStartDate = startDate;
  return s;
}

std::filesystem::path DesktopHomeFolder(const char* homeVariable, const char* accountHome) {
  // A relative or empty HOME is passed over, as drives need absolute folders.
  if (homeVariable && homeVariable[0] == '/') return homeVariable;
  if (accountHome && accountHome[0] == '/') return accountHome;
  return "/";
}

InstallSettings LoadDesktopInstallSettings(const std::filesystem::path& programFolder, Date today) {
  // Null when the user has no account entry, hence the test before pw_dir is read.
  const passwd* account = getpwuid(getuid());
  const std::filesystem::path home =
      DesktopHomeFolder(std::getenv("HOME"), account ? account->pw_dir : nullptr);
  return LoadInstallSettings(programFolder / kInstallSettingsFile, home, today);
}

InstallSettings LoadInstallSettings(const std::filesystem::path& file,
                                    const std::filesystem::path& home, Date today) {
  std::ifstream in(file, std::ios::binary);
  // A missing file is parsed as empty text instead of returning the plain defaults, so the school
  // year still follows today.
  if (!in) return ParseInstallSettings("", home, today);
  std::ostringstream text;
  text << in.rdbuf();
  return ParseInstallSettings(text.str(), home, today);
}

}  // namespace kvt
