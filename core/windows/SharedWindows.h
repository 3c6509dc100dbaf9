#pragma once
// The small windows every subsystem uses (wait window, notice, spinner,
// the repaint pause) and the notice for work not yet built.

#include <string>

namespace kvt {

struct ProgramState;

// frmWait, frmQuicky, frmSpinner and ScreenCatchUp in s.forms.
void RegisterSharedWindows(ProgramState& s);

// The text of the notice for a feature this build does not offer yet.
std::string NotAvailableText(const ProgramState& s);

// A short notice that closes itself (frmQuicky); without a screen, told
// as a message.
void ShowNotice(ProgramState& s, const std::string& text);
// The same notice shown modal: the caller waits until it closes itself
// (4 s) or the user presses OK. Over a notice still up it shows its text
// in that one window, 4 s from now, and every waiting caller goes on when
// it closes.
void ShowNoticeModal(ProgramState& s, const std::string& text);

// The notice for a button whose feature this build does not offer; shown
// modeless, and not a second time while it is still on the screen; it
// closes itself. Every port member not yet filled shows it.
void FeatureNotAvailable(ProgramState& s);

}  // namespace kvt
