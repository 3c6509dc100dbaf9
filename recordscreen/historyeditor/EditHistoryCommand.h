#pragma once
// The history editor on the record screen: its "Edit History" button
// (Command2, also pressed by a double click in the history grid) and the
// editor's windows made known to the registry.

#include <functional>
#include <string>

namespace kvt {

struct ProgramState;

using EditHistoryCommand = std::function<void(ProgramState&, const std::string& button)>;
// "Command2" opens the editor; every other button goes on to earlier.
EditHistoryCommand EditHistoryCommandBefore(EditHistoryCommand earlier);

// Registers frmEditHistory and its two code dialogs.
void RegisterHistoryEditor(ProgramState& s);

}  // namespace kvt
