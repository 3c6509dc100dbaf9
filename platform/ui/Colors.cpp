/*
 * Turns system colour codes and QBColor numbers into plain 0xRRGGBB values through two fixed
 * tables.
 */
#include "platform/ui/Colors.h"

#include <array>

namespace kvt::ui {

Color ResolveColor(Color c) {
  if (!IsSystemColor(c)) return c;
  // The classic desktop scheme, by system colour index.
  static constexpr std::array<Color, 25> kClassic{
      0xC0C0C0, 0x008080, 0x000080, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000,
      0x000000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x000080, 0xFFFFFF, 0xC0C0C0,
      0x808080, 0x808080, 0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xDFDFDF, 0x000000,
      0xFFFFE1};
  // The low byte is the index: kSysHighlight, 0x8000000D, gives 13 and so 0x000080. Indexes past
  // the table get the same grey as the button face.
  const Color index = c & 0xFFu;
  return index < kClassic.size() ? kClassic[index] : 0xC0C0C0;
}

Color QBColor(int n) {
  static constexpr std::array<Color, 16> kQB{
      0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
      0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  // The mask keeps the index in 0..15, so 16 wraps to 0.
  return kQB[static_cast<std::size_t>(n & 15)];
}

}  // namespace kvt::ui
