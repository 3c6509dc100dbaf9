#pragma once
// Fonts of the program as installed faces: the classic Windows faces map to
// their metric-compatible Liberation faces, so text widths and layouts stay
// close to the original's. Text is measured with the real fonts.

#include <QFont>
#include <QString>

#include <string>

#include "platform/print/FontMetrics.h"
#include "platform/print/Surface.h"

class QPaintDevice;

namespace kvt::qt {

// "MS Sans Serif", "Arial" -> "Liberation Sans"; "Times New Roman" ->
// "Liberation Serif"; "Courier New" -> "Liberation Mono"; other faces keep
// their name, with the Liberation face of their kind as the fallback.
QString FamilyFor(const std::string& face);
QFont ToQFont(const FontSpec& font);

// Widths and line heights in twips as the fonts draw on a device: the
// screen when device is null, else a printer (which must outlive this).
class QtFontMetrics final : public FontMetrics {
 public:
  explicit QtFontMetrics(QPaintDevice* device = nullptr);
  double TextWidth(const FontSpec& font, const std::string& text) const override;
  double LineHeight(const FontSpec& font) const override;

 private:
  double TwipsPerDot() const;
  QPaintDevice* device_;
};

}  // namespace kvt::qt
