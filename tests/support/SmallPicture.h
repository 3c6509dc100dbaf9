#pragma once
// A small real picture for the photo windows: an uncompressed 24-bit BMP
// of w x h pixels, a face-like disc of one colour on a pale ground, so a
// screenshot shows that the picture was loaded and where it stands.

#include <cstdint>
#include <string>

namespace kvt::test {

inline std::string SmallBmp(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const int rowBytes = (w * 3 + 3) / 4 * 4;
  const std::uint32_t size = static_cast<std::uint32_t>(54 + rowBytes * h);
  std::string out;
  const auto put = [&out](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  out += "BM";
  put(size, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(w), 4);
  put(static_cast<std::uint32_t>(h), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(static_cast<std::uint32_t>(rowBytes * h), 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      const int dx = x - w / 2, dy = y - h * 3 / 5;
      const bool face = dx * dx * 4 + dy * dy * 3 < w * w;
      row += static_cast<char>(face ? b : 230);
      row += static_cast<char>(face ? g : 235);
      row += static_cast<char>(face ? r : 240);
    }
    row.resize(static_cast<std::size_t>(rowBytes), '\0');
    out += row;
  }
  return out;
}

}  // namespace kvt::test
