#include "platform/qt/FrameBinding.h"

#include <QGroupBox>
#include <QPainter>

#include <algorithm>

#include "platform/qt/Cp1252.h"
#include "platform/ui/Frame.h"

namespace kvt::qt {
namespace {

// Drawn as the desktop draws a group box: an etched line whose top runs
// through the middle of the caption, the caption on it, and the children
// placed from the frame's own top-left. Without a border the frame is only
// its back colour.
class FrameBox final : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;
  bool bordered = true;

 protected:
  void paintEvent(QPaintEvent* event) override {
    (void)event;
    QPainter painter(this);
    const QColor back = palette().color(QPalette::Window);
    painter.fillRect(rect(), back);
    if (!bordered) return;
    const QFontMetrics metrics(font());
    const QRect line = rect().adjusted(0, metrics.height() / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(line);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(line.translated(1, 1));
    if (title().isEmpty()) return;
    constexpr int kCaptionIndent = 8;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;
    QRect caption = metrics.boundingRect(QRect(kCaptionIndent, 0, width(), metrics.height()), flags, title());
    caption.setWidth(std::min(caption.width() + 2, std::max(0, width() - kCaptionIndent - 2)));
    painter.fillRect(caption, back);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(palette().color(group, QPalette::WindowText));
    painter.drawText(caption, flags, title());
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
