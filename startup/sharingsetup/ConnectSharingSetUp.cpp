/*
 * Fills three slots of the sharing port in ProgramState, which must happen before anything calls
 * the set-up through them.
 */
#include "startup/sharingsetup/ConnectSharingSetUp.h"

#include "startup/sharingsetup/SharingSetUp.h"
#include "startup/sharingsetup/StationNaming.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectSharingSetUp(ProgramState& s) {
  s.ports.sharing.setSharingPath = SetSharingPath;
  s.ports.sharing.setUpSharing = SetUpSharing;
  s.ports.sharing.askWorkstationName = AskWorkstationNameSuggesting;
}

}  // namespace kvt
