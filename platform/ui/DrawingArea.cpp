/*
 * Runs the changed callback, if set, after clearing and before drawing.
 */
#include "platform/ui/DrawingArea.h"

namespace kvt::ui {

void DrawingArea::Cls() {
  DrawingSurface::Cls();
  if (changed_) changed_();
}

void DrawingArea::BeforeDraw() {
  if (changed_) changed_();
}

}  // namespace kvt::ui
