#pragma once
// Images and picture boxes: pictures from their files, a picture box's
// drawing (Print, Line, Box), and the controls a picture box holds.

#include <memory>

#include "platform/qt/Binding.h"

namespace kvt::ui {
class Image;
class PictureBox;
}  // namespace kvt::ui

namespace kvt::qt {

std::unique_ptr<Binding> BindImage(FormWindow& window, ui::Image& image);
std::unique_ptr<Binding> BindPictureBox(FormWindow& window, ui::PictureBox& box);

}  // namespace kvt::qt
