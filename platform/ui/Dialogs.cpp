/*
 * Turns message and input box calls into requests that the host shows, and maps the button and
 * result enums to and from text. The box functions keep no state: they fill in the title, pass the
 * request on and return the host's answer. The name functions return fixed strings, so callers
 * have nothing to free.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/Host.h"
#include "platform/ui/PropertyNames.h"

namespace kvt::ui {

std::vector<MsgResult> ButtonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OK: return {MsgResult::OK};
    case MsgButtons::OKCancel: return {MsgResult::OK, MsgResult::Cancel};
    case MsgButtons::AbortRetryIgnore: return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    case MsgButtons::YesNoCancel: return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgButtons::YesNo: return {MsgResult::Yes, MsgResult::No};
    case MsgButtons::RetryCancel: return {MsgResult::Retry, MsgResult::Cancel};
  }
  // Reached only by a value outside the enum, such as a cast number; the box then still has one
  // button to close it.
  return {MsgResult::OK};
}

const char* ResultName(MsgResult r) {
  switch (r) {
    case MsgResult::OK: return "OK";
    case MsgResult::Cancel: return "Cancel";
    case MsgResult::Abort: return "Abort";
    case MsgResult::Retry: return "Retry";
    case MsgResult::Ignore: return "Ignore";
    case MsgResult::Yes: return "Yes";
    case MsgResult::No: return "No";
  }
  return "?";
}

const char* ButtonsName(MsgButtons b) {
  switch (b) {
    case MsgButtons::OK: return "OK";
    case MsgButtons::OKCancel: return "OKCancel";
    case MsgButtons::AbortRetryIgnore: return "AbortRetryIgnore";
    case MsgButtons::YesNoCancel: return "YesNoCancel";
    case MsgButtons::YesNo: return "YesNo";
    case MsgButtons::RetryCancel: return "RetryCancel";
  }
  return "?";
}

const char* IconName(MsgIcon i) {
  switch (i) {
    case MsgIcon::None: return "None";
    case MsgIcon::Critical: return "Critical";
    case MsgIcon::Question: return "Question";
    case MsgIcon::Exclamation: return "Exclamation";
    case MsgIcon::Information: return "Information";
  }
  return "?";
}

std::optional<MsgResult> ParseResult(std::string_view name) {
  for (auto r : {MsgResult::OK, MsgResult::Cancel, MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore,
                 MsgResult::Yes, MsgResult::No})
    if (Is(name, ResultName(r))) return r;
  return std::nullopt;
}

MsgResult MsgBox(Host& host, const std::string& prompt, MsgButtons buttons, MsgIcon icon,
                 const std::string& title, int defaultButton) {
  // An empty title is replaced by the application's, so a caller cannot ask for a box with a blank
  // title.
  MessageRequest request{prompt, buttons, icon, defaultButton, title.empty() ? host.AppTitle() : title};
  return host.ShowMessage(request);
}

std::string InputBox(Host& host, const std::string& prompt, const std::string& title,
                     const std::string& defaultText, std::optional<int> x, std::optional<int> y) {
  InputRequest request{prompt, title.empty() ? host.AppTitle() : title, defaultText, x, y};
  // No answer from the host becomes "", which a caller cannot tell from an entry left empty.
  return host.ShowInput(request).value_or("");
}

}  // namespace kvt::ui
