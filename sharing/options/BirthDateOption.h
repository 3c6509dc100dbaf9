#pragma once
// The birth-date option: the phone field holds the date of birth. dob.dat
// (data folder and shared folder) says it is on; dob.off in the shared
// folder says it was switched off. The choice just made wins over a file
// of the other word that another station left there: starting removes a
// dob.off beside dob.dat, stopping a dob.dat beside dob.off.
// A file that cannot be written is told; the words change either way.

namespace kvt {

struct ProgramState;

void StartUsingDOB(ProgramState& s);
void StopUsingDOB(ProgramState& s);

}  // namespace kvt
