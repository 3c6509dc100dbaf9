#include "platform/qt/FrameBinding.h"

#include <QGroupBox>
#include <QPainter>

#include "platform/qt/Cp1252.h"
#include "platform/ui/Frame.h"

namespace kvt::qt {
namespace {

// Without a border the frame is only its back colour.
class FrameBox final : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;
  bool bordered = true;

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (bordered) return QGroupBox::paintEvent(event);
    QPainter(this).fillRect(rect(), palette().color(QPalette::Window));
  }
};

class FrameBinding final : public Binding {
 public:
  FrameBinding(FormWindow& window, ui::Frame& frame) : Binding(window, frame), frame_(frame) {
    box_ = new FrameBox(ParentWidget());
    box_->setAutoFillBackground(true);
    Adopt(box_);
  }
  QString ShownText() const override { return box_->title(); }

 protected:
  void SyncKind(ui::Prop what) override {
    if (what == ui::Prop::Caption) box_->setTitle(ToQt(frame_.Caption()));
    if (what == ui::Prop::Appearance) {
      box_->bordered = frame_.BorderStyle() != 0;
      box_->update();
    }
  }

 private:
  ui::Frame& frame_;
  FrameBox* box_;
};

}  // namespace

std::unique_ptr<Binding> BindFrame(FormWindow& window, ui::Frame& frame) {
  return std::make_unique<FrameBinding>(window, frame);
}

}  // namespace kvt::qt
