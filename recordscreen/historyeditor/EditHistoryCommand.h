#pragma once
// The history editor's windows made known to the registry (the record
// screen's "Edit History" opens it through its port's editHistory).

namespace kvt {

struct ProgramState;

// Registers frmEditHistory and its two code dialogs.
void RegisterHistoryEditor(ProgramState& s);

}  // namespace kvt
