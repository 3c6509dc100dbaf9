#pragma once
// Who may ask the Publisher for what. Anyone who can write the shared
// folder can leave a request file, so each line is checked against the
// user table before it is applied: the station in the file's name must be
// the line's own, and the kind one that the poster's status may send.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sharing/requests/RequestLine.h"

namespace kvt {

struct ProgramState;

// User ID (lower case) -> the first three letters of the status, lower
// case; the first line of a name wins, as at log-on.
using UserStatuses = std::map<std::string, std::string>;

// The lines of cntrl.csv as the log-on reads them: four comma fields,
// quotes around a field dropped.
UserStatuses UserStatusesOf(const std::vector<std::string>& lines);

// cntrl.csv of the shared folder share (with its backslash), read only;
// nothing while another station holds it (cntrl.hld) or it is missing, so
// the requests wait.
std::optional<UserStatuses> ReadUserStatuses(ProgramState& s, const std::string& share);

// The kinds a status may send: what each role's windows post. Editors
// (and a Publisher seat) every kind; contributors what adding and editing
// students, their flags, notes and staff codes post, and logs; subscribers
// and staff logs only.
bool StatusMaySend(const std::string& status3, const std::string& kind);

// Why the line may not be applied, nothing when it may. station is the
// one the file's name gives.
std::optional<std::string> SenderRefusal(const UserStatuses& users, const std::string& station, const RequestLine& line);

}  // namespace kvt
