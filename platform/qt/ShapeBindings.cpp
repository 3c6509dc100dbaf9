/*
 * Draws shapes and lines on mouse-transparent widgets. Each binding creates a PaintedWidget whose
 * draw function calls the binding's Draw, and hands it to Adopt. Draw reads the model afresh at
 * each paint, so most changes need no more than an update(). A line also places its own widget,
 * since its geometry comes from two end points and a pen width.
 */
#include "platform/qt/ShapeBindings.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <functional>

#include "platform/qt/FormWindow.h"
#include "platform/qt/QtColors.h"
#include "platform/ui/Shapes.h"

namespace kvt::qt {
namespace {

// A widget drawn by a function, transparent to the mouse.
class PaintedWidget final : public QWidget {
 public:
  explicit PaintedWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }
  std::function<void(QPainter&)> draw;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (draw) draw(painter);
  }
};

// Style 1 and unlisted numbers give a solid line; 0 draws no border at all.
Qt::PenStyle PenOf(int borderStyle) {
  switch (borderStyle) {
    case 0: return Qt::NoPen;
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

// 0 is the solid fill, while 1 and unlisted numbers leave the inside unfilled.
Qt::BrushStyle BrushOf(int fillStyle) {
  switch (fillStyle) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
  }
}

class ShapeBinding final : public Binding {
 public:
  ShapeBinding(FormWindow& window, ui::Shape& shape) : Binding(window, shape), shape_(shape) {
    auto* view = new PaintedWidget(ParentWidget());
    view->draw = [this](QPainter& p) { Draw(p); };
    Adopt(view);
  }

 protected:
  void SyncKind(ui::Prop) override { widget()->update(); }

 private:
  void Draw(QPainter& p) {
    const int pen = std::max(1, shape_.BorderWidth());
    // A pen is centred on its outline, so the rectangle shrinks by half the pen on each side to
    // keep the border inside the widget.
    QRectF r = QRectF(widget()->rect()).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0);
    const int kind = shape_.Kind();
    if (kind == ui::kSquare || kind == ui::kCircle || kind == ui::kRoundedSquare) {
      // A 100 by 60 widget with a pen of 4 leaves 96 by 56, so the square is 56 wide and its left
      // edge lies at 22.
      const double side = std::min(r.width(), r.height());
      r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    auto outline = [&](QPainter& painter) {
      if (kind == ui::kOval || kind == ui::kCircle) painter.drawEllipse(r);
      else if (kind == ui::kRoundedRectangle || kind == ui::kRoundedSquare)
        painter.drawRoundedRect(r, 12, 12, Qt::RelativeSize);
      else painter.drawRect(r);
    };
    p.setRenderHint(QPainter::Antialiasing, kind != ui::kRectangle && kind != ui::kSquare);
    p.setPen(Qt::NoPen);
    // The back colour goes down first, without a pen, so that it shows between the lines of a
    // hatched fill.
    if (shape_.BackStyle() == 1) {
      p.setBrush(ToQColor(shape_.BackColor()));
      outline(p);
    }
    p.setBrush(QBrush(ToQColor(shape_.FillColor()), BrushOf(shape_.FillStyle())));
    p.setPen(QPen(ToQColor(shape_.BorderColor()), pen, PenOf(shape_.BorderStyle())));
    outline(p);
  }

  ui::Shape& shape_;
};

class LineBinding final : public Binding {
 public:
  LineBinding(FormWindow& window, ui::LineControl& line) : Binding(window, line), line_(line) {
    auto* view = new PaintedWidget(ParentWidget());
    view->draw = [this](QPainter& p) { Draw(p); };
    Adopt(view);
  }

 protected:
  // The widget covers both ends and the pen's width around them.
  void PlaceWidget() override {
    const QPoint origin = window_.ChildOriginOf(line_.Parent());
    const int pad = Pad();
    const int x1 = PxX(line_.X1()), y1 = PxY(line_.Y1()), x2 = PxX(line_.X2()), y2 = PxY(line_.Y2());
    // Ends at x 10 and 50 with a border of 3 give a left edge of 7 from the origin and a width of
    // 40 + 6 + 1 = 47. The padding also keeps a level or upright line from getting an empty
    // widget.
    widget()->setGeometry(origin.x() + std::min(x1, x2) - pad, origin.y() + std::min(y1, y2) - pad,
                          std::abs(x2 - x1) + 2 * pad + 1, std::abs(y2 - y1) + 2 * pad + 1);
  }
  void SyncKind(ui::Prop what) override {
    // A new border width changes the padding, so an appearance change must place the widget again
    // too.
    if (what == ui::Prop::Bounds || what == ui::Prop::Appearance) PlaceWidget();
    widget()->update();
  }

 private:
  int Pad() const { return std::max(1, line_.BorderWidth()); }
  void Draw(QPainter& p) {
    const int x1 = PxX(line_.X1()), y1 = PxY(line_.Y1()), x2 = PxX(line_.X2()), y2 = PxY(line_.Y2());
    // Must use the same minimum and padding as PlaceWidget, or the line shifts inside its widget:
    // ends at 10 and 50 with a padding of 3 become 3 and 43.
    const QPoint shift(std::min(x1, x2) - Pad(), std::min(y1, y2) - Pad());
    p.setPen(QPen(ToQColor(line_.BorderColor()), std::max(1, line_.BorderWidth()), Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPoint(x1, y1) - shift, QPoint(x2, y2) - shift);
  }

  ui::LineControl& line_;
};

}  // namespace

std::unique_ptr<Binding> BindShape(FormWindow& window, ui::Shape& shape) {
  return std::make_unique<ShapeBinding>(window, shape);
}

std::unique_ptr<Binding> BindLine(FormWindow& window, ui::LineControl& line) {
  return std::make_unique<LineBinding>(window, line);
}

}  // namespace kvt::qt
