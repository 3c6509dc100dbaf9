#include "roster/windows/StudentForm.h"

#include <algorithm>

#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

std::vector<std::string> SortedFlagLines(ProgramState& s, const std::string& title) {
  std::vector<std::string> lines;
  try {
    lines = RunStepOr(s, s.ports.groups.flagLines, std::vector<std::string>{});
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, title);
  }
  std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) { return AsciiFoldedLess(a, b); });
  return lines;
}

void PlaceHelpLabels(ui::Label& help, ui::Label& warning, int left, int top, int width, int height) {
  for (ui::Label* label : {&help, &warning}) {
    label->Move(left, top, width, height);
    label->SetBackColor(kHelpYellow);
    label->SetWordWrap(true);
    label->SetBorderStyle(1);
    label->SetVisible(false);
  }
  warning.SetForeColor(0xFF0000);
  warning.SetCaption("Warning");
}

void ShowRefusal(ui::Host& host, ui::Label& warning, ui::Control& box, const std::string& message) {
  warning.SetCaption(message);
  warning.SetVisible(true);
  warning.ZOrder(0);
  host.Beep();
  box.SetFocus();
}

void WireHelpTexts(ProgramState& s, RosterWindow window, ui::Label& help, const std::vector<ui::Control*>& controls) {
  for (ui::Control* control : controls) {
    const std::string name = control->Name();
    control->OnMouseMove = [&s, &help, window, name](int, int, int, int) {
      help.SetCaption(RosterHelpText(window, name, s.core.kvt.GradeCodes));
      if (name == "Frame1" || (window == RosterWindow::EditBio && name == "ListFlags")) StampLastActivity(s);
    };
  }
}

void ToggleFlagFromList(ui::ListBox& list, ui::TextBox& flags) {
  if (list.ListIndex() < 0) return;
  const std::string line = list.List(list.ListIndex());
  if (line.empty()) return;
  flags.SetText(ToggledFlag(flags.Text(), line[0]));
}

}  // namespace kvt
