/*
 * Plays several stations against one shared folder, each in a child process, and kills one of them
 * at a random moment. NewSharedFolder makes the folder, RunKillingOne opens, quiets and joins each
 * station in its own child before its work starts. What a station's user was told cannot come back
 * through memory, so it goes through a text file in the station's own folder, which CountTold
 * reads in the parent.
 */
#include "tools/kill-check/StationRuns.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "fuzz/FuzzFolder.h"
#include "platform/fs/SharedFileLock.h"
#include "tests/support/PrivateShare.h"
#include "tests/support/TempFolder.h"
#include "tools/kill-check/KillRun.h"
#include "tools/kill-check/KillSchool.h"

namespace kvt::killcheck {

// Sets the values in the calling process only: after a join made in a child, the parent must join
// again before it uses the station.
void Join(Station& st, const std::string& share) {
  SharingValues& sh = st.t->s().core.sharing;
  sh.SetSharedFolder(share);
  sh.NetUserStatus = st.status;
  sh.NetUserID = st.user;
  sh.MachineID = st.machine;
  // Each computer owns its locks by its own name, as on the desktop.
  sh.HostName = st.machine;
}

// True with a null network means a local folder; false tells the caller to skip its runs.
bool NetworkShareIfAsked(bool overNetworkShare, const std::string& what, test::PrivateShare*& network) {
  network = nullptr;
  if (!overNetworkShare) return true;
  std::string why;
  network = test::PrivateShare::ForThisProcess(why);
  if (!network) std::printf("%s over the network share: not run, %s\n", what.c_str(), why.c_str());
  return network != nullptr;
}

// With two mounts, stations 0 and 2 get the first and station 1 the second; a local folder has one
// mount for all.
SharedFolder NewSharedFolder(test::PrivateShare* network) {
  SharedFolder folder;
  if (network) {
    const test::PrivateShare::Folder f = network->NewFolder();
    folder.server = f.server;
    folder.mounts = {f.stationA.string() + "\\", f.stationB.string() + "\\"};
  } else {
    folder.server = test::MakeTempFolder("kvt-share");
    folder.mounts = {folder.server.string() + "\\"};
  }
  return folder;
}

namespace {
constexpr const char* kTold = "told.txt";
}

// The stream is flushed and closed for each line, so a line already told outlives a SIGKILL that
// follows it.
void Told(Station& st, const std::string& what) {
  std::ofstream(st.t->root() / kTold, std::ios::app) << what << "\n" << std::flush;
}

// The responder keeps a reference to the station, which must not move while questions can still
// come.
void QuietUserKeepingWhatIsTold(Station& st) {
  st.t->host().SetMessageResponder([&st](const ui::MessageRequest& q) {
    Told(st, "box: " + q.prompt);
    return std::optional<ui::MsgResult>(fuzz::QuietAnswer(q));
  });
}

// Call it once the children have ended. Each file is removed after reading, so the next run counts
// from zero; a station that was told nothing has no file and adds nothing.
int CountTold(std::vector<Station>& all) {
  int told = 0;
  for (Station& st : all) {
    std::ifstream in(st.t->root() / kTold);
    for (std::string line; std::getline(in, line);) {
      std::printf("%s was told: %s\n", st.user.c_str(), line.c_str());
      ++told;
    }
    in.close();
    std::error_code ec;
    std::filesystem::remove(st.t->root() / kTold, ec);
  }
  std::fflush(stdout);
  return told;
}

KilledRun RunKillingOne(std::vector<Station>& all, const SharedFolder& folder, std::chrono::microseconds length,
                        std::mt19937& random, const std::function<void(Station&, int)>& work) {
  std::vector<Child> children;
  // A station's lock waits sleep between looks as the program's do (a test
  // state's do not, so a live holder's lock was broken after 50 looks at
  // once); shortened, so a lock a kill left is broken in a second.
  for (Station& st : all) st.t->s().core.sharedLockWait = LockWait{50, 600, std::chrono::milliseconds(20), nullptr};
  for (std::size_t i = 0; i < all.size(); ++i) {
    Station& st = all[i];
    children.push_back(StartMarked(
        [&st, &folder, i] {
          OpenAsRunning(*st.t);
          QuietUserKeepingWhatIsTold(st);
          Join(st, folder.For(i));
        },
        [&st, i, &work] { work(st, static_cast<int>(i)); }));
  }
  KilledRun run;
  // Needs at least one station, as size() - 1 would wrap on an empty list.
  run.victim = std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(random);
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (i == run.victim) {
      run.killed = KillWithin(children[i], length, random);
    } else {
      ::close(children[i].mark);
    }
  }
  // The survivors work on beside whatever the victim left, and none of them still writes when the
  // result is returned.
  for (std::size_t i = 0; i < children.size(); ++i)
    if (i != run.victim) ::waitpid(children[i].pid, nullptr, 0);
  return run;
}

}  // namespace kvt::killcheck
