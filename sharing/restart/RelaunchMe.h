#pragma once
// The program starting itself again: the files closed, the program file
// of the program folder started from an argument vector (no command
// interpreter, no batch file), and this run ended. The new run waits
// for nothing of this one: the data files are closed before it starts.

namespace kvt {

struct ProgramState;

// Never returns (EndProgram). When the program cannot be started the user
// is told to start it by hand, and the run ends all the same.
[[noreturn]] void RelaunchMe(ProgramState& s);

}  // namespace kvt
