#include "sharing/ConnectSharing.h"

#include "state/ProgramState.h"

namespace kvt {

// One assignment a member, so that each part of sharing adds its own line.
void ConnectSharing(ProgramState& s) {
  SharingPort& port = s.ports.sharing;
  (void)port;
}

}  // namespace kvt
