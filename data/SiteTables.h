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

  // site.dat as SITEdata loads it. Demerit digits stand at the same
  // positions as their codes ("0" for the built-in code).
  std::string InfractionDemerits = "0";
  std::string FadingCodes, CallHomeCodes;
  std::string MinorDemerits;
  std::string FadingMinorCodes, CallHomeMinorCodes;
  int ExtraCodeCap = 0;  // extra-code entries add no demerits

  // Header lines 1 to 13.
  std::string PrincipalTitle = "Principal";
  bool SaveTimeMode = false;
  bool OnePerPage = false;
  long LevelOneMax = 0, LevelTwoMax = 10, LevelThreeMax = 20, LevelFourStart = 21;
  std::string CallHomeOn = "yes";
  long CallHomeDays = 21, CallHomeEvents = 3;
  std::string NonProgOn = "yes";
  long NonProgDays = 7, ShortWindowDays = 7;
  std::string GroupRatingOn = "yes";
  std::string BetterListOn = "yes";
  std::string VerificationCode;  // empty until site.dat is loaded
  long AttendanceCopies = 1;

  // The options tail after section 5.
  std::string MinorWord = "Minor";
  std::string TimeOutRule = "no";
  std::string CounselorAlertOn = "no";
  std::string SpecialMessage = "no";
  long FadingDays = 0;

  // The rolling window in days (DaysInWindow.txt when present).
  long DaysInWindow = 14;
  // Level titles 0 to 4 (QXalias.dat); title 0 names award slips.
  std::array<std::string, 5> LevelTitles{"All Star", "Quorin Level One", "Quorin Level Two",
                                         "Quorin Level Three", "Quorin Level Four"};
};

}  // namespace kvt
