#include "sharing/ConnectSharing.h"

#include "sharing/requests/CheckForRequests.h"
#include "state/ProgramState.h"

namespace kvt {

// One assignment a member, so that each part of sharing adds its own line.
void ConnectSharing(ProgramState& s) {
  SharingPort& port = s.ports.sharing;
  port.checkForRequests = CheckForRequests;
  port.netWorkTimerTick = NetWorkTimerTick;
}

}  // namespace kvt
