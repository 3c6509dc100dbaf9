#pragma once
// The network administration program (KVTKeyward) and the launcher and
// updater (KVTkb, KvtUpdate) meet the main program only through files and
// by being started (platform/shell): nothing crosses in memory, so their
// ports hold no member. They stand here so that a call in memory, should
// one ever be needed, has its one place.

#include "state/ports/PortTypes.h"

namespace kvt {

struct KeywardPort {
  PortMembers Members() const { return {}; }
};

struct LauncherPort {
  PortMembers Members() const { return {}; }
};

}  // namespace kvt
