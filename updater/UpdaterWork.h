#pragma once
// KvtUpdate's one piece of work: carry the main program between this
// program folder and the shared folder. Every file it reads or writes
// lies beside its own executable (KvtUpdate.txt, KvtPath, KvtPush.txt and
// the program), never in its current folder.
//
// A pulled program replaces the installed one only when its signature
// verifies against programs.key: it is written whole under a work name
// beside the program, checked, and renamed over it, so the program file is
// the old or the new one at every moment. A pushed program goes to the
// shared folder only when it verifies here, under a work name of this run
// and one rename, so other stations pulling at the same moment read the old
// or the new copy. Every failure leaves the installed program as it was and
// goes to KvtUpdate.log.

#include <string>

#include "core/services/ProgramFiles.h"

namespace kvt {

struct CompanionState;

inline constexpr const char* kUpdaterLog = "KvtUpdate.log";

enum class UpdaterOutcome {
  Pulled,          // the shared copy is installed
  Pushed,          // the installed program is in the shared folder
  AlreadyCurrent,  // the shared copy is the program installed
  NothingToPull,   // no copy in the shared folder
  Refused,         // a path or a signature failed its check; logged
  Failed,          // a file could not be read or written; logged
};

struct UpdaterResult {
  UpdaterOutcome outcome;
  std::string why;  // what the log says; "" for the quiet outcomes
};

// The load: the marker taken away; false when there was none (then the
// updater ends without a window).
bool TakeUpdaterMarker(CompanionState& s);

// Whether this run pushes (KvtPush.txt beside the program).
bool PushAsked(const CompanionState& s);

// The copy step: the data folder from KvtPath, the shared folder from its
// sharing.txt, then the push (KvtPush.txt removed first) or the pull.
UpdaterResult CarryProgram(CompanionState& s);

}  // namespace kvt
