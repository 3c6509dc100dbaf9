/*
 * Tells which request kinds count as handled, and builds the content of requests.held with one
 * line added, without writing it.
 */
#include "sharing/requests/HeldRequests.h"

#include "core/services/ChangeRequests.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

bool HasRequestHandler(const std::string& kind) {
  return kind == "ADD" || kind == "EVE" || kind == "EDI" || kind == "BIO" || kind == "FLG";
}

FileChange HeldWith(ProgramState& s, const std::string& line) {
  std::string bytes = s.fs.FileExists(kHeldRequestsFile) ? ReadAll(s.fs, kHeldRequestsFile)
                                                         : std::string(kRequestFileHeader) + "\r\n";
  // A last line without its line end gets one first, or the added request would join it.
  if (!bytes.ends_with("\n")) bytes += "\r\n";
  return {kHeldRequestsFile, bytes + line + "\r\n"};
}

}  // namespace kvt
