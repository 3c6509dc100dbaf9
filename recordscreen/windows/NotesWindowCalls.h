#pragma once
// The ways into the notes window: the record screen's notes icon and its
// grid's notes column, the shared alert that opens by itself, and an
// entry line's draft.

#include <string>

#include "state/ports/RecordScreenPort.h"

namespace kvt {

struct ProgramState;
class frmVideo;

// The general note (on a sharing station the private note first).
void OpenGeneralNote(ProgramState& s, frmVideo& w);
// The grid's mouse release at x twips on its current row.
void RowNoteReleased(ProgramState& s, frmVideo& w, int x);
// The note of the history entry at a grid row.
void ShowEntryNote(ProgramState& s, int gridRow);
// The shared alert: its option hidden, selected, its action run.
void OpenSharedAlert(ProgramState& s);
// An entry line's draft: the draft's path, or "cancel".
std::string ShowLineNote(ProgramState& s, const RecordScreenPort::LineNote& line);

}  // namespace kvt
