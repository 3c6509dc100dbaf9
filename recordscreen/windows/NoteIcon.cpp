#include "recordscreen/windows/NoteIcon.h"

#include <cstdint>
#include <string>

#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kSide = 16;

void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A yellow sheet with a folded corner and three ruled lines.
std::uint32_t PixelAt(int x, int y) {  // y from the top
  constexpr std::uint32_t kPaper = 0xFFE680, kEdge = 0x8C6E00, kLine = 0x5A5A5A, kFold = 0xE0C050;
  constexpr std::uint32_t kClear = 0xFFFFFF;
  if (x < 2 || x > 13 || y < 1 || y > 14) return kClear;
  if (x >= 10 && y <= 4) return x - 10 > y - 1 ? kClear : kFold;
  if (x == 2 || x == 13 || y == 1 || y == 14) return kEdge;
  if ((y == 5 || y == 8 || y == 11) && x >= 4 && x <= 11) return kLine;
  return kPaper;
}

std::string NoteBitmap() {
  const std::uint32_t rowBytes = kSide * 3;  // 48: already a multiple of 4
  const std::uint32_t pixels = rowBytes * kSide;
  std::string bmp = "BM";
  PutLe(bmp, 54 + pixels, 4);
  PutLe(bmp, 0, 4);
  PutLe(bmp, 54, 4);
  PutLe(bmp, 40, 4);
  PutLe(bmp, kSide, 4);
  PutLe(bmp, kSide, 4);
  PutLe(bmp, 1, 2);
  PutLe(bmp, 24, 2);
  PutLe(bmp, 0, 4);
  PutLe(bmp, pixels, 4);
  PutLe(bmp, 2835, 4);
  PutLe(bmp, 2835, 4);
  PutLe(bmp, 0, 4);
  PutLe(bmp, 0, 4);
  for (int row = kSide - 1; row >= 0; --row) {
    for (int x = 0; x < kSide; ++x) PutLe(bmp, PixelAt(x, row), 3);  // stored blue, green, red
  }
  return bmp;
}

}  // namespace

std::filesystem::path NoteIconPath(ProgramState& s) {
  const std::string path = s.BasePath() + kNoteIconFile;
  if (!s.fs.FileExists(path)) ReplaceFile(s.fs, path, NoteBitmap());
  return s.fs.Resolve(path);
}

}  // namespace kvt
