#pragma once
// Installation settings: the values that have no file of their own in the
// data folder. They live in "KVTinstall.ini" in the program folder, one
// "Key=Value" a line; lines starting with ";" or "#" are comments. A missing
// file or key takes the default below.

#include <filesystem>
#include <map>
#include <string>

#include "platform/clock/Date.h"
#include "platform/text/CsvText.h"

namespace kvt {

struct InstallSettings {
  int schoolYear = 2021;                     // first calendar year of the year
  std::string defaultStartDate = "AUG 8, 2021"; // "AUG 8, " + schoolYear unless StartDate is a date
  // The fixed text in front of the school name on kvt.dat line 1 while the
  // site uses Full Networking (with sharing.txt in the data folder).
  std::string fullNetworkingMark = "FullNetworking:";
  bool canada = false;                       // CANADA
  bool startCodeOn = false;                  // StartCodeOn
  bool noUpdateReports = false;              // NoUpdateReports
  // CsvFormulaSafe: CSV exports put an apostrophe before a text a
  // spreadsheet would run as a formula (CsvFormulas::Guarded); on unless
  // the installation says 0, as names and phones come from typing and
  // from other programs.
  bool csvFormulaSafe = true;
  // MultiTrackSchool: a school of several tracks, whose restart markers
  // are set from the first eight grade boxes only.
  bool multiTrackSchool = false;
  std::string supportPhone = "(555) 010-0199";
  std::string tollFreePhone = "1-800-555-0199";
  std::string supportAddress = "support@kvt.example";
  std::string makerWebAddress = "https://kvt.example/";
  std::string supportContact = "KVT Support";
  std::string supportFax = "(555) 010-0198";
  // The information web server whose day item the web pages link to
  // (tag WDAY); empty: no link.
  std::string dayItemServer;
  std::string verificationCode = "716";      // site.dat line 12 default
  // The support code some maintenance tools take besides the verification
  // code; empty: none is taken (there is no built-in one).
  std::string supportCode;
  // AdminAccessKey: the network administration program's access key,
  // chosen by the school's administrator; normally the Argon2id digest
  // (platform/sign/PasswordHash.h). Empty: the program cannot be opened.
  std::string adminAccessKey;
  DateSettings dates;
  // Drive letters (lower case) to native folders; c: is the home folder.
  std::map<char, std::filesystem::path> drives;
};

// How every CSV export writes its cells.
inline CsvFormulas ExportFormulas(const InstallSettings& install) {
  return install.csvFormulaSafe ? CsvFormulas::Guarded : CsvFormulas::AsTyped;
}

inline constexpr const char* kInstallSettingsFile = "KVTinstall.ini";

// Defaults, with c: mapped to home (the HOME folder, else "/").
InstallSettings DefaultInstallSettings(const std::filesystem::path& home);

// Reads the settings file; unknown keys and bad values keep their defaults.
// Given today, a file without SchoolYear (a fresh installation has no file)
// takes the school year that contains today: a year starts on its start
// date's month and day (August 8 unless StartDate says otherwise).
InstallSettings LoadInstallSettings(const std::filesystem::path& file,
                                    const std::filesystem::path& home, Date today = {});
// The folder drive c: stands for on the desktop: HOME when it is a whole
// path, as a shell takes it (and as tools/seed-sample-school lays the sample
// school out), else the account's home folder, else "/".
std::filesystem::path DesktopHomeFolder(const char* homeVariable, const char* accountHome);
// The settings of a program on the desktop: the file in its program folder,
// c: mapped to DesktopHomeFolder.
InstallSettings LoadDesktopInstallSettings(const std::filesystem::path& programFolder, Date today);
InstallSettings ParseInstallSettings(const std::string& text, const std::filesystem::path& home,
                                     Date today = {});

// The first calendar year of the school year that contains the date, for
// a year starting on that month and day.
int SchoolYearContaining(Date date, int startMonth, int startDay);

}  // namespace kvt
