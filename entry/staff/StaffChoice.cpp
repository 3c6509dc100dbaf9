/*
 * Offers the staff codes, proposes one for an unknown code, and sorts the user's text into one of
 * the StaffChoiceEnd results.
 */
#include "entry/staff/StaffChoice.h"

#include "core/lookup/StaffLookup.h"
#include "core/settings/StaffCodeAdd.h"
#include "platform/text/ByteText.h"

namespace kvt {

std::vector<std::string> StaffCodeChoices(const StaffRows& rows) {
  std::vector<std::string> codes;
  for (const StaffRow& row : rows) {
    if (row.key == kStaffEndKey) break;
    codes.push_back(row.code);
  }
  return codes;
}

std::string ProposedStaffCode(const std::vector<std::string>& choices, const std::string& unknown) {
  if (unknown.empty()) return "";
  for (const std::string& code : choices) {
    // Compares one character, case included; table order decides between several matches.
    if (!code.empty() && code[0] == unknown[0]) return code;
  }
  return "";
}

StaffChoice ReadStaffChoice(const StaffRows& rows, const std::string& text) {
  if (text.empty() || text[0] == ' ') return {StaffChoiceEnd::NoChoice, "", ""};
  const std::string lowered = AsciiLower(text);
  // The table is asked first, so a listed code is accepted without passing the letters-and-digits
  // check.
  if (const auto key = StaffKeyOfCode(rows, lowered)) return {StaffChoiceEnd::Listed, *key, ""};
  // "Smi *" becomes "smi"; without a star the whole text is kept.
  const std::string code = RTrim(lowered.substr(0, lowered.find('*')));
  if (!IsStaffCodeText(code)) return {StaffChoiceEnd::NotLettersAndDigits, "", ""};
  return {StaffChoiceEnd::Unknown, "", code};
}

}  // namespace kvt
