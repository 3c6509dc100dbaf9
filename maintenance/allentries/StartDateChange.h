#pragma once
// A change of the school-year start date under way: NZ.old holds the
// date before it (NZ.dat's bytes) from the moment NZ.dat changes until the
// import that re-dates the histories is written, so every way out before
// then puts the old date back.

#include <string>

namespace kvt {
struct ProgramState;
}  // namespace kvt

namespace kvt::maintenance {

inline constexpr const char* kStartDateFile = "NZ.dat";
inline constexpr const char* kStartDateBefore = "NZ.old";

// NZ.dat holds newDate and StartUpDate takes it; the shared folder's copy
// follows on a sharing station. A change already under way keeps its NZ.old:
// that still holds the date before the whole change.
void ChangeStartDate(ProgramState& s, const std::string& newDate);

// The old date back from NZ.old (NZ.dat, StartUpDate, the shared copy);
// false when no change was under way.
bool DepartSafely(ProgramState& s);

// The change is kept: NZ.old goes.
void EndStartDateChange(ProgramState& s);

}  // namespace kvt::maintenance
