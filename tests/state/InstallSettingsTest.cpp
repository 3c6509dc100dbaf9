/*
 * Checks how installation settings are read from text, from a file and from nothing at all. Text
 * goes through Parse with a fixed home folder, so the tests on values need no disk; those on files
 * load a temporary file, a missing path or the sample. A bad line must leave the setting as it
 * stood, which ExpectDefaults confirms against a fresh InstallSettings and fixed literals.
 * Settings that depend on each other, such as school year and start date or date order and short
 * date, are tested with their lines in both orders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "state/InstallSettings.h"
#include "tests/support/TempFolder.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

const fs::path kHome = "/home/office";

// Passes no date, so text without a SchoolYear line gives 2021 whatever day the tests run.
InstallSettings Parse(const std::string& text) { return ParseInstallSettings(text, kHome); }

void ExpectDefaults(const InstallSettings& s) {
  const InstallSettings d;
  EXPECT_EQ(s.schoolYear, 2021);
  EXPECT_EQ(s.defaultStartDate, "AUG 8, 2021");
  EXPECT_EQ(s.fullNetworkingMark, d.fullNetworkingMark);
  EXPECT_EQ(s.canada, d.canada);
  EXPECT_EQ(s.startCodeOn, d.startCodeOn);
  EXPECT_EQ(s.noUpdateReports, d.noUpdateReports);
  EXPECT_TRUE(s.csvFormulaSafe) << "spreadsheet-safe exports unless the installation says 0";
  EXPECT_FALSE(d.multiTrackSchool);
  EXPECT_EQ(s.supportPhone, d.supportPhone);
  EXPECT_EQ(s.makerWebAddress, d.makerWebAddress);
  EXPECT_EQ(s.verificationCode, "716");
  EXPECT_EQ(s.supportCode, "");  // none unless the installation sets one
  EXPECT_EQ(s.dates.order, DateOrder::MonthFirst);
  EXPECT_EQ(s.dates.shortDate, "m/d/yyyy");
  EXPECT_TRUE(s.dates.twelveHour);
  // The whole map is compared, so a refused drive line that still left an entry under another
  // letter fails here.
  EXPECT_EQ(s.drives, (std::map<char, fs::path>{{'c', kHome}}));
}

TEST(InstallSettings, MissingFileGivesDefaults) {
  ExpectDefaults(LoadInstallSettings("/nonexistent/KVTinstall.ini", kHome));
  ExpectDefaults(Parse(""));
  EXPECT_EQ(DefaultInstallSettings("").drives.at('c'), fs::path("/"));
}

TEST(InstallSettings, ReadsAFileWithWindowsLineEndsAndAByteOrderMark) {
  const fs::path tmpl = kvt::test::MakeTempFolder("kvt-install");
  const fs::path file = tmpl / kInstallSettingsFile;
  // The unnamed stream closes at the end of this statement, so the bytes are on file before the
  // load. SchoolYear must follow the mark directly: S is no hex digit and ends the \xBF escape,
  // while a key starting with C or A would be drawn into it.
  std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBFSchoolYear=2023\r\nCANADA=yes\r\n";
  const InstallSettings s = LoadInstallSettings(file, kHome);
  // Removed before the expectations, as the settings are already in memory and a failed check then
  // leaves no folder behind.
  fs::remove_all(tmpl);
  EXPECT_EQ(s.schoolYear, 2023);
  EXPECT_TRUE(s.canada);
}

TEST(InstallSettings, CommentsBlankLinesAndStrayTextAreSkipped) {
  ExpectDefaults(Parse("; SchoolYear=2030\n# CANADA=yes\n\n   \nSchoolYear 2030\njust words\n  ;FullNetworkingMark=FN\n"));
  // Keys match in any letter case, spaces around key and value are dropped, and an unknown key
  // does not disturb the lines before it.
  const InstallSettings s = Parse("  schoolYEAR  =  2024  \nFULLNETWORKINGMARK=NET~\nunknownkey=5\n");
  EXPECT_EQ(s.schoolYear, 2024);
  EXPECT_EQ(s.fullNetworkingMark, "NET~");
}

TEST(InstallSettings, ValuesOfEachKey) {
  const InstallSettings s = Parse(
      "SchoolYear=2022\nFullNetworkingMark=[Net]\nCANADA=1\nStartCodeOn=yes\nNoUpdateReports=on\nCsvFormulaSafe=0\n"
      "MultiTrackSchool=yes\n"
      "SupportPhone=(555) 010-0100\nTollFreePhone=1-800-555-0100\nSupportAddress=help@school.example\n"
      "MakerWebAddress=https://kvt.example/?a=b\nSupportContact=Ms. Office\nVerificationCode=123\n"
      "SupportCode=S-42\nTimeForm=24\n");
  EXPECT_EQ(s.schoolYear, 2022);
  EXPECT_EQ(s.fullNetworkingMark, "[Net]");
  EXPECT_TRUE(s.canada);
  EXPECT_TRUE(s.startCodeOn);
  EXPECT_TRUE(s.noUpdateReports);
  EXPECT_FALSE(s.csvFormulaSafe);
  // Unlike the other switches this one starts on, so an unreadable value has to leave it on; the 0
  // above turns it off.
  EXPECT_TRUE(Parse("CsvFormulaSafe=maybe\n").csvFormulaSafe);
  EXPECT_TRUE(Parse("CsvFormulaSafe=1\n").csvFormulaSafe);
  EXPECT_TRUE(s.multiTrackSchool);
  EXPECT_EQ(s.supportPhone, "(555) 010-0100");
  EXPECT_EQ(s.tollFreePhone, "1-800-555-0100");
  EXPECT_EQ(s.supportAddress, "help@school.example");
  EXPECT_EQ(s.makerWebAddress, "https://kvt.example/?a=b");  // "=" inside a value
  EXPECT_EQ(s.supportContact, "Ms. Office");
  EXPECT_EQ(s.verificationCode, "123");
  EXPECT_EQ(s.supportCode, "S-42");
  EXPECT_FALSE(s.dates.twelveHour);
  // The later of two valid lines wins: 24 clears twelveHour and 12 sets it again.
  EXPECT_TRUE(Parse("TimeForm=24\nTimeForm=12\n").dates.twelveHour);
}

TEST(InstallSettings, BadValuesKeepTheDefaults) {
  // Each line is parsed alone, so one refusal cannot hide another. Numbers must be whole and in
  // range, with no sign, inner space or trailing text; dates must exist, which 2/30 does not;
  // drives need a single letter and an absolute or home-based folder, and ~user is not taken as
  // home.
  for (const char* line :
       {"SchoolYear=abc", "SchoolYear=2021abc", "SchoolYear=1989", "SchoolYear=2201", "SchoolYear=",
        "SchoolYear=99999999999", "SchoolYear=+2023", "SchoolYear=20 23", "FullNetworkingMark=",
        "FullNetworkingMark=a,b", "FullNetworkingMark=\"x\"",
        "CANADA=2", "TimeForm=25", "TimeForm=24h", "DateOrder=ymd", "ShortDate=", "ShortDate=garbage",
        "ShortDate=mmm d, yyyy", "ShortDate=m/d-yyyy", "StartDate=not a date", "StartDate=2/30/2021",
        "Drive.d=relative/folder", "Drive.e=", "Drive.1=/srv", "Drive.cd=/srv", "Drive=/srv",
        "Drive.c=~user/kvt"}) {
    // ExpectDefaults reports failures at its own lines, so the trace is what names the offending
    // setting.
    SCOPED_TRACE(line);
    ExpectDefaults(Parse(std::string(line) + "\n"));
  }
}

// A bad line after a good one leaves the good value standing.
TEST(InstallSettings, BadValuesDoNotOverwriteGoodOnes) {
  // Taking just the leading digits of 2024abc would show here as 2024.
  EXPECT_EQ(Parse("SchoolYear=2023\nSchoolYear=2024abc\n").schoolYear, 2023);
  EXPECT_FALSE(Parse("TimeForm=24\nTimeForm=25\n").dates.twelveHour);
  EXPECT_TRUE(Parse("CANADA=yes\nCANADA=perhaps\n").canada);
  EXPECT_EQ(Parse("ShortDate=dd/mm/yyyy\nShortDate=dd/mm\n").dates.shortDate, "dd/mm/yyyy");
  EXPECT_EQ(Parse("Drive.d=/srv/a\nDrive.d=b\n").drives.at('d').string(), "/srv/a");
}

TEST(InstallSettings, DefaultStartDateFollowsTheSchoolYear) {
  EXPECT_EQ(Parse("SchoolYear=2023\n").defaultStartDate, "AUG 8, 2023");
  EXPECT_EQ(Parse("StartDate=8/10/2023\nSchoolYear=2023\n").defaultStartDate, "8/10/2023");
  EXPECT_EQ(Parse("SchoolYear=2023\nStartDate=Aug 10\n").defaultStartDate, "Aug 10");
  // Month first is the default order, so 13 would be the month; the date is refused and the start
  // falls back to AUG 8 of the configured year.
  EXPECT_EQ(Parse("SchoolYear=2023\nStartDate=13/8/2023\n").defaultStartDate, "AUG 8, 2023");
  // Read in the system's order, whichever line sets it.
  EXPECT_EQ(Parse("StartDate=13/8/2023\nDateOrder=dmy\n").defaultStartDate, "13/8/2023");
}

// A short date that puts day or month first settles the order, even against a DateOrder line after
// it. One starting with the year says neither, so DateOrder decides, or month first without it.
// With no usable ShortDate the pattern follows the order.
TEST(InstallSettings, DateOrderAndShortDateAgree) {
  struct Case {
    const char* text;
    DateOrder order;
    const char* shortDate;
  };
  const Case cases[] = {
      {"DateOrder=dmy\n", DateOrder::DayFirst, "d/m/yyyy"},
      {"DateOrder=DayFirst\n", DateOrder::DayFirst, "d/m/yyyy"},
      {"DateOrder=mdy\n", DateOrder::MonthFirst, "m/d/yyyy"},
      {"ShortDate=dd.mm.yyyy\n", DateOrder::DayFirst, "dd.mm.yyyy"},
      {"ShortDate=mm-dd-yy\nDateOrder=dmy\n", DateOrder::MonthFirst, "mm-dd-yy"},
      {"DateOrder=mdy\nShortDate=dd/mm/yyyy\n", DateOrder::DayFirst, "dd/mm/yyyy"},
      {"ShortDate=yyyy-mm-dd\nDateOrder=dmy\n", DateOrder::DayFirst, "yyyy-mm-dd"},
      {"ShortDate=yyyy-mm-dd\n", DateOrder::MonthFirst, "yyyy-mm-dd"},
      {"DateOrder=dmy\nShortDate=garbage\n", DateOrder::DayFirst, "d/m/yyyy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const InstallSettings s = Parse(c.text);
    EXPECT_EQ(s.dates.order, c.order);
    EXPECT_EQ(s.dates.shortDate, c.shortDate);
    // What the system writes it reads back.
    const DateFormat f(s.dates);
    // The 9th of January is the telling date: written 1/9/2022 and read day first, it would come
    // back as the 1st of September. August 15 has no such second reading, and February 29 needs a
    // leap year.
    for (const Date d : {Date{2021, 8, 15}, Date{2022, 1, 9}, Date{2024, 2, 29}})
      EXPECT_EQ(f.Parse(f.ShortDate(d), 2000), d) << f.ShortDate(d);
  }
}

TEST(InstallSettings, DriveLines) {
  // Letters are stored in lower case, and Drive.C replaces the home folder that c otherwise gets.
  // In the h line a/.. cancels out, the double slash becomes one and the ending slash goes, giving
  // /mnt/b/c.
  const InstallSettings s = Parse(
      "Drive.D=~/kvtdata\nDrive.e=~\nDrive.F=~/\nDrive.g=/mnt/share/\nDrive.C=/srv/kvt\n"
      "drive.h=/mnt/a/../b//c/\n");
  const std::map<char, fs::path> expected = {
      {'c', "/srv/kvt"},      {'d', "/home/office/kvtdata"}, {'e', "/home/office"},
      {'f', "/home/office"},  {'g', "/mnt/share"},           {'h', "/mnt/b/c"}};
  EXPECT_EQ(s.drives, expected);
  // Path equality compares element by element and overlooks doubled slashes, so the spelling is
  // compared as text too.
  for (const auto& [letter, folder] : s.drives) EXPECT_EQ(folder.string(), expected.at(letter).string());
}

TEST(InstallSettings, DriveLinesUnderAnEmptyOrSlashEndedHome) {
  // An empty home counts as the root, so ~/kvt becomes /kvt and neither a relative kvt nor //kvt.
  const InstallSettings empty = ParseInstallSettings("Drive.d=~/kvt\nDrive.e=~\n", "");
  EXPECT_EQ(empty.drives.at('c').string(), "/");
  EXPECT_EQ(empty.drives.at('d').string(), "/kvt");
  EXPECT_EQ(empty.drives.at('e').string(), "/");
  const InstallSettings slashed = ParseInstallSettings("Drive.d=~/kvt\n", "/home/office/");
  EXPECT_EQ(slashed.drives.at('c').string(), "/home/office");
  EXPECT_EQ(slashed.drives.at('d').string(), "/home/office/kvt");
}

// The school year changes on its start date, not on January 1. With AUG 20 configured, August 15,
// 2026 still belongs to 2025, though the default AUG 8 would already give 2026.
TEST(InstallSettings, WithoutASchoolYearTodaysSchoolYearIsTaken) {
  struct Case {
    const char* text;
    Date today;
    int year;
    const char* start;
  };
  const Case cases[] = {
      {"", {2026, 8, 7}, 2025, "AUG 8, 2025"},           // the day before the start
      {"", {2026, 8, 8}, 2026, "AUG 8, 2026"},           // the start itself
      {"", {2027, 1, 15}, 2026, "AUG 8, 2026"},          // spring of the year
      {"StartDate=AUG 20\n", {2026, 8, 15}, 2025, "AUG 20"},  // the configured start counts
      {"StartDate=AUG 20\n", {2026, 8, 20}, 2026, "AUG 20"},
      {"SchoolYear=2021\n", {2026, 9, 1}, 2021, "AUG 8, 2021"},  // the file's year wins
  };
  const fs::path missing = "/nonexistent/KVTinstall.ini";
  for (const Case& c : cases) {
    const InstallSettings s = ParseInstallSettings(c.text, kHome, c.today);
    EXPECT_EQ(s.schoolYear, c.year) << c.text << c.today.year << "-" << c.today.month << "-" << c.today.day;
    EXPECT_EQ(s.defaultStartDate, c.start) << c.text;
  }
  EXPECT_EQ(LoadInstallSettings(missing, kHome, {2030, 10, 1}).schoolYear, 2030);
  EXPECT_EQ(LoadInstallSettings(missing, kHome).schoolYear, 2021);  // no date known
}

TEST(InstallSettings, TheSampleSchoolKeepsItsYear) {
  const fs::path file = fs::path(__FILE__).parent_path() / ".." / ".." / "sample" / kInstallSettingsFile;
  // Stops here if the sample is absent, because loading a missing file gives defaults and the next
  // check would fail with a misleading year.
  ASSERT_TRUE(fs::exists(file)) << file;
  // October 2030 alone would give 2030, so 2021 can come only from the sample's own SchoolYear
  // line.
  EXPECT_EQ(LoadInstallSettings(file, kHome, {2030, 10, 1}).schoolYear, 2021);
}

// The first argument wins if it is an absolute path; null, empty or relative, it gives way to the
// account's folder, and with neither the root is taken.
TEST(InstallSettings, DriveCIsHomeFirstAsTheSampleSchoolsScriptTakesIt) {
  struct Case { const char* home; const char* account; const char* expected; };
  const Case cases[] = {
      {"/root", "/home/clerk", "/root"},        // sudo -E, a container, a shell that sets it
      {nullptr, "/home/clerk", "/home/clerk"},
      {"", "/home/clerk", "/home/clerk"},
      {"relative/home", "/home/clerk", "/home/clerk"},
      {nullptr, nullptr, "/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DesktopHomeFolder(c.home, c.account), std::filesystem::path(c.expected))
        << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
}  // namespace kvt
