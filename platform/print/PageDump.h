#pragma once
// Plain-text views of a page for tests and traces.
//
// DumpPage: one line per item, each ended by "\n", sorted by y then x (of
// the first point; drawing order breaks ties). Coordinates are rounded to
// whole twips; sizes print as %g; a colour (#RRGGBB) only when not black, a
// line width (wN) only when not 1:
//   T 1440,720 Arial 10 B I U |text|     (B, I, U only when set)
//   L 0,1000-11400,1000
//   B 100,200-900,700 filled #C0C0C0     ("filled" only when filled)
//
// RenderTextGrid: the page as rows of characters, one row per rowTwips and
// one column per columnTwips (a cell is the top-left corner's), each text one
// character a column; horizontal lines as '-', vertical as '|' (slanted lines
// are left out), boxes as outlines or '#' when filled; text over lines.
// Cells left of or above the page are dropped; trailing blanks are trimmed.

#include <string>

#include "platform/print/Surface.h"

namespace kvt {

std::string DumpPage(const SurfacePage& page);
std::string RenderTextGrid(const SurfacePage& page, double columnTwips = 120,
                           double rowTwips = 240);

}  // namespace kvt
