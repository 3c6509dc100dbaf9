/*
 * Holds a frame's caption and border in one state struct, so that saving, restoring and copying a
 * design are single assignments after the base class has done its part.
 */
#include "platform/ui/Frame.h"

#include "platform/ui/PropertyNames.h"

namespace kvt::ui {

Frame::Frame() = default;

void Frame::SetCaption(std::string caption) {
  if (caption == s_.caption) return;
  s_.caption = std::move(caption);
  Notify(Prop::Caption);
}

void Frame::SetBorderStyle(int b) {
  s_.borderStyle = b;
  Notify(Prop::Appearance);
}

std::optional<std::string> Frame::PropertyText(std::string_view name) const {
  if (Is(name, "Caption")) return s_.caption;
  if (Is(name, "BorderStyle")) return std::to_string(s_.borderStyle);
  return Control::PropertyText(name);
}

void Frame::SaveDesign() {
  Control::SaveDesign();
  design_ = s_;
}

void Frame::RestoreDesign() {
  Control::RestoreDesign();
  s_ = design_;
}

void Frame::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  // The cast is unchecked: other must be a Frame.
  s_ = static_cast<const Frame&>(other).s_;
}

}  // namespace kvt::ui
