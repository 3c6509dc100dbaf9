#pragma once
// flag.dat: the group letters in use, each with its description. Line 1
// is the count with one leading blank, then exactly that many lines of
// letter, "-", description; anything after them is not read.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kFlagFile = "flag.dat";
// Shown in every flag list that has no "+" line of its own.
inline constexpr const char* kLockedFlagLine = "+-Locked on QX4";

std::vector<std::string> DefaultFlagLines();

struct FlagFileLines {
  std::vector<std::string> lines;
  bool shorterThanCount = false;  // fewer lines than the count line says
};
// The flag lines of the file's text lines (count line first).
FlagFileLines ParseFlagFile(const std::vector<std::string>& fileLines);

// The whole file for these flag lines, count line first.
std::vector<std::string> FlagFileText(const std::vector<std::string>& flagLines);

// Writes the default file; callers call it when the file is missing.
void CreateFlags(ProgramState& s);

// The registered flag lines: the default file written first when there is
// none; a file shorter than its count is read as far as it goes and said
// in the master log.
std::vector<std::string> ReadFlagLines(ProgramState& s);

// The list a window shows: sorted (ASCII, case folded), with
// kLockedFlagLine when no line begins with "+".
std::vector<std::string> ShownFlagList(std::vector<std::string> flagLines);

// Rewrites flag.dat whole from the list, crash-safe.
void WriteFlagFile(ProgramState& s, const std::vector<std::string>& flagLines);

inline char FlagLetterOf(const std::string& line) { return line.empty() ? ' ' : line[0]; }
inline std::string FlagDescriptionOf(const std::string& line) { return line.size() > 2 ? line.substr(2) : ""; }

}  // namespace kvt
