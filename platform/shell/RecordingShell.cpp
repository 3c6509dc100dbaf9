/*
 * Stores each request in call order, refused ones included, and answers from the preset flags.
 */
#include "platform/shell/Shell.h"

namespace kvt {

bool RecordingShell::StartProgram(const std::vector<std::string>& argv) {
  started.push_back(argv);
  return acceptStart;
}

bool RecordingShell::OpenDocument(const std::string& pathOrUrl) {
  opened.push_back(pathOrUrl);
  return acceptOpen;
}

}  // namespace kvt
