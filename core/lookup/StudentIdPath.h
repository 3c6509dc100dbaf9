#pragma once
// A student ID becomes a file or folder name in many places (the note
// folder, QuickArchive\<ID>.dat, Confirmations\<ID>.txt, TnL...\<ID>.txt).
// The one rule that keeps such a name inside the folder it is meant for.

#include <optional>
#include <string>
#include <string_view>

namespace kvt {

struct ProgramState;

// The ID without trailing blanks, when it can stand as one path component:
// nothing for an empty ID, one holding "\", "/", ":", a control character
// or a character no file name may hold (* ? " < > |), one made only of dots
// or ending in a dot, one holding "..", or a device name (CON, NUL, COM1 ... also
// with an extension). Every ID of letters, digits, blanks, "-" and "_"
// keeps its file name.
std::optional<std::string> StudentIdPathComponent(std::string_view id);

// The same, and for a refused ID that is not empty the user is told that
// no file of this student can be used.
std::optional<std::string> StudentIdPathComponentOrTell(ProgramState& s, std::string_view id);

}  // namespace kvt
