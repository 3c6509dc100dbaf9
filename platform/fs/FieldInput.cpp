/*
 * Turns comma-separated text into fields and numbers, and writes fields back in a form the reader
 * accepts. FieldReader keeps a line and a position in it, and NextText moves both on past one
 * field and its comma. The number readers take their text from NextText and pass it to Val, so a
 * number uses up a whole field even when only its start is numeric. SplitFields runs a reader over
 * a single line until AtEnd.
 */
#include "platform/fs/FieldInput.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace kvt {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string TrimBlanksRight(std::string text) {
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  return text;
}

// A numeric text from_chars could not hold: the place of its first
// significant digit plus the exponent tells overflow from underflow.
double OutOfRange(const std::string& number, long exponent, bool negative) {
  long integerDigits = 0, fractionZeros = 0;
  bool inFraction = false;
  for (char c : number) {
    if (c == 'e') break;
    if (c == '.') {
      inFraction = true;
    } else if (!inFraction) {
      // Leading zeros do not count: "007" has one integer digit.
      if (integerDigits > 0 || c != '0') ++integerDigits;
    } else {
      if (integerDigits > 0 || c != '0') break;
      ++fractionZeros;
    }
  }
  // "123.4e400" gives 3 + 400, above 0, so it overflowed. "0.001e-400" gives -2 - 400, so it
  // underflowed to zero.
  const long magnitude = integerDigits > 0 ? integerDigits : -fractionZeros;
  if (magnitude + exponent > 0) return negative ? -DBL_MAX : DBL_MAX;
  return negative ? -0.0 : 0.0;
}

}  // namespace

double Val(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  // The sign is kept apart from number, because from_chars accepts no leading plus.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::string number;
  bool anyDigit = false;
  for (; i < text.size() && IsDigit(text[i]); ++i, anyDigit = true) number += text[i];
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    for (; i < text.size() && IsDigit(text[i]); ++i, anyDigit = true) number += text[i];
  }
  // A lone sign or point ends here, before from_chars could reject it.
  if (!anyDigit) return 0;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) negativeExponent = text[j++] == '-';
    // Without a digit after it the letter is no exponent, so "1e+" is 1. A D is written as e, the
    // only letter from_chars knows: "2.5D3x" becomes "2.5e3", 2500.
    if (j < text.size() && IsDigit(text[j])) {
      number += negativeExponent ? "e-" : "e";
      for (; j < text.size() && IsDigit(text[j]); ++j) {
        number += text[j];
        // Growth stops once the value reaches 1000000, so a long run of digits cannot overflow the
        // long. OutOfRange needs little more than its sign and rough size.
        if (exponent < 1000000) exponent = exponent * 10 + (text[j] - '0');
      }
      if (negativeExponent) exponent = -exponent;
    }
  }
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) return OutOfRange(number, exponent, negative);
  return negative ? -value : value;
}

FieldReader::FieldReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

bool FieldReader::AtEnd() const {
  for (std::size_t line = line_; line < lines_.size(); ++line) {
    const std::string& text = lines_[line];
    // Only the current line starts at pos_; later lines are looked at from their beginning.
    for (std::size_t pos = line == line_ ? pos_ : 0; pos < text.size(); ++pos) {
      if (!IsBlank(text[pos])) return false;
    }
  }
  return true;
}

std::string FieldReader::NextText() {
  // Leading blanks and line ends before a field are skipped.
  while (line_ < lines_.size()) {
    const std::string& text = lines_[line_];
    while (pos_ < text.size() && IsBlank(text[pos_])) ++pos_;
    if (pos_ < text.size()) break;
    ++line_;
    pos_ = 0;
  }
  if (line_ >= lines_.size()) return "";
  const std::string& text = lines_[line_];
  std::string field;
  if (text[pos_] == '"') {
    const std::size_t close = text.find('"', pos_ + 1);
    if (close == std::string::npos) {
      // Without a closing quote the field takes the rest of the line, trailing blanks included.
      field = text.substr(pos_ + 1);
      pos_ = text.size();
    } else {
      field = text.substr(pos_ + 1, close - pos_ - 1);
      // Whatever follows the closing quote up to the comma is dropped.
      const std::size_t comma = text.find(',', close + 1);
      pos_ = comma == std::string::npos ? text.size() : comma;
    }
  } else {
    const std::size_t comma = text.find(',', pos_);
    const std::size_t end = comma == std::string::npos ? text.size() : comma;
    field = TrimBlanksRight(text.substr(pos_, end - pos_));
    pos_ = end;
  }
  // In "a,,b" the first field stops at position 1 and the reader goes to 2. The comma there gives
  // an empty field, and the next call starts at b.
  if (pos_ < text.size()) {
    ++pos_;  // the comma
  } else {
    ++line_;
    pos_ = 0;
  }
  return field;
}

double FieldReader::NextNumber() { return Val(NextText()); }

long FieldReader::NextLong() {
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  const double value = std::nearbyint(NextNumber());
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  // The largest 64-bit long has no exact double, so the test is against 2^63 itself, with >=.
  // -2^63 is exact and still fits, hence the plain < below. Casting a value outside the range
  // would be undefined.
  if (value >= kLimit) return std::numeric_limits<long>::max();
  if (value < -kLimit) return std::numeric_limits<long>::min();
  return static_cast<long>(value);
}

std::vector<std::string> SplitFields(const std::string& line) {
  FieldReader reader({line});
  std::vector<std::string> fields;
  while (!reader.AtEnd()) fields.push_back(reader.NextText());
  return fields;
}

std::string QuoteField(const std::string& value) {
  std::string clean;
  clean.reserve(value.size());
  for (char c : value) {
    if (c == '\r' || c == '\n') continue;
    clean += c == '"' ? '\'' : c;
  }
  // Quotes are looked for in value, since clean already has them replaced. An empty field needs
  // its quotes, or a line holding only that field would read back as none.
  const bool needsQuotes = clean.empty() || clean.find(',') != std::string::npos ||
                           IsBlank(clean.front()) || IsBlank(clean.back()) ||
                           value.find('"') != std::string::npos;
  return needsQuotes ? '"' + clean + '"' : clean;
}

}  // namespace kvt
