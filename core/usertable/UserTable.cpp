/*
 * Turns the lines of the user table into UserLine records and back, and finds the record a typed
 * name means. Parsing is lenient about quotes and missing fields, while UserIdRefusal names what
 * the unquoted output could not hold in a user ID. Lookups return positions in the parsed vector
 * and ignore ASCII letter case.
 */
#include "core/usertable/UserTable.h"

#include "core/lookup/StationName.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

std::string Unquoted(std::string_view field) {
  // The size test keeps a lone quote from counting as both ends.
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
  return std::string(field);
}

bool SameName(std::string_view a, std::string_view b) { return AsciiLower(a) == AsciiLower(b); }

}  // namespace

// The order of the refused set decides, not that of the name: "a/b?" gives '?'.
char RefusedNameCharacter(std::string_view typed) {
  for (const char* c = kRefusedNameCharacters; *c; ++c) {
    if (typed.find(*c) != std::string_view::npos) return *c;
  }
  return '\0';
}

bool IsUserTableName(std::string_view fileName) {
  const std::string lower = AsciiLower(fileName);
  return lower == kUserTableFile || lower == kUserTableHeld || lower == kUserTableNew;
}

std::string UserIdRefusal(std::string_view userId) {
  for (const char c : userId) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') {
      return "A user ID may not hold a comma, a double quote or a line break.";
    }
  }
  if (const char c = RefusedNameCharacter(userId)) {
    return std::string("A user ID may not hold \"") + c + "\".";
  }
  if (!IsValidStationName(userId)) {
    return "A user ID has 1 to 20 letters, digits, blanks, \"-\" or \"_\", does not begin or end with a blank "
           "and is no device name such as CON or NUL.";
  }
  return "";
}

std::string UserLine::StatusCode() const { return AsciiLower(std::string_view(status).substr(0, 3)); }

UserLine ParseUserLine(std::string_view line) {
  std::vector<std::string> fields;
  for (std::size_t at = 0;;) {
    const std::size_t comma = line.find(',', at);
    fields.push_back(Unquoted(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at)));
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  // Missing fields become empty, and a fifth or later one is left out of the result.
  fields.resize(std::max<std::size_t>(fields.size(), 4));
  return {fields[0], fields[1], fields[2], fields[3]};
}

std::vector<UserLine> ParseUserTable(const std::vector<std::string>& lines) {
  std::vector<UserLine> users;
  for (const std::string& line : lines) {
    // Blank lines are skipped, so a position in the result need not be the line's place in the
    // file.
    if (!Trim(line).empty()) users.push_back(ParseUserLine(line));
  }
  return users;
}

std::string UserTableLine(const UserLine& user) {
  return user.userId + "," + user.code + "," + user.password + "," + user.status;
}

std::vector<std::string> UserTableLines(const std::vector<UserLine>& users) {
  std::vector<std::string> lines;
  for (const UserLine& user : users) lines.push_back(UserTableLine(user));
  return lines;
}

// A user ID wins over a code, even when the same text is another user's code. Three lines with
// code "xxxx" give no line and sharedCode set; a single one gives its position with byCode set.
LogOnMatch FindLogOnLine(const std::vector<UserLine>& users, std::string_view typed) {
  LogOnMatch match;
  match.line = FindUserLine(users, typed);
  if (match.line) return match;
  int holders = 0;
  for (std::size_t i = 0; i < users.size(); ++i) {
    if (!SameName(users[i].code, typed)) continue;
    if (++holders == 1) match.line = i;
  }
  if (holders > 1) {
    match.line.reset();
    match.sharedCode = true;
  }
  match.byCode = match.line.has_value();
  return match;
}

std::optional<std::size_t> FindUserLine(const std::vector<UserLine>& users, std::string_view userId) {
  for (std::size_t i = 0; i < users.size(); ++i) {
    if (SameName(users[i].userId, userId)) return i;
  }
  return std::nullopt;
}

}  // namespace kvt
