#pragma once
// Command buttons, check boxes and option buttons. Qt's clicked signal is
// the user's click; the control's UserClick then runs the model's events
// (a box ticks, an option is chosen) and the widget follows the model.

#include <memory>

#include "platform/qt/Binding.h"

namespace kvt::ui {
class CheckBox;
class CommandButton;
class OptionButton;
}  // namespace kvt::ui

namespace kvt::qt {

std::unique_ptr<Binding> BindCommandButton(FormWindow& window, ui::CommandButton& button);
std::unique_ptr<Binding> BindCheckBox(FormWindow& window, ui::CheckBox& box);
std::unique_ptr<Binding> BindOptionButton(FormWindow& window, ui::OptionButton& option);

}  // namespace kvt::qt
