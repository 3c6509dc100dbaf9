/*
 * Converts between Windows-1252 bytes and UTF-16 text, one character at a time, by way of Unicode
 * and Byte. The Lines pair also translates line ends, which makes a text with CR LF shorter on the
 * Qt side; the two position functions allow for that by counting a CR LF as one character.
 */
#include "platform/qt/Cp1252.h"

#include <array>

namespace kvt::qt {
namespace {

// 0x80..0x9F of Windows-1252; 0 where the code page leaves a byte undefined
// (those keep their C1 value, as Windows does when converting).
constexpr std::array<char16_t, 32> kHigh{
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

char16_t Unicode(unsigned char b) {
  if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80u] != 0) return kHigh[b - 0x80u];
  return b;
}

char Byte(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  // The zero entries cannot match here, because a zero character has already returned above.
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == u) return static_cast<char>(0x80 + i);
  if (u >= 0x80 && u < 0xA0) return static_cast<char>(u);  // an undefined byte came back
  return '?';
}

}  // namespace

QString ToQt(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) out.append(QChar(Unicode(static_cast<unsigned char>(c))));
  return out;
}

std::string FromQt(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) out += Byte(c.unicode());
  return out;
}

QString ToQtLines(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // A CR takes a following LF with it. A lone CR is therefore written back as CR LF by
    // FromQtLines.
    if (bytes[i] == '\r') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      out.append(QChar(u'\n'));
      continue;
    }
    out.append(QChar(Unicode(static_cast<unsigned char>(bytes[i]))));
  }
  return out;
}

std::string FromQtLines(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) {
    if (c == u'\n') out += "\r\n";
    else if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) out += "\r\n";
    else out += Byte(c.unicode());
  }
  return out;
}

// In "a\r\nb" byte position 3 is display position 2: the CR before an LF is not counted, the LF
// is.
int DisplayPosition(std::string_view bytes, int bytePosition) {
  int shown = 0;
  for (std::size_t i = 0; i < bytes.size() && static_cast<int>(i) < bytePosition; ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    ++shown;
  }
  return shown;
}

// The way back: display position 2 in "a\r\nb" steps over both bytes of the line end and gives 3.
// Positions past the end give the text's size.
int BytePosition(std::string_view bytes, int displayPosition) {
  int shown = 0;
  std::size_t i = 0;
  while (i < bytes.size() && shown < displayPosition) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    ++i;
    ++shown;
  }
  return static_cast<int>(i);
}

}  // namespace kvt::qt
