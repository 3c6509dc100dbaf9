#pragma once
// The level actions of the direct-assignment window on the student in the
// buffer: a fresh start, a forced level, the lock on level Four and Bravo
// points. Each writes its entry (or flag) before the record screen is
// closed, so Close's order check reads back what was given.

#include <string>
#include <string_view>

namespace kvt {

struct ProgramState;

// "FRESH-" + day; the ladder emptied (ConsequenceByte 0, the "+" mark of
// LevelMarks gone). An Editor marks the record "X" and posts EVE.
// False when the history cannot grow (nothing written).
bool GiveFreshStart(ProgramState& s, std::string_view dayCode);

// "FORCE" + level digit + day, written at once; an Editor posts EVE.
bool ForceLevel(ProgramState& s, char levelDigit, std::string_view dayCode);

// Locks ("+" in the first free place of the FlagRegister) or, with
// unlock, frees the first "+". Written at once; a sharing station that is
// not the Publisher posts FLG whether or not anything changed. True when
// the register changed.
bool ToggleLevelLock(ProgramState& s, bool unlock);

// "B" + staff key + ".." + points digit + day. No request is posted.
bool GiveBravoPoints(ProgramState& s, std::string_view staffKey, char points, std::string_view dayCode);

}  // namespace kvt
