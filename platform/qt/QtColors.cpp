/*
 * Converts the colours of controls to Qt's and puts them in a widget's palette. System colours are
 * looked up in the application's palette at each call, so a later palette change shows up when the
 * colours are applied again.
 */
#include "platform/qt/QtColors.h"

#include <QApplication>
#include <QWidget>

namespace kvt::qt {
namespace {

// Red is the high byte: 0x336699 gives 51, 102, 153.
QColor FromRgb(Color c) {
  return QColor(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>(c & 0xFF));
}

}  // namespace

QColor ToQColor(Color c) {
  if (!ui::IsSystemColor(c)) return FromRgb(c);
  const QPalette p = QApplication::palette();
  switch (c) {
    case ui::kSysWindowBackground: return p.color(QPalette::Base);
    case ui::kSysWindowText: return p.color(QPalette::Text);
    case ui::kSysHighlight: return p.color(QPalette::Highlight);
    case ui::kSysHighlightText: return p.color(QPalette::HighlightedText);
    case ui::kSysButtonFace: return p.color(QPalette::Button);
    case ui::kSysButtonShadow: return p.color(QPalette::Mid);
    case ui::kSysGrayText: return p.color(QPalette::Disabled, QPalette::Text);
    case ui::kSysButtonText: return p.color(QPalette::ButtonText);
    case ui::kSysInfoText: return p.color(QPalette::ToolTipText);
    case ui::kSysInfoBackground: return p.color(QPalette::ToolTipBase);
    // System colours without a palette role here take their fixed RGB value.
    default: return FromRgb(ui::ResolveColor(c));
  }
}

void ApplyColors(QWidget& widget, Color back, Color fore, QPalette::ColorRole backRole,
                 QPalette::ColorRole foreRole) {
  QPalette p = widget.palette();
  const QColor b = ToQColor(back), f = ToQColor(fore);
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, backRole, b);
    p.setColor(group, foreRole, f);
  }
  // The text role is left alone for the disabled group, so a disabled control keeps its own
  // disabled text colour.
  p.setColor(QPalette::Disabled, backRole, b);
  widget.setPalette(p);
}

}  // namespace kvt::qt
