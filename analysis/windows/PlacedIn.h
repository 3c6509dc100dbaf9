#pragma once
// A control made inside a tab's frame, captioned (when it takes one) and
// placed, as the report panels lay out their controls.

#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

template <class T>
T& PlacedIn(ui::Frame& f, const char* name, const std::string& caption, int left, int top, int width, int height) {
  T& control = f.Add<T>(name);
  if constexpr (requires { control.SetCaption(caption); }) control.SetCaption(caption);
  control.Move(left, top, width, height);
  return control;
}

}  // namespace kvt
