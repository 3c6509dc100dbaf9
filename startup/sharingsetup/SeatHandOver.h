#pragma once
// Taking the Publisher seat from another station: the other station's
// seat marker goes only for the site's verification code (site.dat line
// 12). The code is typed masked; every wrong try is written to the master
// log and the Publisher log, and a run allows kSeatBumpTries of them.

#include <string>

namespace kvt {

struct ProgramState;

inline constexpr int kSeatBumpTries = 3;

enum class SeatHandOver { NoOtherSeat, Kept, Taken, WrongCode, TriesUsedUp };

// The code the bump is compared with: the loaded site settings, else
// site.dat line 12 of the data folder; "" when there is none (no bump).
std::string SeatBumpCode(ProgramState& s);

// The seat hand-over for station in sharedFolder (first seat marker in
// name order; one whose name begins with station counts as its own).
SeatHandOver OfferSeatHandOver(ProgramState& s, const std::string& sharedFolder, const std::string& station);

}  // namespace kvt
