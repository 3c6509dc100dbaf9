/*
 * Adds and removes lines of the flag list and turns a flag letter in the student records into "?".
 * The list functions work on their own copy, rewrite flag.dat whole from it and hand it back, so
 * the caller goes on with the returned list.
 */
#include "groups/FlagChanges.h"

#include <algorithm>

#include "core/services/ChangeRequests.h"
#include "core/settings/StationRole.h"
#include "groups/EveryStudent.h"
#include "groups/FlagFile.h"
#include "state/ProgramState.h"

namespace kvt {

bool FlagLetterRegistered(const std::vector<std::string>& list, char letter) {
  return std::any_of(list.begin(), list.end(), [letter](const std::string& line) { return FlagLetterOf(line) == letter; });
}

std::vector<std::string> AddFlagLine(ProgramState& s, std::vector<std::string> list, const std::string& line) {
  list.push_back(line);
  std::stable_sort(list.begin(), list.end(), NameLess);
  WriteFlagFile(s, list);
  const std::string role = RoleOf(s.core.sharing);
  if (role == "con" || role == "edi") PostRequest(s, "FLG", s.core.sharing.NetUserID, "+" + line);
  return list;
}

std::size_t RemoveFlagMembers(ProgramState& s, char letter) {
  return ChangeEveryStudent(s, [letter](StudentRecord& r) {
    std::string flags = r.FlagRegister();
    const std::size_t at = flags.find(letter);
    if (at == std::string::npos) return false;
    flags[at] = '?';
    r.SetFlagRegister(flags);
    return true;
  });
}

std::vector<std::string> RemoveFlagLine(ProgramState& s, std::vector<std::string> list, const std::string& line) {
  const auto at = std::find(list.begin(), list.end(), line);
  // Of equal lines only the first goes; a line not in the list leaves it as it was.
  if (at != list.end()) list.erase(at);
  WriteFlagFile(s, list);
  return list;
}

}  // namespace kvt
