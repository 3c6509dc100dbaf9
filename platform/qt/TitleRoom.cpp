/*
 * Estimates the width in pixels that a window's title bar needs: the caption in an enlarged bold
 * font, plus buttons, icon and ends.
 */
#include "platform/qt/TitleRoom.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

#include "platform/qt/Cp1252.h"

namespace kvt::qt {

int TitleRoom(const std::string& caption, int buttons) {
  if (caption.empty()) return 1;
  QFont title = QApplication::font();
  const QFont desktop = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  constexpr double kWindowManagerScale = 1.2;
  // pointSizeF() is -1 for a font sized in pixels, which is then scaled in pixels.
  if (title.pointSizeF() > 0)
    title.setPointSizeF(std::max(title.pointSizeF(), desktop.pointSizeF()) * kWindowManagerScale);
  else
    title.setPixelSize(static_cast<int>(std::ceil(title.pixelSize() * kWindowManagerScale)));
  title.setBold(true);
  // One button counts as three, 96 + 24 + 32 = 152 beside the text; no buttons leave 56.
  constexpr int kButton = 32, kFewestButtons = 3, kIcon = 24, kEnds = 32;
  const int text = static_cast<int>(std::ceil(QFontMetricsF(title).horizontalAdvance(ToQt(caption))));
  // A window without a control box gets none; one with any gets all three.
  return text + (buttons > 0 ? std::max(buttons, kFewestButtons) * kButton : 0) + kIcon + kEnds;
}

}  // namespace kvt::qt
