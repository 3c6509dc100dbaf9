/*
 * Carries out the user's choice when the Publisher seat is already held. ReclaimSeat removes a
 * seat proven to be this station's own and restarts; any other holder goes on to BumpSeatHolder,
 * which needs the user's consent and a successful bump before the program ends.
 */
#include "sharing/seat/SeatChoices.h"

#include "core/services/FileErrorMessage.h"
#include "core/services/SeatBump.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "sharing/restart/RelaunchMe.h"
#include "sharing/stations/SharingConfig.h"
#include "sharing/stations/StationMarkers.h"
#include "state/ProgramState.h"

namespace kvt {

bool IsOwnStaleSeat(const std::string& holder, const std::string& holderHost, const std::string& seat,
                    const std::string& thisHost) {
  const std::string theirs = RTrim(holderHost), ours = RTrim(thisHost);
  // Both computers must be known, since two unknown hosts could compare equal and pass another
  // station's seat off as this one's.
  return !seat.empty() && NamesEqual(holder, seat) && KnownHost(theirs) && KnownHost(ours) && NamesEqual(theirs, ours);
}

void ReclaimSeat(ProgramState& s, const std::string& seat, const std::string& holder) {
  const std::string holderHost = MarkerHost(s, MarkerFile(holder, MarkerKind::Seat));
  if (!IsOwnStaleSeat(holder, holderHost, seat, GetHostName(s))) {
    BumpSeatHolder(s, seat, holder);
    return;
  }
  try {
    RemoveMarker(s, holder, MarkerKind::Seat);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "Bump Publisher?");
    return;
  }
  // Reached only once the seat marker is gone, so the new run does not meet this station's own
  // leftover.
  RelaunchMe(s);
}

void BumpSeatHolder(ProgramState& s, const std::string& seat, const std::string& holder) {
  // No and Cancel both leave the seat with its holder.
  if (Ask(s, "Would you like to bump the user at " + holder + " off as the current publisher?",
          ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, "Remove current Publisher") != ui::MsgResult::Yes) {
    return;
  }
  switch (BumpPublisher(s, s.core.sharing.SharedFolder(), holder, seat)) {
    // The only result that leads on to ending the program; each other one returns with the seat
    // unchanged hands.
    case SeatBump::Bumped: break;
    case SeatBump::WrongCode: Tell(s, "That was not the correct code."); return;
    case SeatBump::TriesUsedUp:
      Tell(s, "The verification code was given wrong too often. Please start KVT again to try once more.",
           ui::MsgIcon::Exclamation, "Remove current Publisher");
      return;
    case SeatBump::NotAsked:
    case SeatBump::WriteFailed: return;
  }
  EndAfterSeatBump(s, holder, "publisher bumped");
}

}  // namespace kvt
