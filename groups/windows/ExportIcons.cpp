#include "groups/windows/ExportIcons.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/windows/DrawnPicture.h"

namespace kvt {
namespace {

constexpr int kSide = 30;  // the 480-twip icon inside its border
constexpr std::uint32_t kGround = 0xF0F0F0, kInk = 0x202020, kWhite = 0xFFFFFF, kGrey = 0x909090;

double Distance(int x, int y, double cx, double cy) {
  const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
  return std::sqrt(dx * dx + dy * dy);
}

// A slip: a white sheet with a blue heading band and ruled lines.
std::uint32_t SlipAt(int x, int y) {
  if (x < 6 || x > 23 || y < 3 || y > 26) return kGround;
  if (x == 6 || x == 23 || y == 3 || y == 26) return kInk;
  if (y >= 5 && y <= 8 && x >= 8 && x <= 21) return 0x2050C0;
  if ((y == 12 || y == 16 || y == 20) && x >= 8 && x <= 21) return kGrey;
  return kWhite;
}

// A telephone: a dark body under its handset, a keypad of light keys.
std::uint32_t PhoneAt(int x, int y) {
  constexpr std::uint32_t kBody = 0x304060, kKey = 0xE0E0E0;
  if (y >= 4 && y <= 8 && x >= 4 && x <= 25 && (y <= 5 || x <= 8 || x >= 21)) return kBody;
  if (y >= 10 && y <= 26 && x >= 6 && x <= 23) {
    const int kx = x - 9, ky = y - 13;
    if (kx >= 0 && ky >= 0 && kx < 12 && ky < 12 && kx % 4 < 3 && ky % 4 < 3) return kKey;
    return kBody;
  }
  return kGround;
}

// A globe: a blue sphere with a meridian, an equator and two parallels.
std::uint32_t GlobeAt(int x, int y) {
  const double r = Distance(x, y, 15, 15);
  if (r > 12.5) return kGround;
  if (r > 11.5) return 0x103070;
  const double dx = x + 0.5 - 15, dy = y + 0.5 - 15;
  if (std::abs(dx) < 0.8 || std::abs(dy) < 0.8 || std::abs(std::abs(dy) - 6) < 0.6) return 0xC0E0FF;
  const double meridian = (dx * dx) / 36 + (dy * dy) / 144;  // an ellipse through the poles
  if (std::abs(meridian - 1) < 0.12) return 0xC0E0FF;
  return 0x3070D0;
}

// A clock: a white face in a dark rim, its hands at three o'clock.
std::uint32_t ClockAt(int x, int y) {
  const double r = Distance(x, y, 15, 15);
  if (r > 12.5) return kGround;
  if (r > 10.5) return 0xA02020;
  if (x == 15 && y >= 6 && y <= 15) return kInk;
  if (y == 15 && x >= 15 && x <= 21) return kInk;
  if (r < 1.5) return kInk;
  return kWhite;
}

}  // namespace

ui::Picture ExportIcon(ProgramState& s, int index) {
  const PixelAt drawn[kExportIcons] = {SlipAt, PhoneAt, GlobeAt, SheetOfCellsAt(kSide), ClockAt};
  if (index < 0 || index >= kExportIcons) return {};
  try {
    return ui::LoadPicture(DrawnPicturePath(s, "KvtExport" + std::to_string(index) + ".bmp", kSide, drawn[index]));
  } catch (const std::runtime_error&) {
    return {};
  }
}

}  // namespace kvt
