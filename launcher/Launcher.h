#pragma once
// KVTkb: lets the main program restart itself. The main program starts
// it and ends at once; it starts a new main program beside itself and
// ends, so the old run is gone before the new one opens the data files.

#include <filesystem>

namespace kvt {

class Shell;

// The main program of programFolder started by its path, with no
// arguments; the exit code of the launcher (1 when it could not start).
int RunLauncher(Shell& shell, const std::filesystem::path& programFolder);

}  // namespace kvt
