#include "core/windows/NoticePicture.h"

#include <cstdint>
#include <stdexcept>

#include "core/windows/DrawnPicture.h"

namespace kvt {
namespace {

constexpr int kSide = 32;  // 480 twips, the size of the notice's picture

bool Within(double x, double y, double cx, double cy, double r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// A white "i" on a blue disc with a darker rim, on the window's white.
std::uint32_t SignAt(int px, int py) {
  constexpr std::uint32_t kBack = 0xFFFFFF, kRim = 0x1A3F7A, kDisc = 0x2F6FD0, kLetter = 0xFFFFFF;
  const double x = px + 0.5, y = py + 0.5, c = kSide / 2.0;
  if (!Within(x, y, c, c, 15)) return kBack;
  if (!Within(x, y, c, c, 13.5)) return kRim;
  const bool dot = Within(x, y, c, 9, 2.3);
  const bool stem = px >= 14 && px <= 17 && py >= 13 && py <= 24;
  const bool serifs = (py >= 23 && py <= 24 && px >= 12 && px <= 19) || (py == 13 && px >= 12 && px <= 17);
  return dot || stem || serifs ? kLetter : kDisc;
}

}  // namespace

ui::Picture NoticePicture(ProgramState& s) {
  try {
    return ui::LoadPicture(DrawnPicturePath(s, kNoticePictureFile, kSide, SignAt));
  } catch (const std::runtime_error&) {
    return {};  // FileError or an unreadable picture: the message matters, not the sign
  }
}

}  // namespace kvt
