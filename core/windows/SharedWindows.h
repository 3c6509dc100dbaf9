#pragma once
// The small windows every subsystem uses (wait window, notice, spinner,
// the repaint pause), and the window layer's side of the record layer's
// seams.

namespace kvt {

struct ProgramState;

// frmWait, frmQuicky, frmSpinner and ScreenCatchUp in s.forms.
void RegisterSharedWindows(ProgramState& s);

// Registers the shared windows and fills the record layer's seams that
// they and the host's boxes serve: stopTimers, startNetworking,
// showMessage, showNotice, ask, and the wait window's showWait,
// setWaitProgress, setWaitCaption, printInWait and closeWait. Needs
// AttachUi first (std::logic_error otherwise).
void InstallSharedWindowSeams(ProgramState& s);

// The notice for a button whose feature this build does not offer; shown
// modeless, and not a second time while it is still on the screen.
void FeatureNotAvailable(ProgramState& s);

}  // namespace kvt
