#pragma once
// Taking the Publisher seat from another station, the one way every
// caller does it (the sharing set-up, the start's seat hand-over, the
// utilities' Bump Publisher): only for the site's verification code, typed
// masked; every wrong try goes to the master log and the publisher log,
// and a run allows kSeatBumpTries of them. The callers ask their own
// questions and tell their own messages around it.

#include <string>

namespace kvt {

struct ProgramState;

inline constexpr int kSeatBumpTries = 3;

enum class SeatBump {
  Bumped,       // the holder's .pub is gone, its .off names the taker
  WrongCode,    // logged; tries are left
  TriesUsedUp,  // this wrong try was the last, or none was left to ask
  NotAsked,     // the user cancelled, or the holder is no station name
  WriteFailed,  // told to the user; the seat is left as it was
};

// The code the bump is compared with: the loaded site settings, else
// site.dat line 12 of the data folder; "" when there is none (no bump).
std::string SeatBumpCode(ProgramState& s);

// Asks the code and, when right, removes `holder`.pub from sharedFolder
// and appends a line naming the taker (NetUserID, else takerStation) to
// `holder`.off, which the bumped station reads at its next check.
// orSupportCode: the installation's SupportCode is taken too, when it sets one.
SeatBump BumpPublisher(ProgramState& s, const std::string& sharedFolder, const std::string& holder,
                       const std::string& takerStation, bool orSupportCode = false);

// After a bump: the user told to start again as Publisher, this station's
// bumper.txt gone, and the program ended at once (no close-down), with
// endReason for the log.
[[noreturn]] void EndAfterSeatBump(ProgramState& s, const std::string& holder, const std::string& endReason);

}  // namespace kvt
