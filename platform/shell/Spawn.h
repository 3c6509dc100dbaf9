#pragma once
// Starting child processes for SystemShell without leaving zombies: every
// program runs as a grandchild whose parent has already exited, so init
// reaps it.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kvt::spawn {

// The executable `name` names: itself when it holds a "/", else the first
// regular executable file of that name in the ":"-separated folders of
// searchPath (the process's PATH when empty). "" when there is none.
std::string FindProgram(const std::string& name, const std::string& searchPath);

// Runs `file` with argv; true once exec succeeded. Does not wait for it.
bool StartDetached(const std::string& file, const std::vector<std::string>& argv);

// Runs `file` with argv and waits up to `wait` for it to end. The exit
// code when it ended normally, -1 when it could not be started or died of
// a signal, nullopt when it was still running.
std::optional<int> RunDetachedWithin(const std::string& file, const std::vector<std::string>& argv,
                                     std::chrono::milliseconds wait);

}  // namespace kvt::spawn
