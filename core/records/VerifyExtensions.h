#pragma once
// extend.dat against its mirror RX.dat: a record holding foreign text is
// repaired from the clean copy on request or reported in Log.dat, and
// RX.dat follows every clean record. Runs at every opening with extend.dat
// open as the extension file.

#include <string_view>

namespace kvt {

struct ProgramState;

inline constexpr const char* kExtensionMirrorFile = "RX.dat";

// Foreign text ("Load", "SoundUtils") in the entry slots and the "/" of a
// record (characters 1 to 113); the name copy after them is a student's
// name and may hold anything.
bool HoldsForeignText(std::string_view record);

// VerifyExtensions. Cancel on a repair question ends the program; a file
// error deletes RX.dat so that the next start builds it again.
void VerifyExtensions(ProgramState& s);

}  // namespace kvt
