#pragma once
// The shared entry of the companion programs until their own windows land:
// they build their own small state (never the main program's) and end
// cleanly.

#include <iostream>
#include <string_view>

#include "programs/ProgramFolder.h"
#include "platform/shell/EndProgram.h"
#include "state/CompanionState.h"

namespace kvt {

inline int RunCompanionProgram(std::string_view name) {
  try {
    auto state = MakeCompanionState(ProgramFolder());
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
