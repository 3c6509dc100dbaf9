#pragma once
// The shared user table cntrl.csv: one line a user, four comma-separated
// fields (user ID, code, password, status) written without quotes, CR LF.
// Field 3 equal to field 2 means no password yet; otherwise it is the
// digest (Encrypted.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

inline constexpr const char* kUserTableFile = "cntrl.csv";
inline constexpr const char* kUserTableHeld = "cntrl.hld";
inline constexpr const char* kUserTableNew = "cntrl.tmp";
// The station's one back-up of the table, in the program folder (the
// lock's repair copy too).
inline constexpr const char* kUserTableBackUp = "KvtNet";
// One of the table's own names in the shared folder (any letter case, as
// an SMB share matches them): never a station's marker or hold.
bool IsUserTableName(std::string_view fileName);

// The characters a typed name may not hold, in the order they are tested.
inline constexpr const char* kRefusedNameCharacters = "?:;,.#&^%*!/\"";
// The first refused character the name holds; '\0' when none.
char RefusedNameCharacter(std::string_view typed);

// Why a user ID cannot go into the table ("" when it can): a field must
// not split or shift a line, the log-on must be able to type it, and it
// names station files (IsValidStationName).
std::string UserIdRefusal(std::string_view userId);

struct UserLine {
  std::string userId, code, password, status;
  bool HasPassword() const { return password != code; }
  // The first three letters of the status, lower-cased: all that is tested.
  std::string StatusCode() const;
};

// Fields split at commas, surrounding double quotes dropped; a line with
// fewer than four fields keeps the missing ones empty.
UserLine ParseUserLine(std::string_view line);
std::vector<UserLine> ParseUserTable(const std::vector<std::string>& lines);
std::string UserTableLine(const UserLine& user);
std::vector<std::string> UserTableLines(const std::vector<UserLine>& users);

// The line a typed log-on name names: the first whose user ID matches
// (any case); else the one line whose code matches. A code that several
// lines hold ("xxxx" of every new user) names nobody.
struct LogOnMatch {
  std::optional<std::size_t> line;
  bool byCode = false;
  bool sharedCode = false;  // the name is a code several lines hold
};
LogOnMatch FindLogOnLine(const std::vector<UserLine>& users, std::string_view typed);

// The first line of exactly this user ID (any case): the password is set
// or changed only here, never through a code.
std::optional<std::size_t> FindUserLine(const std::vector<UserLine>& users, std::string_view userId);

}  // namespace kvt
