#pragma once
// Text measurement in twips. The recording metrics use a fixed, documented
// width table per face close to the real serif, sans and mono faces; the
// Qt backend supplies metrics from the real fonts.

#include <string>

#include "platform/print/Surface.h"

namespace kvt {

inline constexpr double kTwipsPerInch = 1440;
inline constexpr double kTwipsPerPoint = 20;
// One line of text is 1.15 em high: about the ascent plus descent of the
// common faces (Arial 1.149, Times New Roman 1.107, Courier New 1.133).
inline constexpr double kLineHeightPerEm = 1.15;

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Width of the widest line of the text (lines end at CR LF, CR or LF).
  virtual double TextWidth(const FontSpec& font, const std::string& text) const = 0;
  // Height of one line: what a printed line end adds to CurrentY.
  virtual double LineHeight(const FontSpec& font) const = 0;
};

// The family a face name measures as: names with "courier", "mono", ... are
// mono; with "sans" sans; with "times", "serif", "roman", "garamond", ...
// serif; every other (and unknown) face is sans. Case is ignored.
enum class FaceKind { Sans, Serif, Mono };
FaceKind ClassifyFace(const std::string& name);

// Width in twips = sum of the AFM widths (1/1000 em) * size (pt) * 20 / 1000:
//   sans   (MS Sans Serif, Arial, unknown faces): Helvetica / Helvetica-Bold
//   serif  (Times New Roman, times, ...): Times-Roman / -Bold / -Italic / -BoldItalic
//   mono   (Courier New, ...): 600 for every printable character
// Bytes are Windows-1252; accented letters have their AFM widths. Line
// height is size * 20 * 1.15 twips.
class TableFontMetrics final : public FontMetrics {
 public:
  double TextWidth(const FontSpec& font, const std::string& text) const override;
  double LineHeight(const FontSpec& font) const override;
};

}  // namespace kvt
