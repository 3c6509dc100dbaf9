/*
 * Records texts, lines and boxes on page_ and moves the pen with them. Drawing first calls
 * BeforeDraw and measuring first calls BeforeMeasure, so a derived surface can prepare or throw
 * before the page or pen changes. Font, colour and line width are stored with each mark, so later
 * changes to them do not touch what is already drawn.
 */
#include "platform/print/DrawingSurface.h"

#include <utility>

namespace kvt {

DrawingSurface::DrawingSurface(std::shared_ptr<const FontMetrics> metrics)
    : metrics_(metrics ? std::move(metrics) : std::make_shared<TableFontMetrics>()) {}

void DrawingSurface::Print(const std::string& text, bool lineEnd) {
  // Runs for empty text too, so on a printer even an empty Print opens the document.
  BeforeDraw();
  const auto lines = SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string lineText(lines[i]);
    if (!lineText.empty()) {
      page_.texts.push_back(TextRun{CurrentX, CurrentY, Font, ForeColor, lineText});
      CurrentX += metrics_->TextWidth(Font, lineText);
    }
    // For "A", a line feed and "B" without lineEnd, the pen returns to 0 after A and stops just
    // behind B, one line lower.
    if (i + 1 < lines.size() || lineEnd) {
      CurrentX = 0;
      CurrentY += metrics_->LineHeight(Font);
    }
  }
}

double DrawingSurface::TextWidth(const std::string& text) const {
  BeforeMeasure();
  return metrics_->TextWidth(Font, text);
}

double DrawingSurface::TextHeight(const std::string& text) const {
  BeforeMeasure();
  // With the table metrics, two lines at 10 pt give 2 * 10 * 20 * 1.15 = 460 twips.
  return static_cast<double>(SplitLines(text).size()) * metrics_->LineHeight(Font);
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2, Color color) {
  BeforeDraw();
  page_.lines.push_back(LineMark{x1, y1, x2, y2, color, DrawWidth});
  CurrentX = x2;
  CurrentY = y2;
}

void DrawingSurface::LineTo(double x2, double y2, Color color) {
  Line(CurrentX, CurrentY, x2, y2, color);
}

void DrawingSurface::Box(double x1, double y1, double x2, double y2, Color color, bool filled) {
  BeforeDraw();
  page_.boxes.push_back(BoxMark{x1, y1, x2, y2, color, filled});
  CurrentX = x2;
  CurrentY = y2;
}

void DrawingSurface::Cls() {
  // Font, ForeColor and DrawWidth stay as they were.
  page_ = SurfacePage{};
  CurrentX = 0;
  CurrentY = 0;
}

}  // namespace kvt
