#include "sharing/copy/HoldFiles.h"

#include <vector>

#include "core/services/StartUpTrace.h"
#include "core/services/TimerControl.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "sharing/stations/SharingConfig.h"
#include "sharing/stations/StationMarkers.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr double kHoldWaitSeconds = 9;

// Seconds since the last stamp, across midnight.
double SinceLastActivity(const ProgramState& s) {
  double since = s.clock->Timer() - s.core.LastActivityTime;
  if (since < 0) since += 86400;
  return since;
}

bool IsOwnHold(const std::string& name, const std::string& owner) {
  return AsciiLower(name.substr(0, owner.size() + 1)) == AsciiLower(owner + ".");
}

void RemoveListed(ProgramState& s, const std::string& name) {
  const std::string path = s.core.sharing.SharedFolder() + name;
  try {
    if (s.fs.FileExists(path)) s.fs.Kill(path);
  } catch (const FileError&) {
    // Its own station took it down at the same moment.
  }
}

}  // namespace

std::string HoldOwner(ProgramState& s) {
  return s.core.sharing.NetUserID.empty() ? PlaceholderUserID(s) : s.core.sharing.NetUserID;
}

bool WaitForOtherHolds(ProgramState& s, const std::string& owner, const std::function<void()>& pause,
                       const std::function<void(const std::string&)>& notice) {
  if (s.core.sharing.SharedFolder().empty()) return false;
  std::vector<std::string> holds;
  try {
    holds = ListedMarkers(s, MarkerKind::Hold);
  } catch (const FileError&) {
    return false;
  }
  if (holds.empty() || IsOwnHold(holds.front(), owner)) return false;
  Trace(s, "HoldItBuster says another user is loading data at this time.");
  if (notice) notice("Please wait. Another user is loading data.");
  for (const std::string& hold : holds) {
    if (IsOwnHold(hold, owner)) continue;
    while (SinceLastActivity(s) <= kHoldWaitSeconds) pause();
    RemoveListed(s, hold);
    StampLastActivity(s);
  }
  if (notice) notice("Thank you for waiting");
  return true;
}

OwnHold::OwnHold(ProgramState& s, std::string owner) : s_(s) {
  if (s.core.sharing.SharedFolder().empty()) return;
  // A user ID that is no file name, or one whose hold would be the user
  // table's own (a user "cntrl"), puts up no hold rather than write there.
  if (!CanNameMarker(owner, MarkerKind::Hold)) {
    Trace(s, "No .HLD put up: the user ID " + owner + " cannot name one");
    return;
  }
  path_ = s.core.sharing.SharedFolder() + MarkerFile(owner, MarkerKind::Hold);
  WriteAll(s.fs, path_, "");
  Trace(s, "We put a .HLD up there to stop other users from downloading");
}

OwnHold::~OwnHold() {
  if (path_.empty()) return;
  try {
    if (s_.fs.FileExists(path_)) s_.fs.Kill(path_);
  } catch (const FileError&) {
    // Another station's wait may have removed it already.
  }
}

}  // namespace kvt
