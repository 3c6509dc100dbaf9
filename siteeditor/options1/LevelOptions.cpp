/*
 * Converts the Options #1 settings between the site tables, the text of the page's boxes and the
 * header lines of site.dat. Options1FromSettings produces the text, ResetOutOfRange repairs it and
 * SiteHeaderLines turns it into lines. Numbers stay as typed text in between and are read through
 * BoxNumber, so the checks and the saved lines agree on their value. SiteHeaderLines makes no
 * range check, so the fields should have been through ResetOutOfRange first.
 */
#include "siteeditor/options1/LevelOptions.h"

#include <cmath>

#include "core/settings/SettingsLine.h"
#include "platform/fs/FieldInput.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

constexpr long kLineThreeSpan = 1000;  // line 3 is level Two + 1000 x level One

std::string LowerYesNo(bool on) { return on ? "yes" : "no"; }

// Returns the test result so that callers can gather it with |=, which, unlike ||, still runs the
// later checks.
bool ResetIf(bool failed, std::string& box, const char* value) {
  if (failed) box = value;
  return failed;
}

}  // namespace

long BoxNumber(const std::string& text) {
  const double v = Val(text);
  // The negated test also catches NaN. The limit keeps the cast within a 32-bit long; larger
  // numbers count as 0, while "12.9" becomes 12.
  if (!(std::fabs(v) < 1e9)) return 0;
  return static_cast<long>(std::trunc(v));
}

Options1Fields Options1FromSettings(const SiteTables& t, const std::string& extraText) {
  Options1Fields f;
  f.principal = t.PrincipalTitle;
  f.max1 = std::to_string(t.LevelOneMax);
  f.max2 = std::to_string(t.LevelTwoMax);
  f.max3 = std::to_string(t.LevelThreeMax);
  // One per page wins when both flags are set.
  f.economy = t.OnePerPage ? PrintEconomy::OnePerPage : t.SaveTimeMode ? PrintEconomy::SaveTime : PrintEconomy::SavePaper;
  f.callHome = t.CallHomeOn.find("yes") != std::string::npos;
  f.callHomeEvents = std::to_string(t.CallHomeEvents);
  f.callHomeDays = std::to_string(t.CallHomeDays);
  f.nonProg = t.NonProgDays != 0;
  f.nonProgDays = f.nonProg ? std::to_string(t.NonProgDays) : "0";
  f.shortWindow = std::to_string(t.ShortWindowDays);
  f.groupRating = t.GroupRatingOn == "yes";
  f.betterList = t.BetterListOn == "yes";
  f.extraText = extraText;
  f.verificationCode = t.VerificationCode;
  f.copies = std::to_string(t.AttendanceCopies);
  f.aliases = t.LevelTitles;
  return f;
}

Options1Reset ResetOutOfRange(Options1Fields& f, const std::string& principalInForce,
                              const std::string& defaultVerificationCode, const std::array<std::string, 5>& defaultTitles) {
  Options1Reset r;
  bool any = false;
  // The single boxes are repaired before the order test. An empty level Two with a level Three of
  // 8 becomes 10 and 8, which fails that test, so the three go back to 0, 10 and 20. Equal maxima
  // pass.
  any |= ResetIf(BoxNumber(f.max2) < 1, f.max2, "10");
  any |= ResetIf(BoxNumber(f.max3) < 1, f.max3, "20");
  const long one = BoxNumber(f.max1), two = BoxNumber(f.max2), three = BoxNumber(f.max3);
  if (three < two || two < one || two > kLineThreeSpan || one < 0) {
    f.max1 = "0";
    f.max2 = "10";
    f.max3 = "20";
    r.levelOrder = any = true;
  }
  any |= ResetIf(BoxNumber(f.callHomeEvents) < 1, f.callHomeEvents, "3");
  any |= ResetIf(BoxNumber(f.callHomeDays) < 1, f.callHomeDays, "21");
  // Above 14 the box gets 7, not the limit.
  any |= ResetIf(BoxNumber(f.nonProgDays) > 14, f.nonProgDays, "7");
  any |= ResetIf(BoxNumber(f.nonProgDays) < 0, f.nonProgDays, "0");
  any |= ResetIf(BoxNumber(f.shortWindow) > 14, f.shortWindow, "7");
  any |= ResetIf(BoxNumber(f.shortWindow) < 0, f.shortWindow, "0");
  any |= ResetIf(BoxNumber(f.copies) < 1 || BoxNumber(f.copies) > 12, f.copies, "2");
  if (Trim(f.verificationCode).empty()) {
    f.verificationCode = defaultVerificationCode;
    any = true;
  }
  if (Trim(f.principal).empty()) {
    f.principal = principalInForce;
    any = true;
  }
  for (std::size_t k = 0; k < f.aliases.size(); ++k) {
    if (!Trim(f.aliases[k]).empty()) continue;
    f.aliases[k] = defaultTitles[k];
    any = true;
  }
  r.any = any;
  return r;
}

std::vector<std::string> SiteHeaderLines(const Options1Fields& f) {
  const long one = BoxNumber(f.max1), two = BoxNumber(f.max2), three = BoxNumber(f.max3);
  const long events = BoxNumber(f.callHomeEvents);
  const std::string days = std::to_string(BoxNumber(f.callHomeDays));
  const char* economy = f.economy == PrintEconomy::SavePaper ? "0" : f.economy == PrintEconomy::OnePerPage ? "3" : "1";
  return {f.principal.empty() ? std::string("Principal") : f.principal,
          economy,
          std::to_string(two + kLineThreeSpan * one),
          std::to_string(three),
          std::to_string(three + 1),
          LowerYesNo(f.callHome),
          events == 3 ? days : days + ":" + std::to_string(events),
          LowerYesNo(f.nonProg),
          std::to_string(f.nonProg ? BoxNumber(f.nonProgDays) : 0) + ":" + std::to_string(BoxNumber(f.shortWindow)),
          LowerYesNo(f.groupRating),
          LowerYesNo(f.betterList),
          f.verificationCode,
          std::to_string(BoxNumber(f.copies))};
}

std::optional<std::string> HeaderTextRefusal(const std::string& text, const std::string& what) {
  // Leading blanks do not hide a comment mark, and blank text is not refused.
  const std::string trimmed = LTrim(text);
  if (!trimmed.empty() && IsPassedOverLine(trimmed))
    return what + " cannot begin with \"#\", \"!\" or a double quote. Please change it.";
  return std::nullopt;
}

}  // namespace kvt
