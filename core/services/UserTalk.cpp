/*
 * Brings each message and question to one of two host calls, ShowMessage or ShowInput. Tell and
 * AskYes build on the longer Ask, which fills a MessageRequest for the shorter one; AskMasked and
 * the prompt form of AskText fill an InputRequest in the same way. The two request forms alone
 * fetch the host and settle the title.
 */
#include "core/services/UserTalk.h"

#include <stdexcept>

#include "platform/ui/Host.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

ui::Host& HostOf(ProgramState& s) {
  // A logic_error and not a FileError, so handlers for file failures do not swallow it.
  if (!s.host) throw std::logic_error("a box for the user without a host");
  return *s.host;
}

}  // namespace

void Tell(ProgramState& s, const std::string& text, ui::MsgIcon icon, const std::string& title) {
  // The result is dropped, since OK is the only button.
  Ask(s, text, ui::MsgButtons::OK, icon, title);
}

ui::MsgResult Ask(ProgramState& s, const std::string& prompt, ui::MsgButtons buttons, ui::MsgIcon icon,
                  const std::string& title, int defaultButton) {
  ui::MessageRequest question;
  question.prompt = prompt;
  question.buttons = buttons;
  question.icon = icon;
  question.title = title;
  question.defaultButton = defaultButton;
  return Ask(s, question);
}

ui::MsgResult Ask(ProgramState& s, const ui::MessageRequest& question) {
  ui::Host& host = HostOf(s);
  // A copy, because the caller's request is const and must keep its empty title; only the shown
  // one gets the application's title.
  ui::MessageRequest shown = question;
  if (shown.title.empty()) shown.title = host.AppTitle();
  return host.ShowMessage(shown);
}

bool AskYes(ProgramState& s, const std::string& prompt, const std::string& title) {
  // Any result other than Yes counts as a no.
  return Ask(s, prompt, ui::MsgButtons::YesNo, ui::MsgIcon::Question, title) == ui::MsgResult::Yes;
}

std::optional<std::string> AskText(ProgramState& s, const ui::InputRequest& request) {
  ui::Host& host = HostOf(s);
  ui::InputRequest shown = request;
  if (shown.title.empty()) shown.title = host.AppTitle();
  return host.ShowInput(shown);
}

std::optional<std::string> AskText(ProgramState& s, const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) {
  ui::InputRequest request;
  request.prompt = prompt;
  request.title = title;
  request.defaultText = defaultText;
  return AskText(s, request);
}

std::optional<std::string> AskMasked(ProgramState& s, const std::string& prompt, const std::string& title) {
  ui::InputRequest request;
  request.prompt = prompt;
  request.title = title;
  // The one difference from a plain prompt; the title fallback and the empty result on Cancel come
  // from AskText.
  request.masked = true;
  return AskText(s, request);
}

}  // namespace kvt
