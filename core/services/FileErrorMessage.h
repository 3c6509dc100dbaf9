#pragma once
// The message for a file operation that failed where no step of its own
// explains it: the error number and text, the operation and the file with
// its folder, and what the user can do about it.

#include <string>

namespace kvt {

struct ProgramState;
class FileError;

// "Error 75: Path/File access error while writing c:\kvt\kvt21\date.dat.
// Please check ...". A path without a folder is taken in the current one.
std::string FileErrorMessage(ProgramState& s, const FileError& e);
// The same for a print job the error stopped, where the program goes on:
// "... Nothing of this printout was printed. Please check ..., then print it again."
std::string PrintFileErrorMessage(ProgramState& s, const FileError& e);

}  // namespace kvt
