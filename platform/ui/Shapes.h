/*
 * Declares two final controls that keep their own properties in a private State struct beside what
 * Control holds. Since the values sit in one struct, saving, restoring and copying take a single
 * assignment each, and a field added to State is carried along without further code. The setters
 * of a single line coordinate go through SetEnds, so the box in Control follows them.
 */
#pragma once
// Shape and line controls: drawn, never clicked.

#include <string>

#include "platform/ui/Control.h"

namespace kvt::ui {

// Shape kinds.
inline constexpr int kRectangle = 0, kSquare = 1, kOval = 2, kCircle = 3, kRoundedRectangle = 4,
                     kRoundedSquare = 5;

class Shape final : public Control {
 public:
  Shape();
  const char* TypeName() const override { return "Shape"; }

  int Kind() const { return s_.shape; }
  // The number is stored unchecked; it is not held to the kinds listed above.
  void SetKind(int shape);
  Color BorderColor() const { return s_.borderColor; }
  void SetBorderColor(Color c);
  int BorderWidth() const { return s_.borderWidth; }
  void SetBorderWidth(int w);
  int BorderStyle() const { return s_.borderStyle; }  // 0 transparent, 1 solid ...
  void SetBorderStyle(int b);
  Color FillColor() const { return s_.fillColor; }
  void SetFillColor(Color c);
  int FillStyle() const { return s_.fillStyle; }  // 0 solid, 1 transparent ...
  void SetFillStyle(int f);
  int BackStyle() const { return s_.backStyle; }  // 0 transparent, 1 opaque
  void SetBackStyle(int b);

  std::optional<std::string> PropertyText(std::string_view name) const override;

 protected:
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;

 private:
  struct State {
    int shape = kRectangle;
    Color borderColor = kSysWindowText;
    int borderWidth = 1, borderStyle = 1;
    Color fillColor = kBlack;
    // With these defaults neither the fill nor the background shows, so fillColor has no visible
    // effect until FillStyle changes.
    int fillStyle = 1, backStyle = 0;
  };
  // design_ is the snapshot that SaveDesign takes and RestoreDesign puts back. Before the first
  // save it holds the defaults above.
  State s_, design_;
};

// A line from (X1, Y1) to (X2, Y2) in the container. Left/Top/Width/Height
// follow the ends (their bounding box).
class LineControl final : public Control {
 public:
  LineControl();
  const char* TypeName() const override { return "Line"; }

  int X1() const { return s_.x1; }
  int Y1() const { return s_.y1; }
  int X2() const { return s_.x2; }
  int Y2() const { return s_.y2; }
  void SetEnds(int x1, int y1, int x2, int y2);
  // Each of these four passes the other three coordinates as stored and notifies once. To move
  // both ends in one step, call SetEnds.
  void SetX1(int v) { SetEnds(v, s_.y1, s_.x2, s_.y2); }
  void SetY1(int v) { SetEnds(s_.x1, v, s_.x2, s_.y2); }
  void SetX2(int v) { SetEnds(s_.x1, s_.y1, v, s_.y2); }
  void SetY2(int v) { SetEnds(s_.x1, s_.y1, s_.x2, v); }
  Color BorderColor() const { return s_.borderColor; }
  void SetBorderColor(Color c);
  int BorderWidth() const { return s_.borderWidth; }
  void SetBorderWidth(int w);
  // Moving the line moves both ends.
  using Control::Move;
  void Move(int left, int top, int width, int height) override;

  std::optional<std::string> PropertyText(std::string_view name) const override;

 protected:
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;

 private:
  struct State {
    // A new line is a single point at the origin until its ends are set.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color borderColor = kSysWindowText;
    int borderWidth = 1;
  };
  State s_, design_;
};

}  // namespace kvt::ui
