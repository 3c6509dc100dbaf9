/*
 * Screen helpers for the windows that edit one student. A window hands over its rows of label, box
 * and caption, and the same rows serve to place the boxes, read their texts and find the box a
 * refusal points at. The wiring functions leave handlers on the controls that hold references to
 * the labels and the program state, so these must live as long as the handlers can run.
 */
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

void PlaceStudentRows(const StudentBoxRows& rows, int labelWidth, int boxLeft, int boxWidth) {
  // Row k starts at 240 + 420 * k, so the ninth box starts at 3600 and ends at 3915. The label
  // sits 30 lower than its box.
  int y = 240;
  for (const StudentBoxRow& row : rows) {
    row.label->SetCaption(row.caption);
    row.label->Move(120, y + 30, labelWidth, 255);
    row.label->SetAlignment(1);
    row.box->Move(boxLeft, y, boxWidth, 315);
    y += 420;
  }
}

StudentBoxes ReadStudentBoxes(const StudentBoxRows& rows) {
  // The enum value is the index into rows, so a window must list its rows in StudentBox order or
  // texts land in the wrong field.
  const auto text = [&](StudentBox box) { return rows[static_cast<std::size_t>(box)].box->Text(); };
  return {text(StudentBox::Name),  text(StudentBox::Phone), text(StudentBox::Roll),
          text(StudentBox::Advisor), text(StudentBox::Grade), text(StudentBox::Ethnic),
          text(StudentBox::Flags), text(StudentBox::Id),    text(StudentBox::Date)};
}

ui::Control& StudentBoxControl(const StudentBoxRows& rows, StudentBox box) {
  return *rows[static_cast<std::size_t>(box)].box;
}

void WireHelpCheck(ui::CheckBox& chkHelp, ui::Label& help, ui::Label& warning) {
  chkHelp.OnClick = [&chkHelp, &help, &warning] {
    const bool on = chkHelp.Value() == ui::kChecked;
    help.SetVisible(on);
    // Checking Help again does not bring back a warning; only a new refusal does.
    if (!on) warning.SetVisible(false);
  };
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
  // The warning lies in the same place as the help label, so it must come to the front to be read.
  warning.ZOrder(0);
  host.Beep();
  box.SetFocus();
}

void WireHelpTexts(ProgramState& s, RosterWindow window, ui::Label& help, const std::vector<ui::Control*>& controls) {
  for (ui::Control* control : controls) {
    const std::string name = control->Name();
    // The name is copied into the handler because the local ends with each turn of the loop.
    control->OnMouseMove = [&s, &help, window, name](int, int, int, int) {
      help.SetCaption(RosterHelpText(window, name, s.core.kvt.GradeCodes));
      if (name == "Frame1" || (window == RosterWindow::EditBio && name == "ListFlags")) StampLastActivity(s);
    };
  }
}

void ToggleFlagFromList(ui::ListBox& list, ui::TextBox& flags) {
  // A negative index means no line is selected.
  if (list.ListIndex() < 0) return;
  const std::string line = list.List(list.ListIndex());
  if (line.empty()) return;
  flags.SetText(ToggledFlag(flags.Text(), line[0]));
}

}  // namespace kvt
