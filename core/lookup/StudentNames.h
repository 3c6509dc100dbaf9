#pragma once
// The name forms of a student besides the two orders of NameForms.h: the
// comma form ("Smith, John"), the entry form ("[ID] John Smith"), the
// capitalised typed name, and the one test of "the same name" that the
// lookup and its windows share.

#include <string>
#include <string_view>
#include <utility>

namespace kvt {

struct ProgramState;

// The name a student search stands for when nothing was chosen.
inline constexpr std::string_view kNoStudent = "xxx";

// Blanks cut at both ends; the first character and the one after the
// first blank upper-cased, the rest as typed. An empty text, or one
// beginning with a blank, is returned as it is.
std::string CapitalizedName(std::string_view text);
// CapitalizeName: StudentName capitalised in place.
void CapitalizeName(ProgramState& s);

// Trailing blanks cut, the first blank made ", ".
std::string CommaForm(std::string_view name);
// The same appended to into (name not a part of into), for a line built
// in one string.
void AppendCommaForm(std::string& into, std::string_view name);
// The same written at out, which has room for name.size() + 1 bytes; the
// end of what was written. For a line built in a buffer, one a student.
char* WriteCommaForm(char* out, std::string_view name);
// NameLastComma: StudentName in comma form.
void NameLastComma(ProgramState& s);

// The text without its first comma ("Smith, John" -> "Smith John").
std::string WithoutFirstComma(std::string_view text);

// "[" + the ID with trailing blanks cut + "] " + the display form.
std::string EntryForm(std::string_view studentId, std::string_view storedName);

// Two names that belong to one student search: equal once trailing
// blanks are cut, without regard to letter case.
bool SameStudentName(std::string_view a, std::string_view b);

inline void SwapText(std::string& a, std::string& b) { std::swap(a, b); }

}  // namespace kvt
