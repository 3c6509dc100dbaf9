#pragma once
// What follows the histories of an import: the notes' new names, the
// time-and-location lines and the end of a start-date change. The list
// rides in the same journal write as the records (AllEntries.redo), so a
// cut leaves either the old histories and no list, or the new ones and a
// list the next start works off. Each step can run again: a note moves
// only while its old name stands and its new one does not, and a
// student's lines go on top only where they do not stand there already.

#include <string>

namespace kvt {
struct ProgramState;
}  // namespace kvt

namespace kvt::maintenance {

struct ImportPlan;

inline constexpr const char* kImportMarker = "AllEntries.redo";

std::string ImportMarkerText(const ImportPlan& plan);

// The records and the list in one journal write, then the list worked
// off. FileError when a write fails: a journal or list left behind is
// finished by the next opening.
void CommitImport(ProgramState& s, const ImportPlan& plan);

// Works off a list left in the data folder; false when there is none.
bool FinishImport(ProgramState& s);

// At start, with the data files open: a list a cut left is worked off; a
// start-date change that never reached its import puts the old date back.
// Each gets a master-log line.
void RecoverCutImport(ProgramState& s);

}  // namespace kvt::maintenance
