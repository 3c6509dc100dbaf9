#pragma once
// UTF-8 text from another program made one byte a character, as every
// file of this system is (Windows-1252). A character that byte set lacks
// has no stand-in: the caller refuses the text rather than store another.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace kvt {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

namespace utf8_detail {

// The code points of Windows-1252's bytes 0x80 to 0x9F; 0 where it has none.
inline constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The next code point from at, at moved past it; nullopt for bytes that are
// not UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
inline std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  // Bytes in all, the bits the lead byte carries, the least code point.
  struct Form {
    std::size_t length;
    std::uint8_t bits;
    char32_t least;
  };
  std::optional<Form> form;
  if (lead >= 0xC2 && lead <= 0xDF) form = Form{2, 0x1F, 0x80};
  if (lead >= 0xE0 && lead <= 0xEF) form = Form{3, 0x0F, 0x800};
  if (lead >= 0xF0 && lead <= 0xF4) form = Form{4, 0x07, 0x10000};
  if (!form) return std::nullopt;
  const std::size_t length = form->length;
  char32_t point = lead & form->bits;
  const char32_t least = form->least;
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0u) != 0x80u) return std::nullopt;
    point = (point << 6) | (byte(at + k) & 0x3Fu);
  }
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
  at += length;
  return point;
}

inline std::optional<char> Cp1252Byte(char32_t point) {
  if (point < 0x80 || (point >= 0xA0 && point <= 0xFF)) return static_cast<char>(static_cast<std::uint8_t>(point));
  for (std::size_t k = 0; k < kHighControls.size(); ++k)
    if (kHighControls[k] == point) return static_cast<char>(static_cast<std::uint8_t>(0x80 + k));
  return std::nullopt;
}

}  // namespace utf8_detail

// Valid UTF-8 throughout (plain ASCII is).
inline bool IsUtf8Text(std::string_view text) {
  for (std::size_t at = 0; at < text.size();)
    if (!utf8_detail::NextCodePoint(text, at)) return false;
  return true;
}

// Eight bytes at a time (a whole file is looked over before it is read).
inline bool HasHighBytes(std::string_view text) {
  constexpr std::uint64_t kTops = 0x8080808080808080u;
  const char* data = text.data();
  std::size_t at = 0;
  for (; at + 32 <= text.size(); at += 32) {
    std::uint64_t w[4];
    std::memcpy(w, data + at, sizeof w);
    if (((w[0] | w[1] | w[2] | w[3]) & kTops) != 0) return true;
  }
  for (; at < text.size(); ++at)
    if (static_cast<std::uint8_t>(data[at]) >= 0x80) return true;
  return false;
}

// The Windows-1252 bytes of UTF-8 text; nullopt when the text is not UTF-8
// or holds a character Windows-1252 cannot write.
inline std::optional<std::string> Cp1252FromUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<char32_t> point = utf8_detail::NextCodePoint(text, at);
    if (!point) return std::nullopt;
    const std::optional<char> byte = utf8_detail::Cp1252Byte(*point);
    if (!byte) return std::nullopt;
    out += *byte;
  }
  return out;
}

}  // namespace kvt
