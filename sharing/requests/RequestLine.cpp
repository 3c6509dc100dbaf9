/*
 * Splits a request line into its header and payload fields and reads single values back out of
 * them.
 */
#include "sharing/requests/RequestLine.h"

#include "platform/fs/FieldInput.h"

namespace kvt {

std::optional<RequestLine> ParseRequestLine(const std::string& text) {
  std::vector<std::string> fields = SplitFields(text);
  // Exactly six fields are enough; the payload is then empty.
  if (fields.size() < 6) return std::nullopt;
  RequestLine line;
  line.kind = fields[0];
  line.date = fields[1];
  line.time = fields[2];
  line.station = fields[3];
  line.user = fields[4];
  line.flag = fields[5];
  line.payload.assign(fields.begin() + 6, fields.end());
  line.text = text;
  return line;
}

std::string PayloadField(const RequestLine& line, std::size_t k) {
  return k < line.payload.size() ? line.payload[k] : std::string();
}

std::string StudentKeyText(const std::string& field) {
  if (field.empty() || field[0] != '[') return field;
  // In "[AB12] Lee" the "]" is at 5, so 4 characters from 1 give "AB12".
  const std::size_t close = field.find(']');
  return field.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

}  // namespace kvt
