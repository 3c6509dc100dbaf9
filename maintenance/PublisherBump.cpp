/*
 * Frees the Publisher's seat in the shared folder after asking the user. No shared folder, no
 * station in the first seat's marker or any answer but Yes leaves everything as it is.
 */
#include "maintenance/PublisherBump.h"

#include "core/lookup/StationName.h"
#include "core/services/SeatBump.h"
#include "core/services/UserTalk.h"
#include "state/ProgramState.h"

namespace kvt {

void BumpPublisherSeat(ProgramState& s) {
  const std::string& shared = s.core.sharing.SharedFolder();
  if (shared.empty()) return;
  const std::string holder = SeatMarkerStation(FirstSeatMarker(s, shared));
  if (holder.empty()) return;
  if (Ask(s, "Would you like to bump the user at " + holder + " off as the current publisher?",
          ui::MsgButtons::YesNoCancel, ui::MsgIcon::None, "Remove current Publisher") != ui::MsgResult::Yes)
    return;
  // Bumped alone goes on to end the program; a wrong code is told here, the other outcomes return
  // without a message from here.
  switch (BumpPublisher(s, shared, holder, s.core.sharing.HostName, true)) {
    case SeatBump::Bumped: break;
    case SeatBump::WrongCode:
    case SeatBump::TriesUsedUp: Tell(s, "That was not the correct code."); return;
    case SeatBump::NotAsked:
    case SeatBump::WriteFailed: return;
  }
  EndAfterSeatBump(s, holder, "The user at " + holder + " has been bumped off. You may now relaunch KVT as a Publisher.");
}

}  // namespace kvt
