#pragma once
// The Options #1 settings as the page holds them (as typed): the level
// maxima and titles, the print economy, the call-home, non-progressive and
// short-window settings, the lists and the verification code; their range
// checks, and the 13 header lines of site.dat they are saved as.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/SiteTables.h"

namespace kvt {

enum class PrintEconomy { SavePaper, SaveTime, OnePerPage };

struct Options1Fields {
  std::string max1 = "0", max2 = "10", max3 = "20";
  PrintEconomy economy = PrintEconomy::SavePaper;
  bool callHome = false;
  std::string callHomeEvents = "3", callHomeDays = "21";
  bool nonProg = false;
  std::string nonProgDays = "0", shortWindow = "7";
  std::string principal, verificationCode, copies = "1";
  bool groupRating = false, betterList = false;
  std::string extraText;
  std::array<std::string, 5> aliases;
};

// The leading number of a box, as every check reads it ("abc" is 0).
long BoxNumber(const std::string& text);

Options1Fields Options1FromSettings(const SiteTables& t, const std::string& extraText);

struct Options1Reset {
  bool any = false;         // the one warning
  bool levelOrder = false;  // the three maxima put back, with a beep
};
// The save's range checks in order, each failing one putting its default
// in the box. The maxima are reset too when level Two is above 1000, which
// line 3 cannot carry beside level One.
Options1Reset ResetOutOfRange(Options1Fields& f, const std::string& principalInForce,
                              const std::string& defaultVerificationCode, const std::array<std::string, 5>& defaultTitles);

// The 13 header lines.
std::vector<std::string> SiteHeaderLines(const Options1Fields& f);

// Why a header text cannot be saved as typed: the reader would take it for
// a comment line and every later header line would move up by one.
std::optional<std::string> HeaderTextRefusal(const std::string& text, const std::string& what);

}  // namespace kvt
