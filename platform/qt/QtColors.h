#pragma once
// Colours of controls as Qt colours. System colours follow the desktop's
// palette (so forms look like the desktop's own windows); plain colours are
// 0xRRGGBB.

#include <QColor>
#include <QPalette>

#include "platform/ui/Colors.h"

class QWidget;

namespace kvt::qt {

QColor ToQColor(Color c);

// Sets the widget's background and text roles to the control's colours.
void ApplyColors(QWidget& widget, Color back, Color fore, QPalette::ColorRole backRole,
                 QPalette::ColorRole foreRole);

}  // namespace kvt::qt
