#pragma once
// The boxes of the add-student window and the biographical editor, and
// the rules both apply to them: one name rule, one grade rule, one flag
// rule, so a student added and a student edited are held to the same.

#include <optional>
#include <string>

namespace kvt {

struct ProgramState;

// What the user typed, box by box.
struct StudentBoxes {
  std::string name, phone, roll, advisor, grade, ethnic, flags, id, date;
};

// Which box a refusal is about (the window puts the focus there).
enum class StudentBox { Name, Phone, Roll, Advisor, Grade, Ethnic, Flags, Id, Date };

struct BoxRefusal {
  StudentBox box = StudentBox::Name;
  std::string message;
};

inline constexpr const char* kNoName = "You must first enter a student name.";
inline constexpr const char* kNoSpaceInName = "Student name must have one space in it.";
inline constexpr const char* kTwoSpacesInName = "Student name may not have more than one space in it.";
inline constexpr const char* kEthnicTooLong = "Ethnic code may only be two characters";
inline constexpr const char* kNoValidDate = "Please enter a valid date in the Data Collected Since box";
inline constexpr const char* kIdCrashes =
    "Your student number contains a character that will crash the program. Please enter a different number.";

// Commas and double quotes out of a typed name, as the student file's
// comma-separated neighbours (requests, exceptions.tmp, exports) need;
// blanks cut at both ends.
std::string CleanTypedName(const std::string& box);
// The name refused: empty (emptyAllowed false), no blank, or a second one.
std::optional<std::string> NameRefusal(const std::string& cleanName);
// The typed name (first name first) as stored: last name first, each
// word's first letter in capitals.
std::string StoredNameOf(const std::string& cleanName);

// A staff box as the lookup takes it: "none" when empty, else its first
// four characters in lower case.
std::string StaffBoxText(const std::string& box);

// The grade's code: "A" to "E" for 10 to 14, else the number the text
// begins with (0 when none), as a position of "K123456789ABCDE". Nothing
// for a number outside 0..14 or a code the school does not use.
std::optional<char> GradeCodeOf(const std::string& box, const std::string& gradeCodes);
// "Valid grades at <School> are: <GradeCodes>".
std::string GradeRefusal(const ProgramState& s);
// The box text for a stored code: "K", "1" .. "9", "10" .. "14"; any
// other code as it is.
std::string GradeBoxText(char code);

// The ethnic box trimmed in capitals; nothing when longer than two.
std::optional<std::string> EthnicCodeOf(const std::string& box);

// The register a flag box gives: trimmed, "??????" after it, cut to six.
std::string FlagRegisterOf(const std::string& box);
// A double click on a flag line: the letter's first place made "?" when
// the box holds it, else the first "?" made the letter; unchanged when
// neither.
std::string ToggledFlag(const std::string& box, char letter);

// CapitalizeName of the lost focus: trimmed, the first letter and the one
// after the first blank in capitals; an empty box stays empty.
std::string CapitalizedBox(const std::string& box);

}  // namespace kvt
