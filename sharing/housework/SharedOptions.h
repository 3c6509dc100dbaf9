#pragma once
// The school-wide options that live in the shared folder, taken at every
// sharing start: the birth-date option (dob.off / dob.dat), the word set
// (mdc.txt, up or down), and the school-year start date (NZ.dat). Files
// put into the shared folder are written whole under this computer's own
// work name, as another station may put the same file at that moment.

namespace kvt {

struct ProgramState;

// dob.off switches the option off; then dob.dat switches it on.
void TakeBirthDateOption(ProgramState& s);

// The shared NZ.dat (when a valid date) wins over the local one; a shared
// folder without one gets the local file.
void TakeSchoolYearStart(ProgramState& s);

// mdc.txt to the shared folder when only this station has the active set;
// true when the shared set was copied down (the start then runs again
// with it).
bool ExchangeWordSet(ProgramState& s);

}  // namespace kvt
