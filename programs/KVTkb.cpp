// The KVTkb program: starts the main program beside it and ends. It has
// no window, reads no file and takes no command line.

#include "launcher/Launcher.h"
#include "platform/shell/Shell.h"
#include "programs/ProgramFolder.h"

int main() {
  kvt::SystemShell shell;
  return kvt::RunLauncher(shell, kvt::ProgramFolder());
}
