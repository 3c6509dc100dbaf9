#include "platform/qt/TitleRoom.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>

#include "platform/qt/Cp1252.h"

namespace kvt::qt {

int TitleRoom(const std::string& caption, int buttons) {
  if (caption.empty()) return 1;
  QFont title = QApplication::font();
  title.setBold(true);
  constexpr int kButton = 32, kIcon = 16, kEnds = 32;
  return QFontMetrics(title).horizontalAdvance(ToQt(caption)) + (buttons > 0 ? buttons * kButton : kIcon) + kEnds;
}

}  // namespace kvt::qt
