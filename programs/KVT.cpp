// The KVT program: the Qt application and host, the desktop's program
// state, and KVT's start (frmMain and its start-up sequence).

#include <iostream>
#include <string>

#include "core/services/ProgramFiles.h"
#include "programs/ProgramFolder.h"
#include "state/ProgramState.h"

#ifdef KVT_HAVE_QT
#include "platform/qt/DesktopProgram.h"
#include "startup/KvtProgram.h"

namespace {

// The program state of the desktop, with the screen attached; then KVT
// starts (frmMain and its start-up sequence).
void StartOnDesktop(kvt::qt::DesktopContext& context) {
  auto& state = context.Keep(kvt::MakeDesktopState(context.programFolder));
  state.shell = context.MakeShell();
  state.AttachUi(context.host);
  context.UseForms(*state.forms);
  context.host.SetFileSystem(&state.fs);
  kvt::StartKvt(state);
}

}  // namespace

int main(int argc, char** argv) {
  return kvt::qt::RunDesktopProgram(argc, argv, {std::string(kvt::kMainProgramFile), kvt::ProgramFolder(), StartOnDesktop});
}

#else

int main() {
  std::cerr << "KVT was built without the screen (configure with Qt 6 and KVT_QT=ON).\n";
  return 1;
}

#endif
