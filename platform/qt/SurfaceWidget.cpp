/*
 * Paints in layers: the back colour (or the palette's window colour when none is set), the
 * picture, then the page that page_ returns, which may be null. QFrame draws the border last.
 */
#include "platform/qt/SurfaceWidget.h"

#include <QPainter>

#include "platform/qt/SurfacePainter.h"

namespace kvt::qt {

SurfaceWidget::SurfaceWidget(std::function<const SurfacePage*()> page, double twipsPerPixel)
    : page_(std::move(page)), twipsPerPixel_(twipsPerPixel) {}

void SurfaceWidget::SetPicture(QPixmap picture) {
  picture_ = std::move(picture);
  update();
}

void SurfaceWidget::SetBack(const QColor& color) {
  back_ = color;
  update();
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
  {
    // The inner block ends this painter before QFrame opens its own on the same widget.
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.fillRect(inside, back_.isValid() ? back_ : palette().color(QPalette::Window));
    painter.setClipRect(inside);
    painter.translate(inside.topLeft());
    if (!picture_.isNull()) painter.drawPixmap(0, 0, picture_);
    if (const SurfacePage* page = page_ ? page_() : nullptr)
      PaintSurface(painter, *page, 1.0 / twipsPerPixel_);
  }
  QFrame::paintEvent(event);  // the border
}

}  // namespace kvt::qt
