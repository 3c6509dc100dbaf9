#pragma once
// The progress bar and the tab strip.

#include <memory>

#include "platform/qt/Binding.h"

namespace kvt::ui {
class ProgressBar;
class TabStrip;
}  // namespace kvt::ui

namespace kvt::qt {

std::unique_ptr<Binding> BindProgressBar(FormWindow& window, ui::ProgressBar& bar);
std::unique_ptr<Binding> BindTabStrip(FormWindow& window, ui::TabStrip& strip);

}  // namespace kvt::qt
