#include "entry/parentcontacts/ContactPicture.h"

#include <cstdint>
#include <stdexcept>

#include "core/windows/DrawnPicture.h"

namespace kvt {
namespace {

constexpr int kContactPictureSide = 100;  // 1500 twips

bool ContactInDisc(double x, double y, double cx, double cy, double r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// A body: a rounded block from top to the picture's foot.
bool ContactInBody(double x, double y, double cx, double top, double halfWidth) {
  if (y < top) return false;
  if (y < top + halfWidth) return ContactInDisc(x, y, cx, top + halfWidth, halfWidth);
  return x >= cx - halfWidth && x <= cx + halfWidth;
}

// The teacher (taller, dark blue) on the left, the student (red) on the
// right, on the window's grey.
std::uint32_t ContactPixelAt(int px, int py) {
  constexpr std::uint32_t kGround = 0xE0E0E0, kSkin = 0xE8C0A0, kTeacher = 0x2F4F8F, kStudent = 0xC04040;
  const double x = px + 0.5, y = py + 0.5;
  if (ContactInDisc(x, y, 34, 24, 11)) return kSkin;
  if (ContactInBody(x, y, 34, 37, 17)) return kTeacher;
  if (ContactInDisc(x, y, 70, 46, 9)) return kSkin;
  if (ContactInBody(x, y, 70, 57, 13)) return kStudent;
  return kGround;
}

}  // namespace

ui::Picture ContactPicture(ProgramState& s) {
  try {
    return ui::LoadPicture(DrawnPicturePath(s, "KvtContact.bmp", kContactPictureSide, ContactPixelAt));
  } catch (const std::runtime_error&) {
    return {};
  }
}

}  // namespace kvt
