#pragma once
// The shared entry of the companion programs until their own windows land:
// they build the program state and end cleanly.

#include <iostream>
#include <string_view>

#include "programs/ProgramFolder.h"
#include "state/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {

inline int RunCompanionProgram(std::string_view name) {
  try {
    auto state = MakeDesktopState(ProgramFolder());
    (void)state;
    return 0;
  } catch (const ProgramEnded& ended) {
    return ended.ExitCode();
  } catch (const std::exception& e) {
    std::cerr << name << ": " << e.what() << '\n';
    return 1;
  }
}

}  // namespace kvt
