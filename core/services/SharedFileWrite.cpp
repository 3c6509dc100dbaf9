#include "core/services/SharedFileWrite.h"

#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

std::string OwnWorkSuffix(const SharingValues& sharing) {
  return "." + (sharing.NetUserID.empty() ? sharing.HostName : sharing.NetUserID) + ".wrk";
}

}  // namespace

void ReplaceSharedFile(ProgramState& s, const std::string& path, const std::string& bytes) {
  RefuseLink(s.fs, path);
  ReplaceFile(s.fs, path, bytes, OwnWorkSuffix(s.core.sharing));
}

bool CreateSharedFileUnlessThere(ProgramState& s, const std::string& path, const std::string& bytes) {
  RefuseLink(s.fs, path);
  return CreateWholeUnlessThere(s.fs, path, bytes, OwnWorkSuffix(s.core.sharing));
}

}  // namespace kvt
