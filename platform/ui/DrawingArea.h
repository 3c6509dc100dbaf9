#pragma once
// The drawing surface of a form or picture box: the printer's surface
// (platform/print), telling its control's observers when something was
// drawn or cleared so the backend repaints.

#include <functional>
#include <memory>
#include <string>

#include "platform/print/DrawingSurface.h"

namespace kvt::ui {

class DrawingArea final : public DrawingSurface {
 public:
  DrawingArea(std::shared_ptr<const FontMetrics> metrics, std::function<void()> changed)
      : DrawingSurface(std::move(metrics)), changed_(std::move(changed)) {}
  void Cls() override;

 protected:
  void BeforeDraw() override;

 private:
  std::function<void()> changed_;
};

}  // namespace kvt::ui
