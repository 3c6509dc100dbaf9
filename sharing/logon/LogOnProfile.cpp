#include "sharing/logon/LogOnProfile.h"

#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

std::string ProfilePath(const ProgramState& s) { return s.BasePath() + kProfileFile; }

std::optional<LogOnProfile> ReadLogOnProfile(ProgramState& s) {
  if (!s.fs.FileExists(ProfilePath(s))) return std::nullopt;
  FieldReader fields(ReadLines(s.fs, ProfilePath(s)));
  LogOnProfile profile;
  profile.userId = fields.NextText();
  profile.status = fields.NextText();
  return profile;
}

void CreateLogOnProfile(ProgramState& s, const std::string& userId, const std::string& status) {
  ReplaceLines(s.fs, ProfilePath(s), {userId + "," + status});
}

void ResetLogOnProfile(ProgramState& s, const std::string& typedName, StationRole selected) {
  ReplaceLines(s.fs, ProfilePath(s), {typedName, std::string(ProfileWord(selected))});
}

}  // namespace kvt
