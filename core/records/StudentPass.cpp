/*
 * Starts the marker scan and both file sweeps, held for the object's lifetime.
 */
#include "core/records/StudentPass.h"

#include "state/ProgramState.h"

namespace kvt {

StudentPass::StudentPass(ProgramState& s)
    : marks_(s), students_(s.core.studentFile), extensions_(s.core.extendFile) {}

}  // namespace kvt
