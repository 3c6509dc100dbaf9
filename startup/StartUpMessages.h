#pragma once
// Message pieces of the start-up and the main window.

#include <string>

namespace kvt {

struct ProgramState;
class FileError;

inline const std::string kBreak = "\r\n";
inline const std::string kBreak2 = "\r\n\r\n";

// Ends the program with a message giving the error, the file and what to
// do, the same line in the master log.
[[noreturn]] void EndWithError(ProgramState& s, const FileError& e);

}  // namespace kvt
