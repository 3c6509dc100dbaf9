#pragma once
// What the kill check's runs of several stations share: the stations, the
// one shared folder they join (a local folder, or the private network
// share with the stations on its two mounts by turns), and a run that
// starts each station's work in a child of its own and kills one of them
// at a random moment.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/TestState.h"

namespace kvt::test {
class PrivateShare;
}

namespace kvt::killcheck {

struct Station {
  std::string user, machine, status;
  std::unique_ptr<test::TestState> t;
};

// The station's sharing values, as its log-on leaves them.
void Join(Station& st, const std::string& share);

// A station's user who answers every box safely (as fuzz::QuietUser) and
// keeps what it was told; Told() writes a failure a step told it.
void QuietUserKeepingWhatIsTold(Station& st);
void Told(Station& st, const std::string& what);
// What the stations were told in a run (and printed), since the last call.
int CountTold(std::vector<Station>& all);

struct SharedFolder {
  std::filesystem::path server;  // where the files really are
  std::vector<std::string> mounts;
  std::string For(std::size_t station) const { return mounts[station % mounts.size()]; }
};
SharedFolder NewSharedFolder(test::PrivateShare* network);

// The private network share for this process when asked for (else none);
// false, with what was not run said, when it was asked for and is not here.
bool NetworkShareIfAsked(bool overNetworkShare, const std::string& what, test::PrivateShare*& network);

struct KilledRun {
  std::size_t victim = 0;
  bool killed = false;  // false: it had finished first
};
// Each station opened as running, joined to the folder, then work(station,
// its index) in a child; one station, drawn at random, killed within
// length; the run ends when the others have finished.
KilledRun RunKillingOne(std::vector<Station>& all, const SharedFolder& folder, std::chrono::microseconds length,
                        std::mt19937& random, const std::function<void(Station&, int)>& work);

}  // namespace kvt::killcheck
