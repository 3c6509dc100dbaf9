#pragma once
// A download update that did not reach the program folder, noticed at the
// next start by updateAttempt.txt there.
//
// The updater's marker KvtUpdate.txt lives in the program folder, for
// both sides: this start plants it there and the updater looks for it in
// the folder of its own executable (the program folder), not in its
// current folder. The program copied into the shared folder as "newkvt"
// takes its signature with it as "newkvt.sig"; nothing copied here is run.
// A shared folder in sharing.txt that is empty, not a full path, climbs
// with "..", or is the data folder itself gets no program copy: the user
// is told, the master log says why, and updateAttempt.txt stays for the
// next start.

#include <string>

#include "core/services/ProgramFiles.h"

namespace kvt {

struct ProgramState;

// UpDateAttempt; may end the program after handing a newer program found
// in the default install folder to the updater.
void UpDateAttempt(ProgramState& s);

// At close-down, on a station that shares (the updater is started then):
// KvtPath beside the updater names the data folder (the current folder),
// and KvtPush.txt asks it to push this program when this run's start took
// up a download update that brought it. A failed write is told.
void LeaveUpdaterHandOver(ProgramState& s);

}  // namespace kvt
