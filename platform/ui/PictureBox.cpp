/*
 * Image and PictureBox keep their picture and settings in a state struct and fit themselves to a
 * new picture through Move: an Image unless Stretch is on, a PictureBox when AutoSize is on. A
 * PictureBox also owns a drawing surface, which is made on first use and dropped when the form
 * unloads.
 */
#include "platform/ui/PictureBox.h"

#include <algorithm>

#include "platform/ui/Form.h"
#include "platform/ui/PropertyNames.h"

namespace kvt::ui {
namespace {
constexpr int kBorderTwips = 2 * 15;  // a fixed single border, each side
}

// ---- Image

Image::Image() = default;

void Image::SetPicture(Picture p) {
  // The same picture again changes nothing, so a size set since then is kept. An empty picture
  // leaves the size alone too.
  if (p == s_.picture) return;
  s_.picture = std::move(p);
  Notify(Prop::Picture);
  if (!s_.stretch && !s_.picture.Empty()) Move(Left(), Top(), s_.picture.width, s_.picture.height);
}

void Image::SetStretch(bool on) {
  s_.stretch = on;
  Notify(Prop::Appearance);
  // Turning Stretch off brings back the picture's own size; turning it on keeps the present one.
  if (!on && !s_.picture.Empty()) Move(Left(), Top(), s_.picture.width, s_.picture.height);
}

void Image::SetBorderStyle(int b) {
  s_.borderStyle = b;
  Notify(Prop::Appearance);
}

std::optional<std::string> Image::PropertyText(std::string_view name) const {
  if (Is(name, "Picture")) return s_.picture.file.string();
  if (Is(name, "Stretch")) return BoolText(s_.stretch);
  if (Is(name, "BorderStyle")) return std::to_string(s_.borderStyle);
  return Control::PropertyText(name);
}

void Image::SaveDesign() {
  Control::SaveDesign();
  design_ = s_;
}

void Image::RestoreDesign() {
  Control::RestoreDesign();
  s_ = design_;
}

void Image::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  s_ = static_cast<const Image&>(other).s_;
}

// ---- PictureBox

PictureBox::PictureBox() = default;

void PictureBox::SetPicture(Picture p) {
  if (p == s_.picture) return;
  s_.picture = std::move(p);
  Notify(Prop::Picture);
  if (s_.autoSize && !s_.picture.Empty()) {
    // kBorderTwips is 30 for one side, so both sides add 60: a picture 1500 wide needs a box of
    // 1560, and ScaleWidth takes the same 60 off again.
    const int border = s_.borderStyle ? 2 * kBorderTwips : 0;
    Move(Left(), Top(), s_.picture.width + border, s_.picture.height + border);
  }
}

void PictureBox::SetAutoSize(bool on) {
  s_.autoSize = on;
  if (on && !s_.picture.Empty()) {
    const int border = s_.borderStyle ? 2 * kBorderTwips : 0;
    Move(Left(), Top(), s_.picture.width + border, s_.picture.height + border);
  }
}

void PictureBox::SetBorderStyle(int b) {
  s_.borderStyle = b;
  Notify(Prop::Appearance);
}

int PictureBox::ScaleWidth() const {
  // A bordered box narrower than 60 twips has inside width 0, not a negative one.
  return std::max(0, Width() - (s_.borderStyle ? 2 * kBorderTwips : 0));
}

int PictureBox::ScaleHeight() const {
  return std::max(0, Height() - (s_.borderStyle ? 2 * kBorderTwips : 0));
}

DrawingArea& PictureBox::Surface() {
  // Goes through the const overload so that the surface is created in one place.
  return const_cast<DrawingArea&>(static_cast<const PictureBox&>(*this).Surface());
}

const DrawingArea& PictureBox::Surface() const {
  if (!surface_) {
    auto* self = const_cast<PictureBox*>(this);
    // The callback holds a plain pointer to this box, which owns the surface. The host's metrics
    // are asked for at first use, not in the constructor.
    surface_ = std::make_unique<DrawingArea>(host().Metrics(), [self] { self->Notify(Prop::Drawing); });
    surface_->Font = Font();
  }
  return *surface_;
}

void PictureBox::SetFont(const FontSpec& f) {
  Control::SetFont(f);
  // Without a surface there is nothing to update: Surface() takes the box's font when it creates
  // one.
  if (surface_) surface_->Font = f;
}

std::optional<std::string> PictureBox::PropertyText(std::string_view name) const {
  if (Is(name, "Picture")) return s_.picture.file.string();
  if (Is(name, "AutoSize")) return BoolText(s_.autoSize);
  if (Is(name, "BorderStyle")) return std::to_string(s_.borderStyle);
  if (Is(name, "ScaleWidth")) return std::to_string(ScaleWidth());
  if (Is(name, "ScaleHeight")) return std::to_string(ScaleHeight());
  // Reading the position does not create a surface; until there is one it reads as 0.
  if (Is(name, "CurrentX")) return NumberText(surface_ ? surface_->CurrentX : 0);
  if (Is(name, "CurrentY")) return NumberText(surface_ ? surface_->CurrentY : 0);
  return Control::PropertyText(name);
}

// A later Surface() call builds a fresh one, so references from earlier calls must not be kept
// past this point.
void PictureBox::FormUnloaded() { surface_.reset(); }

void PictureBox::SaveDesign() {
  Control::SaveDesign();
  design_ = s_;
}

void PictureBox::RestoreDesign() {
  Control::RestoreDesign();
  s_ = design_;
}

void PictureBox::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  // The drawing surface is not copied; the new box makes its own when needed.
  s_ = static_cast<const PictureBox&>(other).s_;
}

}  // namespace kvt::ui
