#pragma once
// The message box and the input box, as window code calls them. The host
// shows them; its answer comes back as the original's results.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt::ui {

class Host;

enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
// Values as the original's (vbOK = 1 ... vbNo = 7).
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
  std::string prompt;   // may hold line ends (CR LF, CR or LF)
  MsgButtons buttons = MsgButtons::OK;
  MsgIcon icon = MsgIcon::None;
  int defaultButton = 1;  // 1..3 in button order
  std::string title;      // "" = the program's title
};

struct InputRequest {
  std::string prompt;
  std::string title;       // "" = the program's title
  std::string defaultText;
  std::optional<int> x, y;  // twips from the screen's top-left
  bool masked = false;      // a code or a password: the typed text is not shown
};

// The buttons of a set, in order; the result each gives.
std::vector<MsgResult> ButtonsOf(MsgButtons buttons);
const char* ResultName(MsgResult r);     // "OK", "Cancel", "Yes" ...
const char* ButtonsName(MsgButtons b);   // "OK", "OKCancel", "YesNo" ...
const char* IconName(MsgIcon i);         // "None", "Critical", "Question" ...
std::optional<MsgResult> ParseResult(std::string_view name);  // any case

// MsgBox(prompt, buttons + icon + default, title).
MsgResult MsgBox(Host& host, const std::string& prompt, MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None, const std::string& title = "",
                 int defaultButton = 1);
// InputBox(prompt, title, default[, x, y]): the text, "" on Cancel.
std::string InputBox(Host& host, const std::string& prompt, const std::string& title = "",
                     const std::string& defaultText = "", std::optional<int> x = std::nullopt,
                     std::optional<int> y = std::nullopt);

}  // namespace kvt::ui
