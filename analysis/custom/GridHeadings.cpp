/*
 * Places the headings in two passes: from the left, each at its column's edge, then from the
 * right, pulling back those whose caption lacks room.
 */
#include "analysis/custom/GridHeadings.h"

#include <algorithm>
#include <cstddef>

namespace kvt {

std::vector<HeadingPlace> HeadingPlaces(int gridLeft, std::span<const int> widths, int first,
                                        std::span<const int> captionWidths, int arrowRoom, int right) {
  const std::size_t n = captionWidths.size();
  std::vector<HeadingPlace> places(n);
  int columnLeft = gridLeft;
  for (std::size_t c = 0; c < static_cast<std::size_t>(first) && c < widths.size(); ++c) columnLeft += widths[c];
  for (std::size_t i = 0; i < n; ++i) {
    places[i].left = columnLeft;
    const std::size_t c = static_cast<std::size_t>(first) + i;
    if (c < widths.size()) columnLeft += widths[c];
  }
  // From the right: a heading moved left narrows the room of the one before.
  for (std::size_t i = n; i-- > 0;) {
    // With columns at 0 and 600, captions of 300 and 700, arrowRoom 100 and right 1200, the second
    // heading moves to 500; the first then ends at 400 and stays at 0.
    const int end = i + 1 < n ? places[i + 1].left - arrowRoom : right;
    places[i].left = std::min(places[i].left, end - captionWidths[i]);
    places[i].width = std::max(0, end - places[i].left);
  }
  return places;
}

}  // namespace kvt
