#pragma once
// Adding and removing a flag in the groups window, once the user has
// answered: flag.dat rewritten whole from the window's list, and the
// records of a removed flag's members changed in one pass.

#include <cstddef>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// Whether a line of the list already registers this letter.
bool FlagLetterRegistered(const std::vector<std::string>& list, char letter);

// The list with line added in its sorted place, written to flag.dat; an
// Editor or a Contributor then asks the Publisher by FLG "+" + line.
// File errors go to the caller: one of the file raises before anything
// is posted.
std::vector<std::string> AddFlagLine(ProgramState& s, std::vector<std::string> list, const std::string& line);

// The first occurrence of letter in every FlagRegister turned into "?",
// the changed records committed together (each record old or new after a
// crash); the number of records changed (CommitEveryStudent).
std::size_t RemoveFlagMembers(ProgramState& s, char letter);

// The list without line, written to flag.dat.
std::vector<std::string> RemoveFlagLine(ProgramState& s, std::vector<std::string> list, const std::string& line);

}  // namespace kvt
