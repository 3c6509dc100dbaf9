#pragma once
// How wide a window must be for a window manager to show its whole
// caption. The window manager draws the caption in its own font, often a
// size or two above the application's and bold, and many draw a close, a
// minimise and a maximise button and an icon on any window that asks for one:
// measured as the application's, a caption came out cut ("Staff Cod...ot
// Found"). Windows, message and input boxes alike.

#include <string>

namespace kvt::qt {

// The caption in the system's bytes; buttons: how many caption buttons the
// window asks for (room is kept for three where it asks for any).
int TitleRoom(const std::string& caption, int buttons);

}  // namespace kvt::qt
