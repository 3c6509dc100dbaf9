#pragma once
// Calls into windows of other work and questions with buttons of their
// own, through the record layer's seams, with safe behaviour while a seam
// is still empty.

#include <functional>
#include <string>

#include "platform/ui/Dialogs.h"

namespace kvt {

struct ProgramState;

// The notice for a feature this build does not offer yet.
std::string NotAvailableText(const ProgramState& s);

// Shows a modal window of other work; an empty seam shows the
// not-available notice instead.
void ShowModalWindow(ProgramState& s, const std::function<void(ProgramState&)>& window);

// Asks through the ask seam; an empty seam (or an answer outside the
// buttons asked) gives safeAnswer.
ui::MsgResult AskQuestion(ProgramState& s, const ui::MessageRequest& question, ui::MsgResult safeAnswer);

}  // namespace kvt
