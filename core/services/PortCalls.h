#pragma once
// The one way to call a port member (state/ports): a window not yet built
// shows the not-available notice, a silent step not yet built does
// nothing. No caller tests a member itself.

#include <utility>

#include "core/windows/SharedWindows.h"
#include "state/ProgramState.h"

namespace kvt {

// A window or a step the user sees; empty: the not-available notice.
template <class Member, class... Args>
void OpenWindow(ProgramState& s, const Member& window, Args&&... args) {
  if (window) {
    window(s, std::forward<Args>(args)...);
  } else {
    FeatureNotAvailable(s);
  }
}

// A window with a result; empty: the notice, and the result given.
template <class Result, class Member, class... Args>
Result OpenWindowOr(ProgramState& s, const Member& window, Result whenEmpty, Args&&... args) {
  if (window) return window(s, std::forward<Args>(args)...);
  FeatureNotAvailable(s);
  return whenEmpty;
}

// A silent background step; empty: nothing.
template <class Member, class... Args>
void RunStep(ProgramState& s, const Member& step, Args&&... args) {
  if (step) step(s, std::forward<Args>(args)...);
}

// A silent step with a result; empty: the result given.
template <class Result, class Member, class... Args>
Result RunStepOr(ProgramState& s, const Member& step, Result whenEmpty, Args&&... args) {
  return step ? step(s, std::forward<Args>(args)...) : whenEmpty;
}

}  // namespace kvt
