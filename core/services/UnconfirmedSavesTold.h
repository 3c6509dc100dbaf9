#pragma once
// The one place the user hears of changes the disk did not confirm
// (FileSystem::NoteUnconfirmedSave): at the end of each user action and
// timer tick, and at the end of the start-up, once for each action that
// made them. The action itself goes on as saved: telling it as failed
// would have the user do it again (an entry posted twice).

namespace kvt {

struct ProgramState;

// The notes of s.fs taken and told in one box; nothing when there are none.
void TellUnconfirmedSaves(ProgramState& s);
// From now on s's host tells them at the end of each action (s.host set).
void TellUnconfirmedSavesAfterEachAction(ProgramState& s);

}  // namespace kvt
