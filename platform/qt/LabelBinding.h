#pragma once
// Labels: text the user does not edit, on the form's colour or their own.

#include <memory>

#include "platform/qt/Binding.h"

namespace kvt::ui {
class Label;
}

namespace kvt::qt {

std::unique_ptr<Binding> BindLabel(FormWindow& window, ui::Label& label);

}  // namespace kvt::qt
