#include "maintenance/windows/UpdateArrow.h"

#include <cstdlib>

#include "core/windows/DrawnPicture.h"
#include "platform/fs/FileError.h"

namespace kvt {
namespace {

constexpr int kSide = 64;

// A right-pointing arrow: a shaft through the middle and a head at the right.
bool OnArrow(int x, int y) {
  const int middle = kSide / 2;
  if (x < 40) return x >= 6 && std::abs(y - middle) <= 8;
  return std::abs(y - middle) <= (58 - x) && x <= 58;
}

}  // namespace

ui::Picture UpdateArrowPicture(ProgramState& s, ArrowColour colour) {
  const std::uint32_t ink = colour == ArrowColour::Blue ? 0x1E50DCu : 0xE6B414u;
  try {
    return ui::LoadPicture(DrawnPicturePath(s, colour == ArrowColour::Blue ? "KvtBlueArrow.bmp" : "KvtGoldArrow.bmp",
                                            kSide, [ink](int x, int y) { return OnArrow(x, y) ? ink : 0xFFFFFFu; }));
  } catch (const FileError&) {
    return {};  // the words still say what to do
  }
}

}  // namespace kvt
