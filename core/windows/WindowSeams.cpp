/*
 * Gives callers a defined result while a seam is empty: a message in place of a window, the
 * caller's own safe answer in place of a reply.
 */
#include "core/windows/WindowSeams.h"

#include <algorithm>
#include <vector>

#include "core/services/SeamCalls.h"
#include "state/ProgramState.h"

namespace kvt {

std::string NotAvailableText(const ProgramState& s) {
  return "Please contact " + s.install.supportContact + " about updating your software to include this feature.";
}

void ShowModalWindow(ProgramState& s, const std::function<void(ProgramState&)>& window) {
  if (window) {
    window(s);
  } else {
    TellUser(s, NotAvailableText(s));
  }
}

ui::MsgResult AskQuestion(ProgramState& s, const ui::MessageRequest& question, ui::MsgResult safeAnswer) {
  if (!s.core.seams.ask) return safeAnswer;
  const ui::MsgResult answer = s.core.seams.ask(s, question);
  const std::vector<ui::MsgResult> offered = ui::ButtonsOf(question.buttons);
  // If only Yes and No were offered, a Cancel comes back as safeAnswer, so callers handle just the
  // offered buttons and safeAnswer.
  return std::find(offered.begin(), offered.end(), answer) != offered.end() ? answer : safeAnswer;
}

}  // namespace kvt
