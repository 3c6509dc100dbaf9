#pragma once
// Frames: a captioned box holding other controls, placed from its top-left.

#include <memory>

#include "platform/qt/Binding.h"

namespace kvt::ui {
class Frame;
}

namespace kvt::qt {

std::unique_ptr<Binding> BindFrame(FormWindow& window, ui::Frame& frame);

}  // namespace kvt::qt
