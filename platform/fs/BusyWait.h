#pragma once
// An SMB server refuses to rename or remove a file (and may refuse to open
// it) while any client holds it open without leave to delete it: EBUSY, a
// sharing violation. Another station reading or claiming the file holds it
// for a moment, so this folder meets EBUSY by waiting and trying again, a
// bounded number of times, before it reports the error. The wait is the
// process's, so tests shorten it or act in it instead of sleeping.

#include <chrono>
#include <functional>

namespace kvt::busy_wait {

struct Wait {
  int tries = 40;  // attempts in all, the first one included
  std::chrono::milliseconds between{100};
  std::function<void(std::chrono::milliseconds)> sleep;  // unset: the thread sleeps
};

// The wait from now on; Wait{} puts the default back.
void Set(Wait wait);
const Wait& Current();

// attempt (0 or an errno) run again while it answers EBUSY, at most
// Current().tries times in all; its last answer. onShare: EIO too, which
// an SMB client answers for a few seconds after a look at a name removed
// while another client held it (an injected fault comes before the
// attempt, never inside it).
int WhileBusy(const std::function<int()>& attempt, bool onShare = false);

// One pause of the wait, for another bounded retry of the same kind (a
// read of a file a share's client showed cut short).
void Pause();

}  // namespace kvt::busy_wait
