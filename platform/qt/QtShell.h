#pragma once
// The shell of the desktop session: documents and web addresses open with
// the desktop's handler (QDesktopServices), the beep is the desktop's;
// starting programs and the host name are the system shell's.

#include <memory>
#include <string>
#include <vector>

#include "platform/shell/Shell.h"

namespace kvt::qt {

class QtShell final : public Shell {
 public:
  QtShell();
  bool StartProgram(const std::vector<std::string>& argv) override;
  // http, https and mailto addresses open as addresses; anything else is a
  // local file (never a command line, never another scheme).
  bool OpenDocument(const std::string& pathOrUrl) override;
  void Beep() override;
  std::string HostName() override;

 private:
  SystemShell system_;
};

}  // namespace kvt::qt
