#pragma once
// A surface to draw on in twips: the printer's page, a form, a picture box.
// It records what is drawn (SurfacePage) and measures text with the font
// metrics of its backend; the recording metrics are a fixed width table so
// layouts give the same results everywhere.

#include <memory>
#include <string>

#include "platform/print/FontMetrics.h"
#include "platform/print/Surface.h"

namespace kvt {

class DrawingSurface {
 public:
  // Without metrics the surface measures with TableFontMetrics.
  explicit DrawingSurface(std::shared_ptr<const FontMetrics> metrics = nullptr);
  virtual ~DrawingSurface() = default;

  double CurrentX = 0, CurrentY = 0;  // twips
  FontSpec Font;
  Color ForeColor = kBlack;
  double DrawWidth = 1;

  // Print text at CurrentX/CurrentY. With a line end, X returns to 0 and Y
  // grows by one line of the current font; without, X moves past the text.
  // A CR LF, CR or LF inside the text ends a line there too. Empty text
  // records nothing (but still moves the pen).
  void Print(const std::string& text, bool lineEnd = true);
  double TextWidth(const std::string& text) const;
  // Height of all lines of the text (at least one line).
  double TextHeight(const std::string& text = "X") const;
  // Line from (x1,y1) to (x2,y2); the pen ends at (x2,y2).
  void Line(double x1, double y1, double x2, double y2, Color color);
  // Line from the pen (CurrentX, CurrentY) to (x2, y2).
  void LineTo(double x2, double y2, Color color);
  // Box with corners (x1,y1) and (x2,y2); the pen ends at (x2,y2).
  void Box(double x1, double y1, double x2, double y2, Color color, bool filled);
  virtual void Cls();  // clears the drawing; pen to 0,0

  const SurfacePage& Page() const { return page_; }
  const FontMetrics& Metrics() const { return *metrics_; }

 protected:
  // Called before anything is drawn (the printer opens its document here)
  // and before text is measured (the printer raises its errors here).
  virtual void BeforeDraw() {}
  virtual void BeforeMeasure() const {}

  SurfacePage page_;
  std::shared_ptr<const FontMetrics> metrics_;
};

}  // namespace kvt
