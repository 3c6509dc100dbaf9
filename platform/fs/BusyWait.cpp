/*
 * Keeps one wait setting for the process and runs an attempt again, with a pause between, while
 * its errno says busy.
 */
#include "platform/fs/BusyWait.h"

#include <cerrno>
#include <thread>
#include <utility>

namespace kvt::busy_wait {
namespace {

Wait& TheWait() {
  static Wait wait;
  return wait;
}

}  // namespace

void Set(Wait wait) { TheWait() = std::move(wait); }

const Wait& Current() { return TheWait(); }

void Pause() {
  // A copy, so a sleep function that calls Set does not replace itself while running.
  const Wait wait = Current();
  if (wait.sleep) {
    wait.sleep(wait.between);
  } else {
    std::this_thread::sleep_for(wait.between);
  }
}

int WhileBusy(const std::function<int()>& attempt, bool onShare) {
  const int tries = Current().tries;
  int error = attempt();
  // With 40 tries there are at most 39 pauses.
  for (int tried = 1; (error == EBUSY || (onShare && error == EIO)) && tried < tries; ++tried) {
    Pause();
    error = attempt();
  }
  return error;
}

}  // namespace kvt::busy_wait
