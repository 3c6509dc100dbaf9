#pragma once
// Shapes and lines: drawn over the container, never clicked (the mouse
// goes through them to what lies below).

#include <memory>

#include "platform/qt/Binding.h"

namespace kvt::ui {
class LineControl;
class Shape;
}  // namespace kvt::ui

namespace kvt::qt {

std::unique_ptr<Binding> BindShape(FormWindow& window, ui::Shape& shape);
std::unique_ptr<Binding> BindLine(FormWindow& window, ui::LineControl& line);

}  // namespace kvt::qt
