/*
 * Composes square 24-bit BMP files in memory from a colour function and keeps them in the program
 * folder. DrawnPicturePath calls SquareBitmap only when the file is missing, so a changed drawing
 * does not replace a file already there.
 */
#include "core/windows/DrawnPicture.h"

#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The sheet drawn on a grid of 30.
std::uint32_t SheetAt30(int x, int y) {
  constexpr std::uint32_t kGround = 0xF0F0F0, kWhite = 0xFFFFFF, kLine = 0x207040, kHeading = 0x70C090;
  if (x < 3 || x > 26 || y < 5 || y > 24) return kGround;
  // The steps give column lines at x 3, 11 and 19 and row lines at y 5, 10, 15 and 20. The next
  // ones, 27 and 25, lie outside the sheet, so the far edges 26 and 24 are tested by themselves.
  if (x == 3 || x == 26 || y == 5 || y == 24 || (x - 3) % 8 == 0 || (y - 5) % 5 == 0) return kLine;
  if (y < 10) return kHeading;
  return kWhite;
}

}  // namespace

PixelAt SheetOfCellsAt(int side) {
  // Multiplying first matters: x / side alone would be 0 for every pixel.
  return [side](int x, int y) { return SheetAt30(x * 30 / side, y * 30 / side); };
}

std::string SquareBitmap(int side, const PixelAt& pixel) {
  const auto n = static_cast<std::uint32_t>(side);
  // BMP rows are padded to a multiple of four bytes: side 30 has 90 bytes of colour in a row of
  // 92, side 32 needs no padding.
  const std::uint32_t rowBytes = (n * 3 + 3) / 4 * 4;
  const std::uint32_t pixels = rowBytes * n;
  std::string bmp = "BM";
  PutLe(bmp, 54 + pixels, 4);
  PutLe(bmp, 0, 4);
  PutLe(bmp, 54, 4);
  PutLe(bmp, 40, 4);
  PutLe(bmp, n, 4);
  PutLe(bmp, n, 4);
  PutLe(bmp, 1, 2);
  PutLe(bmp, 24, 2);
  PutLe(bmp, 0, 4);
  PutLe(bmp, pixels, 4);
  PutLe(bmp, 2835, 4);
  PutLe(bmp, 2835, 4);
  PutLe(bmp, 0, 4);
  PutLe(bmp, 0, 4);
  for (int row = side - 1; row >= 0; --row) {  // stored bottom-up
    for (int x = 0; x < side; ++x) PutLe(bmp, pixel(x, row), 3);  // blue, green, red
    bmp.append(rowBytes - n * 3, '\0');
  }
  return bmp;
}

std::filesystem::path DrawnPicturePath(ProgramState& s, const std::string& name, int side, const PixelAt& pixel) {
  const std::string path = s.BasePath() + name;
  if (!s.fs.FileExists(path)) ReplaceFile(s.fs, path, SquareBitmap(side, pixel));
  return s.fs.Resolve(path);
}

}  // namespace kvt
