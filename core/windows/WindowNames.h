#pragma once
// The one window that code outside its own folder reaches by name: the
// main window, which belongs to the start-up that composes every
// subsystem. Any other subsystem's window is reached through that
// subsystem's port (state/ports/); the test windows_reached_by_owner_only
// (cmake/CheckWindowLookups.cmake) refuses another's window name.

namespace kvt {

inline constexpr const char* kMainWindowName = "frmMain";

}  // namespace kvt
