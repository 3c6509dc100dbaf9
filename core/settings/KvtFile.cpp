#include "core/settings/KvtFile.h"

#include <algorithm>

#include "platform/text/ByteText.h"

namespace kvt {
namespace {

// An empty line counts as blank too; a line holding a tab does not.
bool IsBlankLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' '; });
}

}  // namespace

const std::array<std::string, 9>& DefaultContactKinds() {
  static const std::array<std::string, 9> kinds{
      "Parent Conference Today",
      "Parent Contacted by Phone",
      "Parent Contacted by Mail",
      "Parent Contacted by Student Carried Message",
      "Home Visit",
      "Parent Shadowing Today",
      "Parent Contacted by Teacher (see student folder)",
      "Referred for Mediation",
      "Parent Contacted by Counselor",
  };
  return kinds;
}

// Bit n stands for digit n, so "13" gives 2 + 8 = 10. Bit 0 stays clear, and a repeated digit
// changes nothing.
int StageDigitBits(std::string_view text) {
  int bits = 0;
  for (char c : text)
    if (c >= '1' && c <= '7') bits |= 1 << (c - '0');
  return bits;
}

// The result refers to the one working line, so the next call changes the text behind it. Copy it
// or finish with it before reading on.
const std::string& KvtLineReader::Next() {
  reader_.ReadSiteLine(work_);
  return work_;
}

void KvtLineReader::Skip(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) Next();
}

void ApplyPrintPreset(const std::string& word, KvtSettings& settings) {
  const std::string w = AsciiLower(word);
  if (w == "photos") {
    settings.Photos = true;
  } else if (w == "color" || w == "dunvarre") {
    settings.SlipFontSize = "11";
  } else if (w == "hp" || w == "rev") {
    settings.SlipFontSize = "13";
  } else {
    settings.SlipFontSize = "7";  // "overhead" and every other word
  }
}

void ReadKvtHead(KvtLineReader& lines, std::string& school, KvtSettings& settings) {
  school = lines.Next();

  const std::string& options = lines.Next();
  const std::size_t colon = options.find(':');
  settings.SpecialRequest = colon == std::string::npos ? "x" : options.substr(colon + 1);

  for (std::string& kind : settings.ContactKinds) kind = lines.Next();
  // The replacement word holds "main", so the test below swaps in all nine defaults for "xxx" as
  // well.
  if (settings.ContactKinds[0].rfind("xxx", 0) == 0) settings.ContactKinds[0] = "maindata";
  if (Contains(settings.ContactKinds[0], "main")) settings.ContactKinds = DefaultContactKinds();

  settings.Photos = false;
  ApplyPrintPreset(lines.Next(), settings);

  settings.PhotoLinkFile = lines.Next();
  settings.PhotoFolder = lines.Next();
  if (settings.PhotoFolder.empty() || settings.PhotoFolder.back() != '\\') settings.PhotoFolder += '\\';
}

bool ReadKvtTail(KvtLineReader& lines, KvtSettings& settings) {
  lines.Skip(2);  // the printer's compressed-print code; reserved

  settings.PostalCode = lines.Next();
  if (settings.PostalCode == "101") settings.PostalCode = kNoZipCode;
  const std::string postal = AsciiLower(settings.PostalCode);
  // Reading goes on even when this is false; the fields below are then filled from one line too
  // far down.
  const bool postalPresent = postal != "yes" && postal != "no";

  lines.Skip(1);  // single-sheet printer: the site editor's alone

  // The highest digit is 7, so the mask is at most 254 and the cast loses nothing.
  settings.DefaultConsequenceMask = static_cast<std::uint8_t>(StageDigitBits(lines.Next()));

  const std::string& grades = lines.Next();
  const std::size_t colon = grades.find(':');
  settings.GradeCodes = grades.substr(0, colon);
  settings.ShortWindowGrades = colon == std::string::npos ? "" : grades.substr(colon + 1);

  settings.AutoReportMask = StageDigitBits(lines.Next());

  const std::string& demerits = lines.Next();
  settings.ShowTotalDemerits = Contains(demerits, ":y");
  settings.PrintDemerits = demerits.substr(0, demerits.find(':'));

  settings.FreshStartOn = AsciiLower(lines.Next());
  settings.IncludeMinorsOn = lines.Next();

  const std::string credit = AsciiLower(lines.Next());
  // An "f" or "o" anywhere, as in "off" or "no", gives 0 whatever digits stand beside it; "12"
  // gives 2 + 4 = 6.
  settings.CreditMask = Contains(credit, "f") || Contains(credit, "o") ? 0 : StageDigitBits(credit);

  const std::string signature = AsciiLower(lines.Next());
  settings.SignatureMode = signature == "all" ? 1 : (signature == "yes" ? -1 : 0);
  return postalPresent;
}

std::vector<std::string> WithPostalCodeLine(std::vector<std::string> lines) {
  const std::vector<std::size_t> at = SettingLinePositions(lines);
  if (at.size() < kKvtPostalCodeLine) {
    SetSettingLine(lines, kKvtPostalCodeLine, kNoZipCode);
    return lines;
  }
  // Only a blank line right before the line read as 17 can take the value
  // without changing how the lines after it read.
  const std::size_t line16 = at[kKvtPostalCodeLine - 2], line17 = at[kKvtPostalCodeLine - 1];
  if (line17 > line16 + 1 && IsBlankLine(lines[line17 - 1])) {
    lines[line17 - 1] = kNoZipCode;
    return lines;
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(line17), kNoZipCode);
  return lines;
}

}  // namespace kvt
