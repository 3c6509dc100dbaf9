#pragma once
// The shared folder named in sharing.txt is outside input: before the
// start writes into it (a program copy, a marker, the publisher log) it
// must be a full path of its own, never empty, relative, climbing with
// "..", or the data folder itself.

#include <string>

namespace kvt {

struct ProgramState;

enum class SharedFolderFault { None, Empty, NotAbsolute, ParentStep, DataFolder };

// From the text alone: "c:\share", "\\server\share" and a native "/mnt/x"
// are full paths; "share", "c:share" and "\share" are not.
SharedFolderFault SharedFolderTextFault(const std::string& folder);
// The text, then whether it names the data folder.
SharedFolderFault SharedFolderFaultFor(ProgramState& s, const std::string& folder, const std::string& dataFolder);
// The folder without its trailing separators ("\\" or "/"), a root kept:
// the one form two spellings of a shared folder are compared in.
std::string SharedFolderWithoutSeparators(std::string folder);
// What is wrong, for the user: "is empty", ...
std::string SharedFolderFaultText(SharedFolderFault fault);

}  // namespace kvt
