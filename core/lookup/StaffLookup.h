#pragma once
// Staff codes and StaffKeys through the staff table of teacher.dat: a
// record holds the 2-character key, the screen and paper show the code
// (up to 4 characters, lower case, "*" marking an inactive member).

#include <optional>
#include <string>

#include "data/StaffTable.h"

namespace kvt {

struct ProgramState;

// Mode 2 of StaffLookup turns a key into a code; any other mode (callers
// use 4) a code into a key.
inline constexpr int kStaffKeyToCode = 2;
inline constexpr int kStaffCodeToKey = 4;

// The most characters a staff code has: teacher.dat's code field.
inline constexpr std::size_t kStaffCodeMostCharacters = 4;
// Why a code longer than that is refused: "A staff code has at most 4
// characters: "smith" has 5."
std::string StaffCodeTooLongText(const std::string& code);

// The code of the member keyed so, blank-padded and cut to 4 characters;
// nullopt for an unknown key (the end row "zz" included).
std::optional<std::string> StaffCodeOfKey(const StaffRows& rows, const std::string& key);
// The key of the member with this code (trailing blanks and a "*" aside);
// nullopt when no member before the end row has it.
std::optional<std::string> StaffKeyOfCode(const StaffRows& rows, const std::string& code);

// StaffLookup: text lower-cased; mode 2 gives the code of the key (or
// "!" + key + "!"); another mode the key of the code, an unknown code of
// letters and digits going to frmWrongTeach (an unknown code with any
// other character leaves StaffWork as it was). text and StaffWork end as
// the result; FlagLetter := 1. The text "error" leaves StaffWork alone.
void StaffLookup(ProgramState& s, std::string& text, int mode);
// The same as a value: the code or key StaffLookup would leave, nothing
// where it would leave StaffWork as it was (no register touched).
std::optional<std::string> LookUpStaff(ProgramState& s, const std::string& text, int mode);

// CheckStaffCode: lower-cased, or "!!!!" when it holds anything but a to
// z and 0 to 9.
void CheckStaffCode(std::string& text);

}  // namespace kvt
