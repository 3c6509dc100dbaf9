/*
 * Finds a picture's size from its header without decoding pixels. LoadPicture reads the file,
 * SizeOf tells the format by its first bytes, and for a JPEG JpegSize walks the segments to the
 * one that holds the size. The pixel size is then turned into twips.
 */
#include "platform/ui/Picture.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "platform/fs/FileError.h"
#include "platform/ui/UiError.h"

namespace kvt::ui {
namespace {

constexpr int kTwipsPerPixel = 15;
using Bytes = std::vector<unsigned char>;

// These readers check no bounds, so callers test the size first. Bytes 40 01 (hex) read as 0x0140
// = 320 here, but as 0x4001 in Be16.
std::uint32_t Le16(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t Le32(const Bytes& b, std::size_t at) {
  return Le16(b, at) | (Le16(b, at + 2) << 16);
}
std::uint32_t Be16(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>((b[at] << 8) | b[at + 1]);
}
std::uint32_t Be32(const Bytes& b, std::size_t at) {
  return (Be16(b, at) << 16) | Be16(b, at + 2);
}

using Size = std::pair<std::uint32_t, std::uint32_t>;

std::optional<Size> JpegSize(const Bytes& b) {
  // Skips the two-byte start marker FF D8.
  std::size_t at = 2;
  // The furthest byte read below is at + 8, the second byte of the width.
  while (at + 9 < b.size()) {
    if (b[at] != 0xFF) return std::nullopt;
    const unsigned char marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const std::size_t length = Be16(b, at + 2);
    // Start-of-frame markers carry the size (not DHT C4, JPG C8, DAC CC).
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
      return Size{Be16(b, at + 7), Be16(b, at + 5)};
    // The length counts its own two bytes, so less than 2 is malformed. A segment at 2 with length
    // 16 puts the next marker at 2 + 2 + 16 = 20.
    if (length < 2) return std::nullopt;
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<Size> SizeOf(const Bytes& b) {
  if (b.size() >= 26 && b[0] == 'B' && b[1] == 'M') {
    const auto w = static_cast<std::int32_t>(Le32(b, 18));
    const auto h = static_cast<std::int32_t>(Le32(b, 22));  // negative: top-down
    return Size{static_cast<std::uint32_t>(w < 0 ? -w : w),
                static_cast<std::uint32_t>(h < 0 ? -h : h)};
  }
  if (b.size() >= 10 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F')
    return Size{Le16(b, 6), Le16(b, 8)};
  if (b.size() >= 24 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G')
    return Size{Be32(b, 16), Be32(b, 20)};
  if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) return JpegSize(b);
  return std::nullopt;
}

}  // namespace

Picture LoadPicture(const std::filesystem::path& file) {
  std::error_code ec;
  // With the error code passed in, a failed lookup does not throw by itself but counts as a
  // missing file.
  if (!std::filesystem::is_regular_file(file, ec)) throw FileError(ErrFileNotFound, file.string());
  std::ifstream in(file, std::ios::binary);
  // JPEGs may carry their size after large metadata: read it all.
  const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto size = SizeOf(bytes);
  // The limit also keeps the twips within an int: 100000 * 15 is 1500000.
  if (!size || size->first > 100000 || size->second > 100000)
    throw UiError(kInvalidPicture, file.string());
  return Picture{file, static_cast<int>(size->first) * kTwipsPerPixel,
                 static_cast<int>(size->second) * kTwipsPerPixel};
}

}  // namespace kvt::ui
