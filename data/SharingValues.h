#pragma once
// The program-wide values of workstation sharing that the record layer and
// the start-up read; the sharing subsystem sets them. Header-only plain
// data: the program state holds it.

#include <chrono>
#include <set>
#include <string>
#include <utility>

#include "platform/text/TrailingBackslash.h"

namespace kvt {

// Longer than a network folder caches its listing: the wait before a
// second look at a table not found.
inline constexpr auto kTableLookAgainAfter = std::chrono::milliseconds(1200);

struct SharingValues {
  // The shared folder with its one trailing "\", "" on a station that works
  // alone: the form every shared path is built on, given once here.
  const std::string& SharedFolder() const { return sharedFolder_; }
  // Stores a folder as sharing.txt or the set-up names it, with or without
  // its "\"; "" stays "".
  void SetSharedFolder(std::string folder) { sharedFolder_ = WithBackslash(std::move(folder)); }
  std::string SharedPath;     // the shared folder named in sharing.txt
  std::string NetUserStatus;  // role word: "publish", "Edit", "network on", ...
  std::string NetUserID;      // user of the station's log-on, "" when none
  std::string MachineID;      // station name in the seat markers
  std::string HostName;       // this computer in the markers, hosts.txt, the publisher log
  bool ModSetActive = false;  // mdc.txt is in force
  std::string WebPath;
  bool WebEngineOn = false;
  bool RequestPassRunning = false;  // CheckForRequests is at work
  bool RequestWriteFailed = false;  // requests wait for the next start
  bool RequestRemovalTold = false;  // a claimed request file that would not go was told
  std::set<std::string> ToldOnceARun;  // refusals of shared files told this run (core/services/ToldOnce.h)
  int SeatBumpFailures = 0;         // wrong verification codes this run
  // The Publisher's log-on found its own data newer than the published
  // set: the start publishes once the data are loaded.
  bool BeSureToPublish = false;
  // "Stop": the sharing set-up skips its closing publish (the new-year
  // check, last year's folder gone, a shared folder not found at start).
  bool SharingStop = false;
  // The wait before a second look at the shared folder; a test gives the
  // folder's own listing lapse (none on a local folder).
  std::chrono::milliseconds lookAgainAfter = kTableLookAgainAfter;

 private:
  std::string sharedFolder_;  // read and set only through the two above
};

}  // namespace kvt
