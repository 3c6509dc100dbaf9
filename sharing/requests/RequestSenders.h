#pragma once
// Who may ask the Publisher for what. Anyone who can write the shared
// folder can leave a request file, so each line is checked against the
// user table before it is applied: the station in the file's name must be
// the line's own, and the kind one that the poster's status may send, both
// as cntrl.csv says it and as KVTKeyward signed it (cntrl.sig,
// core/usertable/TableSeal.h): a status raised, or a user added, in
// cntrl.csv alone asks for nothing more.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/usertable/TableSeal.h"
#include "sharing/requests/RequestLine.h"

namespace kvt {

struct ProgramState;

// What a poster is: the first three letters, lower case, of its status in
// cntrl.csv and of each status the seal signs for its user ID.
struct PosterStatus {
  std::string table;
  std::vector<std::string> signedStatuses;
};
// User ID (lower case) -> its statuses; the first line of a name wins, as
// at log-on.
using UserStatuses = std::map<std::string, PosterStatus>;

// The lines of cntrl.csv as the log-on reads them (four comma fields,
// quotes around a field dropped), with the seal's lines of the same user ID.
UserStatuses UserStatusesOf(const std::vector<std::string>& lines, const std::vector<SealedLine>& sealed);

// The posters of one pass: nothing while another station holds the table
// (cntrl.hld) or it is missing, so the requests wait; nothing either, with
// why for the Publisher's user, while cntrl.csv or its seal cannot be
// trusted (not a plain file, too large, unsigned, signed with another key,
// older than a seal this computer verified).
struct PostersRead {
  std::optional<UserStatuses> users;
  std::string refusal;
};
PostersRead ReadUserStatuses(ProgramState& s, const std::string& share);

// The kinds a status may send: what each role's windows post. Editors
// (and a Publisher seat) every kind; contributors what adding and editing
// students, their flags, notes and staff codes post, and logs; subscribers
// and staff logs only.
bool StatusMaySend(const std::string& status3, const std::string& kind);

// Why the line may not be applied, nothing when it may. station is the
// one the file's name gives.
std::optional<std::string> SenderRefusal(const UserStatuses& users, const std::string& station, const RequestLine& line);

}  // namespace kvt
