#pragma once
// A control given its caption (when it has one) and its place in twips, as
// the analysis window and its tabs lay out their designs.

#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

template <class T>
T& Placed(T& control, const std::string& caption, int left, int top, int width, int height) {
  if constexpr (requires { control.SetCaption(caption); }) control.SetCaption(caption);
  control.Move(left, top, width, height);
  return control;
}

// A new control of the frame, placed.
template <class T>
T& PlacedIn(ui::Frame& f, const char* name, const std::string& caption, int left, int top, int width, int height) {
  return Placed(f.Add<T>(name), caption, left, top, width, height);
}

}  // namespace kvt
