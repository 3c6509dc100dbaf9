#pragma once
// The set-up's offer to take the Publisher seat from another station,
// through the one verified bump (core/services/SeatBump.h).

#include <string>

namespace kvt {

struct ProgramState;

enum class SeatHandOver { NoOtherSeat, Kept, Taken, WrongCode, TriesUsedUp };

// The seat hand-over for station in sharedFolder (first seat marker in
// name order; one whose station name is the station's own, in any case,
// counts as its own).
SeatHandOver OfferSeatHandOver(ProgramState& s, const std::string& sharedFolder, const std::string& station);

}  // namespace kvt
