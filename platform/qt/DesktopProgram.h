#pragma once
// How a program runs on the desktop: the Qt application, the Qt host and
// the windows registry. The program's entry gets them in a DesktopContext
// (the desktop's counterpart of the headless ProgramContext), builds its
// program state with the desktop's shell, keeps it with Keep, registers
// its windows, shows the first and returns; the program then runs until no
// window is loaded, or until it ends (ProgramEnded).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/QtHost.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeptObjects.h"

namespace kvt::qt {

// Keep / ReleaseKept hold the program state until the run ends.
class DesktopContext : public ui::KeptObjects {
 public:
  DesktopContext(QtHost& host, ui::Forms& forms, std::filesystem::path programFolder);
  ~DesktopContext();
  DesktopContext(const DesktopContext&) = delete;
  DesktopContext& operator=(const DesktopContext&) = delete;

  QtHost& host;
  const std::filesystem::path programFolder;
  ui::Forms& forms() const { return *forms_; }
  void UseForms(ui::Forms& forms) { forms_ = &forms; }

  // The desktop session's shell (QDesktopServices for documents).
  std::unique_ptr<Shell> MakeShell() const;

 private:
  ui::Forms* forms_;
};

using DesktopEntry = std::function<void(DesktopContext&)>;

struct DesktopProgram {
  std::string title = "KVT";            // the program's title (boxes without one)
  std::filesystem::path programFolder;  // BasePath
  DesktopEntry entry;                   // empty: the program shows nothing and ends
};

// The exit code: 0, a ProgramEnded's code, 1 after an untrapped error (told
// in a box and on standard error), kNoDisplayExitCode without a display.
int RunDesktopProgram(int argc, char** argv, const DesktopProgram& program);

}  // namespace kvt::qt
