/*
 * Reads and changes the caption, labels and buttons of the main window for the sharing start. Each
 * call looks the window up afresh and keeps no pointer to it, so a call made before the window
 * exists does nothing or gives a fallback value.
 */
#include "sharing/housework/MainWindowItems.h"

#include "core/services/PortCalls.h"
#include "core/services/ProgramFiles.h"
#include "core/windows/WindowNames.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

ui::Form* Main(ProgramState& s) { return ExistingWindow(s, kMainWindowName); }

ui::CommandButton* Button(ProgramState& s, RoleButton button) {
  // Indexed by the value of RoleButton, so names and enumerators must stay in the same order and
  // number: ClearSlips is 6 and finds "Command6", MinorInfractions is 1 and finds "TimeOuts".
  static constexpr const char* kNames[] = {"Infractions", "TimeOuts", "cmdSlipMaker", "Command9", "Command10",
                                           "Command13",   "Command6", "Command3",     "Command4", "Command7"};
  ui::Form* main = Main(s);
  return main ? main->FindAs<ui::CommandButton>(kNames[static_cast<int>(button)]) : nullptr;
}

}  // namespace

std::string MainCaption(ProgramState& s) {
  const ui::Form* main = Main(s);
  return main ? main->Caption() : "";
}

std::string RunningVersionDate(ProgramState& s) {
  const std::string caption = MainCaption(s);
  const std::size_t at = caption.find(": ");
  // The first ": " counts, so a date must follow it directly. Text added at the caption's end,
  // such as the Publisher's " - Publisher", does not disturb it. A caption without ": " also gives
  // the build's date.
  return at == std::string::npos ? kVersionDate : caption.substr(at + 2, 8);
}

void SetMainCaption(ProgramState& s, const std::string& caption) {
  if (ui::Form* main = Main(s)) main->SetCaption(caption);
}

void ReplacePublisherInCaption(ProgramState& s, const std::string& replacement) {
  const std::string caption = MainCaption(s);
  const std::size_t at = caption.find("Publisher");
  // "X - Publisher" with "Subscriber" becomes "X - Subscriber"; whatever stood after the word is
  // lost.
  if (at != std::string::npos) SetMainCaption(s, caption.substr(0, at) + replacement);
}

void SetVersionIdent(ProgramState& s, const std::string& text, bool red) {
  ui::Form* main = Main(s);
  auto* label = main ? main->FindAs<ui::Label>("VersionIdent") : nullptr;
  if (!label) return;
  label->SetCaption(text);
  // Passing false leaves the colour as it is; it does not take back an earlier red.
  if (red) label->SetForeColor(ui::Rgb(255, 0, 0));
}

void ShowSubscriberNotice(ProgramState& s) {
  ui::Form* main = Main(s);
  if (auto* label = main ? main->FindAs<ui::Label>("Label3") : nullptr) label->SetVisible(true);
}

// These three are also among the buttons SetRoleButton reaches, so a later call there can enable
// them again.
void DisableEntryButtons(ProgramState& s) {
  ui::Form* main = Main(s);
  if (!main) return;
  for (const char* name : {"Command6", "TimeOuts", "Infractions"}) {
    if (auto* button = main->FindAs<ui::CommandButton>(name)) button->SetEnabled(false);
  }
}

void SetRoleButton(ProgramState& s, RoleButton button, bool enabled) {
  if (ui::CommandButton* b = Button(s, button)) b->SetEnabled(enabled);
}

}  // namespace kvt
