#pragma once
// One line of a claimed request file, read whole and then split, so a
// comma inside user text can never start a second request.

#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct RequestLine {
  std::string kind, date, time, station, user, flag;
  std::vector<std::string> payload;
  std::string text;  // the line as it stood in the file
};

// Nothing when the line is cut short (fewer than the kind and the five
// header fields).
std::optional<RequestLine> ParseRequestLine(const std::string& text);

// Payload field k (from 0), "" past the end.
std::string PayloadField(const RequestLine& line, std::size_t k);

// The student key of a payload field: the text between "[" and the first
// "]" of the ID form (to the end when there is no "]"), else the field.
std::string StudentKeyText(const std::string& field);

}  // namespace kvt
