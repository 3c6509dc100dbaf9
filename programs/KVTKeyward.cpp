// The KVTKeyward program: the Qt application and host, the companion
// state of its program folder, and the network administration windows.

#include <filesystem>
#include <iostream>
#include <string>

#include "core/services/ProgramFiles.h"
#include "programs/ProgramFolder.h"

#ifdef KVT_HAVE_QT
#include "keyward/KeywardProgram.h"
#include "platform/qt/DesktopProgram.h"
#include "state/CompanionState.h"

namespace {

// A developer's build may name the installation it administers
// (KVT_KEYWARD_PROGRAM_FOLDER); a shipped one uses its own folder.
std::filesystem::path KeywardProgramFolder() {
#ifdef KVT_KEYWARD_PROGRAM_FOLDER
  return KVT_KEYWARD_PROGRAM_FOLDER;
#else
  return kvt::ProgramFolder();
#endif
}

void StartOnDesktop(kvt::qt::DesktopContext& context) {
  auto& state = context.Keep(kvt::MakeCompanionState(context.programFolder));
  state.AttachUi(context.host);
  context.UseForms(*state.forms);
  context.host.SetFileSystem(&state.fs);
  auto& session = context.Keep(kvt::PrepareKeyward(state));
  kvt::StartKeyward(session);
}

}  // namespace

int main(int argc, char** argv) {
  return kvt::qt::RunDesktopProgram(argc, argv,
                                    {"KVT NET ADMIN", KeywardProgramFolder(), StartOnDesktop});
}

#else

int main() {
  std::cerr << kvt::kKeywardProgramFile << " was built without the screen (configure with Qt 6 and KVT_QT=ON).\n";
  return 1;
}

#endif
