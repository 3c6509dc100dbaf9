#include "entry/lines/InstantMessages.h"

#include "core/lookup/StationName.h"
#include "core/services/PortCalls.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The sender of a message file name "<user>.<sender><ext>"; "" when the
// name is not one for the user.
std::string SenderOf(const std::string& name, const std::string& prefix, const std::string& ext) {
  const std::string lower = AsciiLower(name);
  if (!lower.starts_with(prefix) || !lower.ends_with(ext) || lower.size() <= prefix.size() + ext.size()) return "";
  return name.substr(prefix.size(), name.size() - prefix.size() - ext.size());
}

}  // namespace

std::optional<InstantMessage> WaitingMessage(ProgramState& s) {
  const SharingValues& sharing = s.core.sharing;
  if (sharing.SharedFolder().empty() || !IsValidStationName(sharing.NetUserID)) return std::nullopt;
  const std::string prefix = AsciiLower(sharing.NetUserID) + ".";
  // A message claimed before but not shown yet goes first; then the next
  // one is claimed. The listing's own wildcard is used for the ending
  // only: the user's part of the name is compared as text.
  for (const char* ext : {kClaimedMessageExt, ".txt"}) {
    for (const std::string& name : s.fs.List(sharing.SharedFolder() + "*" + ext)) {
      const std::string sender = SenderOf(name, prefix, ext);
      if (sender.empty()) continue;
      const std::string claimed = sharing.SharedFolder() + name.substr(0, prefix.size()) + sender + kClaimedMessageExt;
      if (ext != std::string(kClaimedMessageExt)) {
        try {
          s.fs.Rename(sharing.SharedFolder() + name, claimed);
        } catch (const FileError&) {
          continue;  // taken at the same moment by this user at another station
        }
      }
      return InstantMessage{claimed, sender, ReadBounded(s.fs, claimed, kOutsideTextLimit)};
    }
  }
  return std::nullopt;
}

void CheckMyMessages(ProgramState& s) {
  const std::optional<InstantMessage> m = WaitingMessage(s);
  if (!m) return;
  if (RunStepOr(s, s.ports.sharing.showInstantMessage, false, m->sender, m->text)) s.fs.Kill(m->file);
}

}  // namespace kvt
