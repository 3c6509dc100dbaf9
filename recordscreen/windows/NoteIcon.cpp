#include "recordscreen/windows/NoteIcon.h"

#include <cstdint>

#include "core/windows/DrawnPicture.h"

namespace kvt {
namespace {

constexpr int kSide = 16;

// A yellow sheet with a folded corner and three ruled lines.
std::uint32_t NoteAt(int x, int y) {  // y from the top
  constexpr std::uint32_t kPaper = 0xFFE680, kEdge = 0x8C6E00, kLine = 0x5A5A5A, kFold = 0xE0C050;
  constexpr std::uint32_t kClear = 0xFFFFFF;
  if (x < 2 || x > 13 || y < 1 || y > 14) return kClear;
  if (x >= 10 && y <= 4) return x - 10 > y - 1 ? kClear : kFold;
  if (x == 2 || x == 13 || y == 1 || y == 14) return kEdge;
  if ((y == 5 || y == 8 || y == 11) && x >= 4 && x <= 11) return kLine;
  return kPaper;
}

}  // namespace

std::filesystem::path NoteIconPath(ProgramState& s) { return DrawnPicturePath(s, kNoteIconFile, kSide, NoteAt); }

}  // namespace kvt
