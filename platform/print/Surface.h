#pragma once
// The drawing surface shared by the printer, forms and picture boxes:
// text at CurrentX/CurrentY in twips, fonts, text metrics, lines and boxes.
// The printer's pages and a picture box's drawing both record onto a
// SurfacePage, which backends render and tests dump as text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

using Color = std::uint32_t;  // 0xRRGGBB
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;

struct FontSpec {
  std::string name = "MS Sans Serif";
  double size = 8.25;  // points
  bool bold = false, italic = false, underline = false;
  bool operator==(const FontSpec&) const = default;
};

struct TextRun {
  double x = 0, y = 0;  // twips, top-left of the text
  FontSpec font;
  Color color = kBlack;
  std::string text;     // bytes, Windows-1252
};
struct LineMark {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Color color = kBlack;
  double width = 1;     // DrawWidth in pixels
};
struct BoxMark {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Color color = kBlack;
  bool filled = false;
};

// What was drawn on one page (or one picture box since its last Cls), in order.
struct SurfacePage {
  std::vector<TextRun> texts;
  std::vector<LineMark> lines;
  std::vector<BoxMark> boxes;
  bool Empty() const { return texts.empty() && lines.empty() && boxes.empty(); }
};

// The lines of a text as printing and measuring see them: CR LF, CR and LF
// each end a line. "" is one empty line; "a\r\n" is "a" and "".
std::vector<std::string_view> SplitLines(std::string_view text);

// A font size given as numeric text ("14", " 12.5 "), as callers keep the
// header and slip sizes. Throws std::invalid_argument for anything else.
double FontSizeFromText(const std::string& text);

}  // namespace kvt
