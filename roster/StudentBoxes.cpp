/*
 * Converts typed box texts into the forms a student record stores, and some of them back. The
 * functions keep no state, and a bad entry comes back as an empty optional or a message, so the
 * caller decides what to show. Names pass through in a fixed order: CleanTypedName, then
 * NameRefusal, then StoredNameOf.
 */
#include "roster/StudentBoxes.h"

#include "core/lookup/NameForms.h"
#include "core/lookup/StudentNames.h"
#include "data/StudentRecord.h"
#include "platform/fs/FieldInput.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The position is the grade number: K is 0, "9" is 9, A is 10 and E is 14.
constexpr std::string_view kGradeOrder = "K123456789ABCDE";

}  // namespace

std::string CleanTypedName(const std::string& box) {
  std::string name;
  for (const char c : box)
    if (c != ',' && c != '"') name += c;
  // Trimmed after the removal, since dropping a quote can leave a blank at an end.
  return Trim(name);
}

// Expects a trimmed name; a leading blank would be taken for the one between the names.
std::optional<std::string> NameRefusal(const std::string& cleanName) {
  if (cleanName.empty()) return std::string(kNoName);
  const std::size_t blank = cleanName.find(' ');
  if (blank == std::string::npos) return std::string(kNoSpaceInName);
  if (cleanName.find(' ', blank + 1) != std::string::npos) return std::string(kTwoSpacesInName);
  return std::nullopt;
}

std::string StoredNameOf(const std::string& cleanName) {
  return CapitalizedName(SwappedNameOrder(cleanName)).substr(0, StudentField::Name.width);
}

// "SMITH" gives "smit"; a box of blanks counts as empty.
std::string StaffBoxText(const std::string& box) {
  if (Trim(box).empty()) return "none";
  return AsciiLower(box.substr(0, 4));
}

std::optional<char> GradeCodeOf(const std::string& box, const std::string& gradeCodes) {
  long number = 0;
  if (box.size() == 1 && box[0] >= 'A' && box[0] <= 'E') {
    number = 10 + (box[0] - 'A');
  } else {
    const double value = Val(box);
    // The limit is 15 because the fraction is cut off afterwards: 14.5 becomes 14, while -0.5 is
    // refused and not cut to 0.
    if (value < 0 || value >= 15) return std::nullopt;
    number = static_cast<long>(value);
  }
  const char code = kGradeOrder[static_cast<std::size_t>(number)];
  if (gradeCodes.find(code) == std::string::npos) return std::nullopt;
  return code;
}

std::string GradeRefusal(const ProgramState& s) {
  return "Valid grades at " + s.core.School + " are: " + s.core.kvt.GradeCodes;
}

// Reverses the letter codes: 'C' gives "12".
std::string GradeBoxText(char code) {
  if (code >= 'A' && code <= 'E') return std::to_string(10 + (code - 'A'));
  return std::string(1, code);
}

// An empty box is accepted and gives an empty code.
std::optional<std::string> EthnicCodeOf(const std::string& box) {
  const std::string code = AsciiUpper(Trim(box));
  if (code.size() > 2) return std::nullopt;
  return code;
}

std::string FlagRegisterOf(const std::string& box) { return (Trim(box) + "??????").substr(0, 6); }

std::string ToggledFlag(const std::string& box, char letter) {
  std::string flags = box;
  const std::size_t at = flags.find(letter);
  if (at != std::string::npos) {
    flags[at] = '?';
    return flags;
  }
  const std::size_t free = flags.find('?');
  if (free != std::string::npos) flags[free] = letter;
  return flags;
}

std::string CapitalizedBox(const std::string& box) {
  const std::string name = Trim(box);
  return name.empty() ? name : CapitalizedName(name);
}

}  // namespace kvt
