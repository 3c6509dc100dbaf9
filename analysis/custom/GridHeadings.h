#pragma once
// Where the custom data grid's headings stand: each over its own column,
// whatever the column widths, with its sort arrow just before it.

#include <span>
#include <vector>

namespace kvt {

struct HeadingPlace {
  int left = 0, width = 0;  // twips, in the window
};

// Heading i heads column first + i of a grid whose inside begins at
// gridLeft with the columns `widths`. A heading starts at its column, and
// reaches up to `arrowRoom` before the next heading (the last one up to
// `right`); one whose caption is wider than that ends there instead,
// moving left over the column before (as little as its caption needs).
std::vector<HeadingPlace> HeadingPlaces(int gridLeft, std::span<const int> widths, int first,
                                        std::span<const int> captionWidths, int arrowRoom, int right);

}  // namespace kvt
