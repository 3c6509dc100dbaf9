/*
 * Measures wrapped text against a pixel box and, when it runs over, tries smaller sizes until one
 * fits; the results depend only on the arguments.
 */
#include "platform/qt/LabelFit.h"

#include <QFontMetrics>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>

namespace kvt::qt {
namespace {

constexpr double kSmallestShare = 0.75;
constexpr double kStepPoints = 0.5;

}  // namespace

bool TextFitsBox(const QFont& font, const QString& text, int width, int height) {
  const QFontMetrics fm(font);
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
    if (fm.horizontalAdvance(word) > width + 1) return false;
  // The box is given a huge height so that the wrapped text's own height comes out.
  const QRect drawn = fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text);
  return drawn.width() <= width + 1 && drawn.height() <= height + 1;
}

QFont FittedLabelFont(const QFont& font, const QString& text, int width, int height) {
  if (text.isEmpty() || width <= 0 || height <= 0 || TextFitsBox(font, text, width, height)) return font;
  const double given = font.pointSizeF();
  // A font sized in pixels reports -1 points and is left as it is.
  if (given <= 0) return font;
  QFont smaller = font;
  // For 8 points this tries 7.5, 7, 6.5 and 6; going downwards, the first fit is the largest.
  for (double points = given - kStepPoints; points >= given * kSmallestShare; points -= kStepPoints) {
    smaller.setPointSizeF(points);
    if (TextFitsBox(smaller, text, width, height)) return smaller;
  }
  return font;
}

}  // namespace kvt::qt
