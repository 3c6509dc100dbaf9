/*
 * Derives a suggested staff code from a name and turns the staff boxes into sorted key and code
 * lines. BuildStaffList normalises each box, checks it against the reserved and earlier codes, and
 * only then has NextWizardKey assign a key, so a refused code uses up no number.
 */
#include "startup/setupwizard/WizardStaffCodes.h"

#include <algorithm>

#include "platform/text/ByteText.h"

namespace kvt {
namespace {

bool StartsWithWizardPrefix(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

bool IsWizardCodeCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The key letters of the keys in use ("n1o1r1s2") are at even places;
// the character after a letter counts that letter's members.
std::string NextWizardKey(std::string& keys, char letter) {
  // Stepping by two keeps a code that starts with a digit from matching a count: "1" must not
  // match the 1 in "n1".
  for (std::size_t i = 0; i + 1 < keys.size(); i += 2) {
    if (keys[i] == letter) {
      // The count is a single character raised in place. Eight boxes all starting with n run from
      // n2 to n9, so it stays a digit.
      ++keys[i + 1];
      return std::string{letter, keys[i + 1]};
    }
  }
  keys += std::string{letter, '1'};
  return std::string{letter, '1'};
}

}  // namespace

std::string FirstStaffCode(const std::string& name) {
  std::string text = AsciiLower(Trim(name));
  // Taken before the loop, where "mr" would match first and leave the s behind.
  if (StartsWithWizardPrefix(text, "mrs")) text.erase(0, 3);
  // The dot and space come last because they only lead the text once a title is gone: ". jane doe"
  // becomes "jane doe".
  for (const char* title : {"mr", "dr", "ms", ". "}) {
    if (StartsWithWizardPrefix(text, title)) text.erase(0, 2);
  }
  std::string kept;
  for (char c : text) {
    if (c == ' ' || (c >= 'a' && c <= 'z')) kept += c;
  }
  const std::size_t first = kept.find(' ');
  // Drops the first word, or just the blank left by a title without a dot: "mr smith" is " smith"
  // by now and gives "smit". A single word has no blank and is kept.
  if (first != std::string::npos) kept.erase(0, first + 1);
  const std::size_t next = kept.find(' ');
  if (next != std::string::npos) return kept.substr(next + 1, 4);
  return kept.substr(0, 4);
}

StaffListResult BuildStaffList(const std::array<std::string, kWizardStaffBoxes>& boxes) {
  StaffListResult result;
  result.lines = {"n1none", "o1offi", "r1rmvd", "zzzzzz"};
  // Counts the reserved keys as used, so a first box "nels" gets n2 and not the n1 of "none".
  std::string keys = "n1o1r1";
  const std::vector<std::string> reserved = {"none", "offi", "rmvd"};
  std::vector<std::string> used;
  for (int box = 0; box < kWizardStaffBoxes; ++box) {
    // Cut before the checks, so "smith" and "smithers" both become "smit" and the second is
    // refused.
    const std::string code = AsciiLower(Trim(boxes[WizardSlot(box)])).substr(0, 4);
    if (code.empty()) continue;
    StaffCodeRefusal refusal = StaffCodeRefusal::None;
    if (!std::all_of(code.begin(), code.end(), IsWizardCodeCharacter)) {
      refusal = StaffCodeRefusal::NotLettersAndDigits;
    } else if (std::find(reserved.begin(), reserved.end(), code) != reserved.end()) {
      refusal = StaffCodeRefusal::Reserved;
    } else if (std::find(used.begin(), used.end(), code) != used.end()) {
      refusal = StaffCodeRefusal::SameAsEarlier;
    }
    if (refusal != StaffCodeRefusal::None) {
      result.refusal = refusal;
      result.refusedBox = box;
      // The lines are partial and unsorted here; they are complete only when refusal is None.
      return result;
    }
    result.lines.push_back(NextWizardKey(keys, code[0]) + code);
    used.push_back(code);
  }
  // A key's second character is a digit, which sorts before z, so "zzzzzz" ends up last even after
  // a code such as "z1zack".
  std::sort(result.lines.begin(), result.lines.end());
  return result;
}

std::string StaffRefusalText(StaffCodeRefusal refusal, const std::string& boxText) {
  switch (refusal) {
    case StaffCodeRefusal::SameAsEarlier:
      return "The wizard will only use the first four letters of your entries. Two appear to be the same. Please "
             "correct this before going to the next step.";
    case StaffCodeRefusal::Reserved:
      return "The wizard has detected that the first four letters of your entry: " + boxText +
             " will conflict with a special combination used by the computer. Please chose another code.";
    case StaffCodeRefusal::NotLettersAndDigits:
      return "The wizard will only use the letters a to z and the digits 0 to 9 in a staff code. Please correct " +
             boxText + " before going to the next step.";
    case StaffCodeRefusal::None: break;
  }
  return "";
}

}  // namespace kvt
