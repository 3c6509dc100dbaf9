/*
 * Reads and writes the station's default log-on, accepting ID and status on one line or on two,
 * and carries further lines through a reset unchanged.
 */
#include "sharing/logon/LogOnProfile.h"

#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

std::string ProfilePath(const ProgramState& s) { return s.BasePath() + kProfileFile; }

std::optional<LogOnProfile> ReadLogOnProfile(ProgramState& s) {
  if (!s.fs.FileExists(ProfilePath(s))) return std::nullopt;
  const std::vector<std::string> lines = ReadLines(s.fs, ProfilePath(s));
  FieldReader fields(lines);
  LogOnProfile profile;
  profile.userId = fields.NextText();
  profile.status = fields.NextText();
  // Counts the lines that ID and status take up: "smith,Editor" uses one, "smith" above "Editor"
  // two. The lines after that are kept, and a shorter file keeps none.
  const std::size_t used = !lines.empty() && SplitFields(lines[0]).size() >= 2 ? 1 : 2;
  if (lines.size() > used) profile.kept.assign(lines.begin() + static_cast<std::ptrdiff_t>(used), lines.end());
  return profile;
}

void CreateLogOnProfile(ProgramState& s, const std::string& userId, const std::string& status) {
  ReplaceLines(s.fs, ProfilePath(s), {userId + "," + status});
}

void ResetLogOnProfile(ProgramState& s, const std::string& typedName, StationRole selected) {
  std::vector<std::string> lines = {typedName, std::string(ProfileWord(selected))};
  // The old profile is read before it is replaced, or its further lines would be lost.
  if (const std::optional<LogOnProfile> old = ReadLogOnProfile(s)) lines.insert(lines.end(), old->kept.begin(), old->kept.end());
  ReplaceLines(s.fs, ProfilePath(s), lines);
}

}  // namespace kvt
