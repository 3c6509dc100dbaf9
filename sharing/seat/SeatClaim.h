#pragma once
// The Publisher seat is claimed by one station at a time. Seat files are
// named by their user, so two stations looking and then writing at the
// same moment would both find the seat free; instead the look and the
// write happen while the station holds pubseat.lck in the shared folder,
// made whole under a work name and put in place by a rename that refuses
// a file already there, inside a gate folder (pubseat.gate) where the
// share's rename looks first. Of two stations claiming at once one waits.
//
// A lock left by a station stopped mid-claim is broken, with a master-log
// line: at once where it names this computer (one program a computer, as
// for its stale seat), else once its time is kSeatClaimStaleSeconds away
// from the shared folder's own clock (the time there of this station's
// work file just written), so the stations' clocks never count. A claim
// lasts a few seconds; the bound is far above that.

#include <functional>
#include <string>
#include <vector>

namespace kvt {

class FileSystem;
struct ProgramState;

inline constexpr const char* kSeatClaimLock = "pubseat.lck";
inline constexpr long kSeatClaimStaleSeconds = 120;
// The gate around the lock's look and rename (a folder, its holder's name
// inside); held for one rename, so a gate this old was left by a kill.
inline constexpr const char* kSeatClaimGate = "pubseat.gate";
inline constexpr long kSeatGateStaleSeconds = 10;

struct SeatClaimer {
  FileSystem& fs;
  std::string sharedFolder;  // ending in a separator
  std::string hostName;      // written in the lock; names the work files
  std::function<void(const std::string&)> log = [](const std::string&) {};
  // Another station's claim is under way: called before each look again.
  std::function<void()> waitForHolder = [] {};
};

// Runs step while this station holds the lock and gives the lock back
// after it, also when step throws. step must not wait on the user. A lock
// that cannot be given back is logged (this computer's next claim breaks
// it); FileError when the lock cannot be made.
void WithSeatClaim(const SeatClaimer& claimer, const std::function<void()>& step);

// The program's claimer: the first wait shows the held-file notice, the
// broken locks go to the master log.
void WithSeatClaim(ProgramState& s, const std::function<void()>& step);

// The first seat in the shared folder of a station other than those
// passed over, in listing order. "" on a network folder only after a
// second look once its cached listing has lapsed: a seat another station
// wrote just before may not be listed at the first.
std::string SeatOfAnotherStation(ProgramState& s, const std::vector<std::string>& passOver);

}  // namespace kvt
