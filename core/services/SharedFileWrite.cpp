#include "core/services/SharedFileWrite.h"

#include "platform/fs/SharedFileLock.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

// Only a file-name part of the user or host: a name from the user table
// never leads the work file into another folder.
std::string OwnWorkSuffix(const SharingValues& sharing) {
  return "." + StationFilePart(sharing.NetUserID.empty() ? sharing.HostName : sharing.NetUserID) + ".wrk";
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
