#pragma once
// Comma-separated field input with the original rules: a field ends at a
// comma or the line end, surrounding blanks (spaces, tabs) are trimmed, a
// double-quoted field keeps its commas and blanks, and after its closing
// quote the text up to the next comma is dropped. Blanks and line ends
// before a field are skipped, so a blank line holds no field, "a,,b" is
// three fields and "a," is one. Numbers are read by their leading numeric
// part.

#include <string>
#include <vector>

namespace kvt {

// Reads fields from consecutive lines the way sequential field input does:
// fields may continue onto the next line.
class FieldReader {
 public:
  explicit FieldReader(std::vector<std::string> lines);
  bool AtEnd() const;       // nothing but blanks and line ends left
  std::string NextText();   // "" past the end
  double NextNumber();      // 0 past the end or when no leading number
  long NextLong();          // NextNumber rounded half to even, clamped

 private:
  std::vector<std::string> lines_;
  std::size_t line_ = 0, pos_ = 0;
};

// All fields of one line.
std::vector<std::string> SplitFields(const std::string& line);

// Leading numeric part of a text: " 12abc" -> 12, "x" -> 0, "-3.5e2" -> -350.
// Leading blanks are skipped; sign, digits, a decimal point and an exponent
// (E or D) are read up to the first other character, a blank included
// ("1 2" -> 1). A value beyond the double range gives +-DBL_MAX.
double Val(const std::string& text);

// A field written so that SplitFields reads it back as one field: quoted when
// it is empty or holds a comma, quote or leading/trailing blank; CR and LF
// removed; inner double quotes become single quotes (field input has no escape).
std::string QuoteField(const std::string& value);

}  // namespace kvt
