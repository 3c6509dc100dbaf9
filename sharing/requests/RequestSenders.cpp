/*
 * Decides whether a station may send a given kind of request. ReadUserStatuses reads the user
 * table and the station's seal, and UserStatusesOf joins them into one entry per user: the status
 * in the table beside those in the sealed lines. SenderRefusal then looks the station up and asks
 * StatusMaySend about both, so a status edited in the table alone gains no rights. Statuses are
 * compared as lowercase codes of three letters, user IDs as lowercase map keys.
 */
#include "sharing/requests/RequestSenders.h"

#include <array>
#include <string_view>

#include "core/services/FileErrorMessage.h"
#include "core/usertable/UserTable.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "sharing/logon/SealCheck.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

std::string Unquoted(std::string field) {
  field = Trim(field);
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
  return Trim(field);
}

std::vector<std::string> CommaFields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = line.find(',', from);
    // A trailing comma gives a last empty field, and an empty line gives one empty field, which
    // UserStatusesOf skips as too short.
    out.push_back(Unquoted(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
    if (comma == std::string::npos) return out;
    from = comma + 1;
  }
}

// "Editor" becomes "edi"; a shorter status is kept whole.
std::string StatusCodeOf(const std::string& status) { return AsciiLower(status).substr(0, 3); }

constexpr std::array<std::string_view, 7> kContributorKinds{"ADD", "BIO", "FLG", "CID", "CMT", "STF", "LOG"};

}  // namespace

UserStatuses UserStatusesOf(const std::vector<std::string>& lines, const std::vector<SealedLine>& sealed) {
  UserStatuses out;
  for (const std::string& line : lines) {
    const std::vector<std::string> f = CommaFields(line);
    if (f.size() < 4 || f[0].empty()) continue;
    // By user ID only: the code is "xxxx" for every user the
    // administration program adds, so it names nobody.
    PosterStatus poster{StatusCodeOf(f[3]), {}};
    for (const SealedLine& s : sealed)
      if (s.userId == f[0]) poster.signedStatuses.push_back(StatusCodeOf(s.status));
    // emplace keeps the first entry, so a later line with the same user ID, in whatever case,
    // changes nothing.
    out.emplace(AsciiLower(f[0]), std::move(poster));
  }
  return out;
}

PostersRead ReadUserStatuses(ProgramState& s, const std::string& share) {
  const std::string table = share + kUserTableFile;
  std::vector<std::string> lines;
  try {
    lines = ReadBoundedLines(s.fs, table, kUserTableLimit);
  } catch (const FileError& e) {
    // Missing: held by a log-on, or taken between the look and the read.
    if (e.Number() == ErrFileNotFound || e.Number() == ErrPathNotFound) return {};
    return {std::nullopt, FileErrorMessage(s, e)};
  }
  TableSeal seal;
  try {
    seal = ReadStationSeal(s);
  } catch (const FileError& e) {
    return {std::nullopt, FileErrorMessage(s, e)};
  }
  // Without a good seal no statuses are returned at all, although the table itself was read.
  if (seal.state != SealState::Good) return {std::nullopt, SealFault(seal) + "."};
  return {UserStatusesOf(lines, seal.lines), ""};
}

// Expects a code from StatusCodeOf and the kind in capitals; an unknown or empty status may send
// nothing.
bool StatusMaySend(const std::string& status3, const std::string& kind) {
  if (status3 == "pub" || status3 == "edi") return true;
  if (status3 == "con") {
    for (std::string_view k : kContributorKinds)
      if (k == kind) return true;
    return false;
  }
  return (status3 == "sub" || status3 == "sta") && kind == "LOG";
}

// Returns nothing when the request may be sent, otherwise the reason for refusing it.
std::optional<std::string> SenderRefusal(const UserStatuses& users, const std::string& station, const RequestLine& line) {
  if (AsciiLower(line.station) != AsciiLower(station))
    return "the request names the station " + line.station + " but came in the request file of " + station;
  const auto user = users.find(AsciiLower(station));
  if (user == users.end()) return station + " is not in the table of network users";
  const PosterStatus& poster = user->second;
  if (!StatusMaySend(poster.table, line.kind))
    return "a user with the status \"" + poster.table + "\" may not send " + line.kind + " requests";
  if (poster.signedStatuses.empty()) return station + " was not added to the table of network users by KVT Network Admin";
  // One signed status that allows the kind is enough. With "edi" in the table and only "sub"
  // signed, LOG passes, but ADD passes the table check and is refused below.
  for (const std::string& status : poster.signedStatuses)
    if (StatusMaySend(status, line.kind)) return std::nullopt;
  return "the status \"" + poster.table + "\" of " + station +
         " was not set by KVT Network Admin, and as signed (\"" + poster.signedStatuses.front() + "\") it may not send " +
         line.kind + " requests";
}

}  // namespace kvt
