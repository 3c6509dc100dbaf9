// The KvtUpdate program.

#include <iostream>

#include "programs/ProgramFolder.h"
#include "state/EndProgram.h"
#include "state/ProgramState.h"

int main() {
  try {
    auto state = kvt::MakeDesktopState(kvt::ProgramFolder());
    (void)state;
    return 0;
  } catch (const kvt::ProgramEnded& ended) {
    return ended.ExitCode();
  } catch (const std::exception& e) {
    std::cerr << "KvtUpdate: " << e.what() << '\n';
    return 1;
  }
}
