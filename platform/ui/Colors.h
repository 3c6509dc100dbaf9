#pragma once
// Colours of controls. Plain colours are 0xRRGGBB (the drawing surface's
// Color). System colours keep the high bit as the original platform's do
// (0x80000000 | index) so a backend can follow the desktop theme; headless
// resolves them to the classic defaults.

#include <cstdint>

#include "platform/print/Surface.h"

namespace kvt::ui {

inline constexpr Color kSystemColorFlag = 0x80000000u;
inline constexpr Color kSysScrollBars = 0x80000000u;
inline constexpr Color kSysDesktop = 0x80000001u;
inline constexpr Color kSysWindowBackground = 0x80000005u;
inline constexpr Color kSysWindowText = 0x80000008u;
inline constexpr Color kSysHighlight = 0x8000000Du;
inline constexpr Color kSysHighlightText = 0x8000000Eu;
inline constexpr Color kSysButtonFace = 0x8000000Fu;
inline constexpr Color kSysButtonShadow = 0x80000010u;
inline constexpr Color kSysGrayText = 0x80000011u;
inline constexpr Color kSysButtonText = 0x80000012u;
inline constexpr Color kSysInfoText = 0x80000017u;
inline constexpr Color kSysInfoBackground = 0x80000018u;

constexpr bool IsSystemColor(Color c) { return (c & kSystemColorFlag) != 0; }
// A system colour's classic value; plain colours unchanged.
Color ResolveColor(Color c);

// RGB(r, g, b) of window code, as 0xRRGGBB.
constexpr Color Rgb(int r, int g, int b) {
  return (static_cast<Color>(r & 0xFF) << 16) | (static_cast<Color>(g & 0xFF) << 8) |
         static_cast<Color>(b & 0xFF);
}
// A colour literal written the original way (&HBBGGRR&) as 0xRRGGBB.
constexpr Color FromBgr(std::uint32_t bgr) {
  if (bgr & kSystemColorFlag) return bgr;
  return Rgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
             static_cast<int>((bgr >> 16) & 0xFF));
}
// QBColor(0..15).
Color QBColor(int n);

}  // namespace kvt::ui
