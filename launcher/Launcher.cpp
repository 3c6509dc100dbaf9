#include "launcher/Launcher.h"

#include <iostream>
#include <string>

#include "core/services/ProgramFiles.h"
#include "platform/shell/Shell.h"

namespace kvt {

int RunLauncher(Shell& shell, const std::filesystem::path& programFolder) {
  // By path, so a program of the same name elsewhere on the search path
  // or in the current folder is never the one started.
  const std::string program = (programFolder / std::string(kMainProgramFile)).string();
  if (shell.StartProgram({program})) return 0;
  std::cerr << kLauncherProgramFile << ": " << program << " could not be started.\n";
  return 1;
}

}  // namespace kvt
