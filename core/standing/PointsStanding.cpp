/*
 * Reads a display choice from whether a marker file exists.
 */
#include "core/standing/PointsStanding.h"

#include "state/ProgramState.h"

namespace kvt {

// Existence alone decides; the marker's text is not read here.
bool PointsStandingOn(const ProgramState& s) { return s.fs.FileExists(kPointsStandingMarker); }

}  // namespace kvt
