#pragma once
// The binding of a control by its kind; none for controls without a widget
// (timers, the common dialog, menus, which the window's menu bar shows).

#include <memory>

#include "platform/qt/Binding.h"

namespace kvt::qt {

std::unique_ptr<Binding> MakeBinding(FormWindow& window, ui::Control& control);

}  // namespace kvt::qt
