/*
 * Holds the state changes of two drawn controls, a shape and a line. A setter stores into s_ and
 * then calls Notify with the kind of property that changed, without first comparing old and new
 * values. A line's place is kept twice, as its two ends and as the box held by Control, and
 * SetEnds brings both up to date before it notifies. Property names that a class does not know go
 * on to Control.
 */
#include "platform/ui/Shapes.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui/PropertyNames.h"

namespace kvt::ui {

// ---- Shape

Shape::Shape() = default;

void Shape::SetKind(int shape) {
  s_.shape = shape;
  Notify(Prop::Appearance);
}

void Shape::SetBorderColor(Color c) {
  s_.borderColor = c;
  Notify(Prop::Colors);
}

void Shape::SetBorderWidth(int w) {
  s_.borderWidth = w;
  Notify(Prop::Appearance);
}

void Shape::SetBorderStyle(int b) {
  s_.borderStyle = b;
  Notify(Prop::Appearance);
}

void Shape::SetFillColor(Color c) {
  s_.fillColor = c;
  Notify(Prop::Colors);
}

void Shape::SetFillStyle(int f) {
  s_.fillStyle = f;
  Notify(Prop::Appearance);
}

void Shape::SetBackStyle(int b) {
  s_.backStyle = b;
  Notify(Prop::Appearance);
}

std::optional<std::string> Shape::PropertyText(std::string_view name) const {
  if (Is(name, "Shape")) return std::to_string(s_.shape);
  if (Is(name, "BorderColor")) return ColorText(s_.borderColor);
  if (Is(name, "BorderWidth")) return std::to_string(s_.borderWidth);
  if (Is(name, "BorderStyle")) return std::to_string(s_.borderStyle);
  if (Is(name, "FillColor")) return ColorText(s_.fillColor);
  if (Is(name, "FillStyle")) return std::to_string(s_.fillStyle);
  if (Is(name, "BackStyle")) return std::to_string(s_.backStyle);
  return Control::PropertyText(name);
}

void Shape::SaveDesign() {
  Control::SaveDesign();
  design_ = s_;
}

void Shape::RestoreDesign() {
  Control::RestoreDesign();
  s_ = design_;
}

void Shape::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  // The cast is unchecked, so other must really be a Shape. The copy takes the current state and
  // leaves design_ as it was.
  s_ = static_cast<const Shape&>(other).s_;
}

// ---- LineControl

LineControl::LineControl() = default;

void LineControl::SetEnds(int x1, int y1, int x2, int y2) {
  s_.x1 = x1;
  s_.y1 = y1;
  s_.x2 = x2;
  s_.y2 = y2;
  // The ends (50,10) and (20,40) give left 20, top 10, width 30, height 30. The call names Control
  // because a plain Move would reach the override below, which calls SetEnds again.
  Control::Move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
  Notify(Prop::Bounds);
}

void LineControl::Move(int left, int top, int width, int height) {
  (void)width, (void)height;  // a line keeps its ends' shape
  // The shift is measured from the corner of the box, not from X1. With ends (50,10) and (20,40),
  // a move to (30,10) gives dx 10, dy 0 and the ends (60,10) and (30,40).
  const int dx = left - Left(), dy = top - Top();
  SetEnds(s_.x1 + dx, s_.y1 + dy, s_.x2 + dx, s_.y2 + dy);
}

void LineControl::SetBorderColor(Color c) {
  s_.borderColor = c;
  Notify(Prop::Colors);
}

void LineControl::SetBorderWidth(int w) {
  s_.borderWidth = w;
  Notify(Prop::Appearance);
}

std::optional<std::string> LineControl::PropertyText(std::string_view name) const {
  if (Is(name, "X1")) return std::to_string(s_.x1);
  if (Is(name, "Y1")) return std::to_string(s_.y1);
  if (Is(name, "X2")) return std::to_string(s_.x2);
  if (Is(name, "Y2")) return std::to_string(s_.y2);
  if (Is(name, "BorderColor")) return ColorText(s_.borderColor);
  if (Is(name, "BorderWidth")) return std::to_string(s_.borderWidth);
  return Control::PropertyText(name);
}

void LineControl::SaveDesign() {
  Control::SaveDesign();
  design_ = s_;
}

void LineControl::RestoreDesign() {
  Control::RestoreDesign();
  s_ = design_;
}

void LineControl::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  s_ = static_cast<const LineControl&>(other).s_;
}

}  // namespace kvt::ui
