/*
 * Hands one ProgramState to both registrations, the shared windows before the student lookup.
 */
#include "core/services/ConnectRecordLayer.h"

#include "core/windows/SharedWindows.h"
#include "core/lookup/StudentLookup.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectRecordLayer(ProgramState& s) {
  RegisterSharedWindows(s);
  ConnectStudentLookup(s);
}

}  // namespace kvt
