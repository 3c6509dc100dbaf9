#include "core/services/SharedFileWrite.h"

#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

void ReplaceSharedFile(ProgramState& s, const std::string& path, const std::string& bytes) {
  const SharingValues& sharing = s.core.sharing;
  RefuseLink(s.fs, path);
  ReplaceFile(s.fs, path, bytes, "." + (sharing.NetUserID.empty() ? sharing.HostName : sharing.NetUserID) + ".wrk");
}

}  // namespace kvt
