#pragma once
// The one way to call a port member (state/ports): a window not yet built
// shows the not-available notice, a silent step not yet built does
// nothing. No caller tests a member itself.

#include <memory>
#include <string_view>
#include <type_traits>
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

// The one way to open a window by its name (a window of the subsystem
// itself; another subsystem's goes through its port member above): the
// window, made but not loaded, once a screen is attached and the window is
// registered; otherwise the not-yet-built notice, and nullptr.
template <class Window>
Window* WindowToOpen(ProgramState& s) {
  if (!s.forms || !s.forms->Registered(Window::kName)) {
    FeatureNotAvailable(s);
    return nullptr;
  }
  return &s.forms->Get<Window>();
}

// The same for a window its own step makes on first use (the start-up's
// windows, opened before or without their subsystem's connect).
template <class Window>
Window* WindowMadeOnUse(ProgramState& s) {
  if (s.forms && s.host && !s.forms->Registered(Window::kName)) {
    s.forms->Register<Window>([&s]() -> std::unique_ptr<ui::Form> {
      if constexpr (std::is_constructible_v<Window, ui::Host&, ProgramState&>) {
        return std::make_unique<Window>(*s.host, s);
      } else {
        return std::make_unique<Window>(*s.host);
      }
    });
  }
  return WindowToOpen<Window>(s);
}

// A window that only goes with a step which runs the same without it (a
// progress window, the record screen refreshed, a background notice): the
// window, made but not loaded; nullptr, silently, without a screen or
// when it is not registered.
template <class Window>
Window* WindowIfShown(ProgramState& s) {
  if (!s.forms || !s.forms->Registered(Window::kName)) return nullptr;
  return &s.forms->Get<Window>();
}

// One of the shared windows (core/windows/SharedWindows.h), registered on
// first use: the window, made but not loaded; nullptr without a screen.
template <class Window>
Window* SharedWindow(ProgramState& s) {
  if (!s.forms) return nullptr;
  if (!s.forms->Registered(Window::kName)) RegisterSharedWindows(s);
  return &s.forms->Get<Window>();
}

// A window already made (shown or not) whose controls a step reads or
// changes; nullptr when there is none. Nothing is opened.
template <class Window>
Window* ExistingWindow(const ProgramState& s) {
  if (!s.forms) return nullptr;
  return dynamic_cast<Window*>(s.forms->Existing(Window::kName));
}

// A window of the subsystem itself made, loaded and on the screen: what its
// port answers another subsystem that asks whether it shows.
template <class Window>
bool WindowShown(const ProgramState& s) {
  const Window* w = ExistingWindow<Window>(s);
  return w && w->IsShown();
}

// A window found by its name, for a step that needs no more of it than a
// form's own controls: the subsystem's own, or the main window by
// kMainWindowName.
inline ui::Form* ExistingWindow(const ProgramState& s, std::string_view name) {
  return s.forms ? s.forms->Existing(name) : nullptr;
}

// A silent step with a result; empty: the result given.
template <class Result, class Member, class... Args>
Result RunStepOr(ProgramState& s, const Member& step, Result whenEmpty, Args&&... args) {
  return step ? step(s, std::forward<Args>(args)...) : whenEmpty;
}

}  // namespace kvt
