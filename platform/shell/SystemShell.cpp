/*
 * Finds a program's file first, then hands it to the spawn functions, so a name that resolves to
 * nothing fails before any fork.
 */
#include <unistd.h>

#include <array>

#include "platform/shell/Shell.h"
#include "platform/shell/Spawn.h"

namespace kvt {

bool SystemShell::StartProgram(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  const std::string file = spawn::FindProgram(argv[0], options_.searchPath);
  if (file.empty()) return false;
  // The program still sees argv[0] as the caller wrote it; only exec gets the resolved path.
  return spawn::StartDetached(file, argv);
}

bool SystemShell::OpenDocument(const std::string& pathOrUrl) {
  if (pathOrUrl.empty()) return false;
  const std::string file = spawn::FindProgram("xdg-open", options_.searchPath);
  if (file.empty()) return false;
  const std::string target = pathOrUrl[0] == '-' ? "./" + pathOrUrl : pathOrUrl;
  const std::optional<int> exitCode = spawn::RunDetachedWithin(file, {"xdg-open", target}, options_.openWait);
  return !exitCode.has_value() || *exitCode == 0;
}

void SystemShell::Beep() {
  const char bell = '\a';
  if (write(STDERR_FILENO, &bell, 1) < 0) {
    // Nowhere to ring: nothing else to do.
  }
}

std::string SystemShell::HostName() {
  std::array<char, 256> name{};
  // The last byte stays zero, so a name cut to fit still ends.
  if (gethostname(name.data(), name.size() - 1) != 0) return "";
  return std::string(name.data());
}

}  // namespace kvt
