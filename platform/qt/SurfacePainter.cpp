/*
 * Replays a recorded page onto a painter, scaling twips to device dots. Boxes come first, then
 * lines, then texts, so text lies on top whatever the order of recording.
 */
#include "platform/qt/SurfacePainter.h"

#include <QFontMetricsF>
#include <QPen>

#include <algorithm>

#include "platform/qt/Cp1252.h"
#include "platform/qt/QtColors.h"
#include "platform/qt/QtFonts.h"

namespace kvt::qt {
namespace {

// DrawWidth counts screen pixels (1/96 inch) on every device, so a printed
// line is as heavy as the same line on a form.
constexpr double kTwipsPerScreenPixel = 15;

}  // namespace

void PaintSurface(QPainter& painter, const SurfacePage& page, double dotsPerTwip) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const auto& b : page.boxes) {
    // The corners may come in any order.
    const QRectF r(QPointF(std::min(b.x1, b.x2) * dotsPerTwip, std::min(b.y1, b.y2) * dotsPerTwip),
                   QPointF(std::max(b.x1, b.x2) * dotsPerTwip, std::max(b.y1, b.y2) * dotsPerTwip));
    if (b.filled) {
      painter.fillRect(r, ToQColor(b.color));
    } else {
      painter.setPen(QPen(ToQColor(b.color), std::max(1.0, kTwipsPerScreenPixel * dotsPerTwip)));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(r);
    }
  }
  for (const auto& l : page.lines) {
    // At 96 dots per inch dotsPerTwip is 1/15, so a width of 2 gives 2 dots; at 600 it gives 12.5.
    // Thinner results are raised to one dot.
    const double width = std::max(1.0, l.width * kTwipsPerScreenPixel * dotsPerTwip);
    painter.setPen(QPen(ToQColor(l.color), width, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(QPointF(l.x1 * dotsPerTwip, l.y1 * dotsPerTwip),
                     QPointF(l.x2 * dotsPerTwip, l.y2 * dotsPerTwip));
  }
  for (const auto& t : page.texts) {
    const QFont font = ToQFont(t.font);
    painter.setFont(font);
    painter.setPen(ToQColor(t.color));
    // drawText wants the baseline, so the ascent, measured for this device, is added to the text's
    // top.
    const QFontMetricsF fm(font, painter.device());
    painter.drawText(QPointF(t.x * dotsPerTwip, t.y * dotsPerTwip + fm.ascent()), ToQt(t.text));
  }
  painter.restore();
}

}  // namespace kvt::qt
