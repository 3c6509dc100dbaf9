#pragma once
// The record screen's "Last Yr's Record" / "This Yr's Record" button:
// last year's record of the shown student, read-only, and back.

namespace kvt {

struct ProgramState;

// cmdViewArchive pressed: the lookup when this year's record is shown,
// the return when last year's is. While last year's record is shown its
// folder is current and the record buffer is read-only; this year's
// student, folder and calendar come back on the return.
void ViewArchive(ProgramState& s);

// Shows the record in CurrentRecord as last year's record (Video, then
// the view's captions, colours and covered buttons).
void ShowArchive(ProgramState& s);

// Whether last year's record is on the record screen.
bool LastYearRecordShown(ProgramState& s);

// Turns the screen back to this year's record when last year's is shown
// (the button pressed); nothing otherwise.
void ReturnFromLastYearIfShown(ProgramState& s);

}  // namespace kvt
