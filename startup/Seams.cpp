/*
 * Guards calls through ports that may hold no function, since calling an empty std::function
 * throws std::bad_function_call.
 */
#include "startup/Seams.h"

#include "core/windows/SharedWindows.h"
#include "state/ProgramState.h"

namespace kvt {

void RunStep(ProgramState& s, const std::function<void(ProgramState&)>& step) {
  if (step) step(s);
}

void OpenWindow(ProgramState& s, const std::function<void(ProgramState&)>& window) {
  if (window) {
    window(s);
  } else {
    FeatureNotAvailable(s);
  }
}

}  // namespace kvt
