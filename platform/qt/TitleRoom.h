#pragma once
// How wide a window must be for a window manager to show its whole
// caption: the title font is about the application's, often bold, with
// the caption's buttons beside it. Windows, message and input boxes alike.

#include <string>

namespace kvt::qt {

// The caption in the system's bytes; buttons: how many caption buttons.
int TitleRoom(const std::string& caption, int buttons);

}  // namespace kvt::qt
