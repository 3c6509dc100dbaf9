/*
 * Finds the station whose marker holds the Publisher seat, asks the user whether to take it over,
 * and turns the result of the bump into the caller's answer.
 */
#include "startup/sharingsetup/SeatHandOver.h"

#include "core/lookup/StationName.h"
#include "core/services/SeatBump.h"
#include "core/services/UserTalk.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

SeatHandOver OfferSeatHandOver(ProgramState& s, const std::string& sharedFolder, const std::string& station) {
  const std::string holder = SeatMarkerStation(FirstSeatMarker(s, sharedFolder));
  // Without a marker, or with only the station's own, there is nobody to bump, so the user is not
  // asked.
  if (holder.empty() || AsciiLower(holder) == AsciiLower(station)) return SeatHandOver::NoOtherSeat;
  if (!AskYes(s, holder + " is currently logged on as publisher. Would you like to bump this publisher off?",
              "Sharing Set-Up")) {
    return SeatHandOver::Kept;
  }
  switch (BumpPublisher(s, sharedFolder, holder, station)) {
    case SeatBump::Bumped: return SeatHandOver::Taken;
    case SeatBump::WrongCode: return SeatHandOver::WrongCode;
    case SeatBump::NotAsked:
    case SeatBump::WriteFailed: return SeatHandOver::Kept;
    // This case alone goes on below the switch, because its message has to be shown before the
    // return.
    case SeatBump::TriesUsedUp: break;
  }
  Tell(s, "The verification code was given wrong too often. Please start KVT again to try once more.",
       ui::MsgIcon::Exclamation, "Sharing Set-Up");
  return SeatHandOver::TriesUsedUp;
}

}  // namespace kvt
