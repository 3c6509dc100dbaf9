#pragma once
// The station's configuration as kvt.dat gives it, and the page geometry
// every printout uses. Header-only plain data: the program state holds it.

#include <array>
#include <cstdint>
#include <string>

namespace kvt {

inline constexpr double kDefaultPageWidth = 11400;   // twips
inline constexpr double kDefaultPageBottom = 14370;  // twips
// With "~" among the special options the page bottom is the printer's
// page height less this.
inline constexpr double kPrinterBottomMargin = 1226;

struct KvtSettings {
  std::string SpecialRequest = "x";       // option letters of line 2
  std::array<std::string, 9> ContactKinds{};  // kind k at [k - 1]

  bool Photos = false;
  std::string SlipFontSize = "12";        // text, as callers apply it
  std::string HeaderFontSize = "14";
  std::string PhotoLinkFile;
  std::string PhotoFolder;                // with a trailing "\"
  double PhotoRatio = 0;
  long PhotoLinkFields = 0;

  std::string PostalCode;
  std::uint8_t DefaultConsequenceMask = 0;  // StageBits of line 19
  std::string GradeCodes;
  std::string ShortWindowGrades;
  int AutoReportMask = 0;
  std::string PrintDemerits;              // "yes" / "no"
  bool ShowTotalDemerits = false;
  std::string FreshStartOn;               // lower case
  std::string IncludeMinorsOn;
  int CreditMask = 0;
  int SignatureMode = 0;                  // 1 "all", -1 "yes", 0 none

  double PageWidth = kDefaultPageWidth;
  double PageBottom = kDefaultPageBottom;
};

}  // namespace kvt
