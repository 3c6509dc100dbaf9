#pragma once
// Draws a recorded surface (a printed page, a form's or picture box's
// drawing) with a QPainter. Coordinates are twips from the painter's
// origin; dotsPerTwip is the device's resolution / 1440.

#include <QPainter>

#include "platform/print/Surface.h"

namespace kvt::qt {

void PaintSurface(QPainter& painter, const SurfacePage& page, double dotsPerTwip);

}  // namespace kvt::qt
