/*
 * Picks Qt fonts for the program's font specifications and measures text with them. ToQFont serves
 * both drawing and measuring, so the two agree on face and size; QtFontMetrics measures in the
 * device's dots and scales to twips.
 */
#include "platform/qt/QtFonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

#include <algorithm>
#include <cctype>

#include "platform/qt/Cp1252.h"

namespace kvt::qt {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

const char* LiberationOf(FaceKind kind) {
  switch (kind) {
    case FaceKind::Serif: return "Liberation Serif";
    case FaceKind::Mono: return "Liberation Mono";
    case FaceKind::Sans: break;
  }
  return "Liberation Sans";
}

}  // namespace

QString FamilyFor(const std::string& face) {
  const std::string lower = Lower(face);
  // Names are compared whole and in lower case; an empty name counts as sans.
  for (const char* sans : {"ms sans serif", "arial", "helvetica", "microsoft sans serif",
                           "ms shell dlg", "ms shell dlg 2", "tahoma", ""})
    if (lower == sans) return "Liberation Sans";
  for (const char* serif : {"times new roman", "times", "ms serif"})
    if (lower == serif) return "Liberation Serif";
  for (const char* mono : {"courier new", "courier"})
    if (lower == mono) return "Liberation Mono";
  return ToQt(face);
}

QFont ToQFont(const FontSpec& wanted) {
  QFont font(FamilyFor(wanted.name));
  font.setFamilies({FamilyFor(wanted.name), LiberationOf(ClassifyFace(wanted.name))});
  // A size of zero or less means none was given and becomes 8.25 points.
  font.setPointSizeF(wanted.size > 0 ? wanted.size : 8.25);
  font.setBold(wanted.bold);
  font.setItalic(wanted.italic);
  font.setUnderline(wanted.underline);
  return font;
}

QtFontMetrics::QtFontMetrics(QPaintDevice* device) : device_(device) {}

// At 96 dots an inch a dot is 1440 / 96 = 15 twips; 96 is also assumed when there is no screen.
double QtFontMetrics::TwipsPerDot() const {
  if (device_) return kTwipsPerInch / device_->logicalDpiX();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return kTwipsPerInch / (screen ? screen->logicalDotsPerInchX() : 96.0);
}

// The widest line counts, not the sum: lines of 40 and 25 dots at 96 dpi give 40 * 15 = 600 twips.
double QtFontMetrics::TextWidth(const FontSpec& font, const std::string& text) const {
  const QFontMetricsF fm = device_ ? QFontMetricsF(ToQFont(font), device_) : QFontMetricsF(ToQFont(font));
  double widest = 0;
  for (std::string_view line : SplitLines(text))
    widest = std::max(widest, fm.horizontalAdvance(ToQt(line)));
  return widest * TwipsPerDot();
}

double QtFontMetrics::LineHeight(const FontSpec& font) const {
  const QFontMetricsF fm = device_ ? QFontMetricsF(ToQFont(font), device_) : QFontMetricsF(ToQFont(font));
  return fm.height() * TwipsPerDot();
}

}  // namespace kvt::qt
