#include "entry/lines/InstantMessages.h"

#include "core/lookup/StationName.h"
#include "core/services/PortCalls.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

std::optional<InstantMessage> WaitingMessage(ProgramState& s) {
  const SharingValues& sharing = s.core.sharing;
  if (sharing.SharingPath.empty() || !IsValidStationName(sharing.NetUserID)) return std::nullopt;
  const std::string prefix = AsciiLower(sharing.NetUserID) + ".";
  // The listing's own wildcard is used for the ending only: the user's
  // part of the name is compared as text.
  for (const std::string& name : s.fs.List(sharing.SharingPath + "*.txt")) {
    const std::string lower = AsciiLower(name);
    if (!lower.starts_with(prefix) || lower.size() <= prefix.size() + 4) continue;
    InstantMessage m;
    m.file = sharing.SharingPath + name;
    m.sender = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    m.text = ReadAll(s.fs, m.file);
    return m;
  }
  return std::nullopt;
}

void CheckMyMessages(ProgramState& s) {
  const std::optional<InstantMessage> m = WaitingMessage(s);
  if (!m) return;
  if (RunStepOr(s, s.ports.sharing.showInstantMessage, false, m->sender, m->text)) s.fs.Kill(m->file);
}

}  // namespace kvt
