#pragma once
// A station's second look at its shared folder waits for the folder's
// listing to lapse. A local folder lists a rename at once, so a test's
// station on one looks again without the wait a network folder needs; on
// the private share the program's own wait stays.

#include <chrono>
#include <string>

#include "platform/fs/ListingLag.h"
#include "state/ProgramState.h"

namespace kvt::test {

inline void LookAgainAsTheFolderLists(ProgramState& s, const std::string& share) {
  s.core.sharing.lookAgainAfter = ListingMayLag(s.fs, share) ? kTableLookAgainAfter : std::chrono::milliseconds(0);
}

}  // namespace kvt::test
