#pragma once
// The hold files <id>.HLD of the shared folder: a station copying the data
// set to or from it puts up its own, and a station that finds another's
// waits about ten seconds for each and then removes it (its copy is taken
// to have ended, or its station to have died).

#include <functional>
#include <string>

namespace kvt {

struct ProgramState;

// The ID the hold goes under: NetUserID, else the station's placeholder.
std::string HoldOwner(ProgramState& s);

// Waits out the other stations' holds. pause is one repaint pause (it lets
// time pass); notice shows the waiting text. True when there was a hold to
// wait for.
bool WaitForOtherHolds(ProgramState& s, const std::string& owner, const std::function<void()>& pause,
                       const std::function<void(const std::string&)>& notice);

// The station's own hold, up for the length of a copy; it comes down
// also when the copy throws.
class OwnHold {
 public:
  OwnHold(ProgramState& s, std::string owner);
  ~OwnHold();
  OwnHold(const OwnHold&) = delete;
  OwnHold& operator=(const OwnHold&) = delete;

 private:
  ProgramState& s_;
  std::string path_;
};

}  // namespace kvt
