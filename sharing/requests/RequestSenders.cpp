#include "sharing/requests/RequestSenders.h"

#include <array>
#include <string_view>

#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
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
    out.push_back(Unquoted(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
    if (comma == std::string::npos) return out;
    from = comma + 1;
  }
}

constexpr std::array<std::string_view, 7> kContributorKinds{"ADD", "BIO", "FLG", "CID", "CMT", "STF", "LOG"};

}  // namespace

UserStatuses UserStatusesOf(const std::vector<std::string>& lines) {
  UserStatuses out;
  for (const std::string& line : lines) {
    const std::vector<std::string> f = CommaFields(line);
    if (f.size() < 4) continue;
    // By user ID only: the code is "xxxx" for every user the
    // administration program adds, so it names nobody.
    if (!f[0].empty()) out.emplace(AsciiLower(f[0]), AsciiLower(f[3]).substr(0, 3));
  }
  return out;
}

std::optional<UserStatuses> ReadUserStatuses(ProgramState& s, const std::string& share) {
  const std::string table = share + "cntrl.csv";
  if (s.fs.IsLink(table) || !s.fs.FileExists(table)) return std::nullopt;
  try {
    return UserStatusesOf(ReadLines(s.fs, table));
  } catch (const FileError&) {
    return std::nullopt;  // taken by a log-on between the test and the read
  }
}

bool StatusMaySend(const std::string& status3, const std::string& kind) {
  if (status3 == "pub" || status3 == "edi") return true;
  if (status3 == "con") {
    for (std::string_view k : kContributorKinds)
      if (k == kind) return true;
    return false;
  }
  return (status3 == "sub" || status3 == "sta") && kind == "LOG";
}

std::optional<std::string> SenderRefusal(const UserStatuses& users, const std::string& station, const RequestLine& line) {
  if (AsciiLower(line.station) != AsciiLower(station))
    return "the request names the station " + line.station + " but came in the request file of " + station;
  const auto user = users.find(AsciiLower(station));
  if (user == users.end()) return station + " is not in the table of network users";
  if (!StatusMaySend(user->second, line.kind))
    return "a user with the status \"" + user->second + "\" may not send " + line.kind + " requests";
  return std::nullopt;
}

}  // namespace kvt
