#pragma once
// Pictures the program draws itself (it ships no artwork): a square bitmap
// from a function of its pixels, kept in the program folder and written the
// first time it is needed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace kvt {

struct ProgramState;

// 0xRRGGBB of the pixel at x, y (y from the top).
using PixelAt = std::function<std::uint32_t(int x, int y)>;

// The bytes of a 24-bit BMP file, side by side pixels.
std::string SquareBitmap(int side, const PixelAt& pixel);

// The spreadsheet icon of every CSV export, `side` pixels square: a green
// heading row over a ruled white grid on the window's grey.
PixelAt SheetOfCellsAt(int side);

// BasePath + name as a native path; written when missing.
std::filesystem::path DrawnPicturePath(ProgramState& s, const std::string& name, int side, const PixelAt& pixel);

}  // namespace kvt
