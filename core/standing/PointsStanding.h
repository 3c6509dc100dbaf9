#pragma once
// The site's choice to show the standing as points (20 less the
// demerits) on the record screen and the slips.

namespace kvt {

struct ProgramState;

// Where PointsStanding lives: a marker file in the data folder.
inline constexpr const char* kPointsStandingMarker = "PointsStanding.txt";
bool PointsStandingOn(const ProgramState& s);

}  // namespace kvt
