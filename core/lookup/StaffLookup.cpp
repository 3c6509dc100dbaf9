/*
 * Translates between staff keys and staff codes by walking the staff table up to its end row.
 * LookUpStaff decides the direction and returns a value; StaffLookup wraps it for callers that
 * work through the StaffWork register.
 */
#include "core/lookup/StaffLookup.h"

#include <functional>

#include "data/HistoryEntry.h"
#include "core/services/Text.h"
#include "platform/ui/PropertyNames.h"
#include "state/ProgramState.h"
#include "core/services/PortCalls.h"

namespace kvt {
namespace {

bool IsCodeCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool AllCodeCharacters(const std::string& text) {
  for (char c : text) {
    if (!IsCodeCharacter(c)) return false;
  }
  return true;
}

// Without a star, find gives npos and substr keeps the whole text.
std::string BeforeStar(const std::string& text) { return text.substr(0, text.find('*')); }

}  // namespace

std::optional<std::string> StaffCodeOfKey(const StaffRows& rows, const std::string& key) {
  for (const StaffRow& row : rows) {
    // Tested before the key is compared, so asking for the end key itself finds nothing.
    if (row.key == kStaffEndKey) break;
    if (row.key == key) return HistoryEntry::Fit(row.code, 4, ' ');
  }
  return std::nullopt;
}

std::optional<std::string> StaffKeyOfCode(const StaffRows& rows, const std::string& code) {
  // Both sides are cut alike, so "abc*" and "abc " both match as "abc".
  const std::string wanted = RTrim(BeforeStar(code));
  for (const StaffRow& row : rows) {
    // The end row's "zzzz" is no member's code.
    if (row.key == kStaffEndKey) break;
    if (RTrim(BeforeStar(row.code)) == wanted) return row.key;
  }
  return std::nullopt;
}

std::optional<std::string> LookUpStaff(ProgramState& s, const std::string& typed, int mode) {
  const std::string text = ui::LowerAscii(typed);
  if (text == "error") return std::nullopt;
  const StaffRows& rows = s.core.StaffTable;
  // This direction always has an answer; only a code can be left without one.
  if (mode == kStaffKeyToCode) return StaffCodeOfKey(rows, text).value_or("!" + text + "!");
  if (const auto key = StaffKeyOfCode(rows, text)) return key;
  const std::string code = RTrim(BeforeStar(text));
  // An empty code passes this test too, so it goes to the window like any unknown code.
  if (!AllCodeCharacters(code)) return std::nullopt;
  return OpenWindowOr(s, s.ports.entry.showWrongTeach, std::optional<std::string>(), code);
}

void StaffLookup(ProgramState& s, std::string& text, int mode) {
  CoreState& core = s.core;
  // With nothing found, StaffWork keeps its earlier value, and text takes that value on the next
  // line.
  if (const std::optional<std::string> found = LookUpStaff(s, text, mode)) core.registers.StaffWork = *found;
  text = core.registers.StaffWork;
  core.FlagLetter = 1;
}

std::string StaffCodeTooLongText(const std::string& code) {
  return "A staff code has at most " + std::to_string(kStaffCodeMostCharacters) + " characters: \"" + code +
         "\" has " + std::to_string(code.size()) + ".";
}

// Empty text stays empty; a blank or a "*" is enough to turn the whole text into "!!!!".
void CheckStaffCode(std::string& text) {
  text = ui::LowerAscii(text);
  if (!AllCodeCharacters(text)) text = "!!!!";
}

}  // namespace kvt
