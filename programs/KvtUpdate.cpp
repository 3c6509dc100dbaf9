// The KvtUpdate program: the Qt application and host, the companion state
// of its program folder, and the updater's window when its marker is there.

#include <iostream>

#include "core/services/ProgramFiles.h"
#include "programs/ProgramFolder.h"

#ifdef KVT_HAVE_QT
#include "platform/qt/DesktopProgram.h"
#include "state/CompanionState.h"
#include "updater/UpdaterProgram.h"

namespace {

void StartOnDesktop(kvt::qt::DesktopContext& context) {
  auto& state = context.Keep(kvt::MakeCompanionState(context.programFolder));
  state.AttachUi(context.host);
  context.UseForms(*state.forms);
  context.host.SetFileSystem(&state.fs);
  kvt::StartUpdater(state);
}

}  // namespace

int main(int argc, char** argv) {
  return kvt::qt::RunDesktopProgram(argc, argv, {"CheckUpdate", kvt::ProgramFolder(), StartOnDesktop});
}

#else

int main() {
  std::cerr << kvt::kUpdaterProgramFile << " was built without the screen (configure with Qt 6 and KVT_QT=ON).\n";
  return 1;
}

#endif
