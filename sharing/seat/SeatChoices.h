#pragma once
// What the seat hand-over window's choices do. Taking a seat another
// station holds always goes through the verified bump
// (core/services/SeatBump.h); only a stale leftover of this very station
// (the holder's name is this station's seat name and its .pub names this
// computer) is taken back without the code. Every way out but the
// downgrade ends the program; a refused bump leaves the window open.

#include <string>

namespace kvt {

struct ProgramState;

// True when the holder's seat is this station's own, left on this computer.
bool IsOwnStaleSeat(const std::string& holder, const std::string& holderHost, const std::string& seat,
                    const std::string& thisHost);

// "This is me! Sign me on." and "This was me at another computer.": an own
// stale seat is removed and the program restarts; any other seat is
// offered to the verified bump. Returns only when the seat stays.
void ReclaimSeat(ProgramState& s, const std::string& seat, const std::string& holder);

// "Bump the publisher and sign me on.": asked, verified, the holder told
// in its .off, bumper.txt removed, and the program ends for the user to
// start again as Publisher. Returns only when the seat stays.
void BumpSeatHolder(ProgramState& s, const std::string& seat, const std::string& holder);

}  // namespace kvt
