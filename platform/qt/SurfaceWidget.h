#pragma once
// The inside of a form or a picture box: its back colour, its picture and
// what window code drew on its surface (Print, Line, Box ...).

#include <QFrame>
#include <QPixmap>

#include <functional>

#include "platform/print/Surface.h"

namespace kvt::qt {

class SurfaceWidget final : public QFrame {
 public:
  // page: what is drawn now (asked at each paint); twipsPerPixel of the screen.
  SurfaceWidget(std::function<const SurfacePage*()> page, double twipsPerPixel);
  void SetPicture(QPixmap picture);
  void SetBack(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<const SurfacePage*()> page_;
  double twipsPerPixel_;
  QPixmap picture_;
  QColor back_;
};

}  // namespace kvt::qt
