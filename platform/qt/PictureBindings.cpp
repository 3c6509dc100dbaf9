/*
 * Shows image and picture-box controls as Qt widgets. Each binding's constructor creates its
 * widget under the parent widget and hands it to Adopt; from then on SyncKind is told which kind
 * of property changed and copies that part of the control to the widget. An image's pixmap is kept
 * in the widget, while a picture box's drawing is fetched from its surface when wanted. The
 * bindings hold plain references, so a control must outlive its binding.
 */
#include "platform/qt/PictureBindings.h"

#include <QFrame>
#include <QPainter>
#include <QPixmap>

#include "platform/qt/FormWindow.h"
#include "platform/qt/HostCore.h"
#include "platform/qt/QtColors.h"
#include "platform/qt/SurfaceWidget.h"
#include "platform/ui/PictureBox.h"

namespace kvt::qt {
namespace {

QPixmap PixmapOf(const ui::Picture& picture) {
  if (picture.Empty()) return {};
  return QPixmap(QString::fromStdString(picture.file.string()));
}

// An image: its picture at its own size, or stretched to the control's.
class ImageWidget final : public QFrame {
 public:
  using QFrame::QFrame;
  QPixmap picture;
  bool stretch = false;

 protected:
  // The inner block ends the painter before QFrame opens its own, since a widget takes one active
  // painter at a time. The frame comes last, so an unstretched picture too large for the inside is
  // overdrawn by it.
  void paintEvent(QPaintEvent* event) override {
    {
      QPainter painter(this);
      const QRect inside = contentsRect();
      if (!picture.isNull()) {
        if (stretch) painter.drawPixmap(inside, picture);
        else painter.drawPixmap(inside.topLeft(), picture);
      }
    }
    QFrame::paintEvent(event);
  }
};

class ImageBinding final : public Binding {
 public:
  ImageBinding(FormWindow& window, ui::Image& image) : Binding(window, image), image_(image) {
    view_ = new ImageWidget(ParentWidget());
    view_->setAutoFillBackground(false);
    Adopt(view_);
  }

 protected:
  void SyncKind(ui::Prop what) override {
    if (what == ui::Prop::Picture) view_->picture = PixmapOf(image_.GetPicture());
    if (what == ui::Prop::Appearance) {
      view_->stretch = image_.Stretch();
      view_->setFrameStyle(image_.BorderStyle() == 1 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    }
    if (what == ui::Prop::Picture || what == ui::Prop::Appearance) view_->update();
  }

 private:
  ui::Image& image_;
  ImageWidget* view_;
};

class PictureBoxBinding final : public Binding {
 public:
  PictureBoxBinding(FormWindow& window, ui::PictureBox& box) : Binding(window, box), box_(box) {
    ui::PictureBox* model = &box;
    // The page is asked for at each call, never kept.
    view_ = new SurfaceWidget([model] { return &model->Surface().Page(); }, window.core().TwipsPerPixelX());
    view_->setParent(ParentWidget());
    Adopt(view_);
  }
  QPoint ChildOrigin() const override { return view_->contentsRect().topLeft(); }

 protected:
  void SyncKind(ui::Prop what) override {
    switch (what) {
      case ui::Prop::Picture: view_->SetPicture(PixmapOf(box_.GetPicture())); break;
      case ui::Prop::Colors: view_->SetBack(ToQColor(box_.BackColor())); break;
      case ui::Prop::Drawing: view_->update(); break;
      case ui::Prop::Appearance: {
        // Taken before the style changes: a border of width 2 moves the inner corner from (0,0) to
        // (2,2), and the children, placed from that corner, must then be placed again.
        const QPoint before = ChildOrigin();
        view_->setFrameStyle(box_.BorderStyle() == 1 ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
        view_->setLineWidth(2);
        if (ChildOrigin() != before) {
          for (ui::Control* c : box_.Children())
            if (Binding* b = window_.BindingOf(c)) b->Sync(ui::Prop::Bounds);
        }
        break;
      }
      default: break;
    }
  }

 private:
  ui::PictureBox& box_;
  SurfaceWidget* view_;
};

}  // namespace

std::unique_ptr<Binding> BindImage(FormWindow& window, ui::Image& image) {
  return std::make_unique<ImageBinding>(window, image);
}

std::unique_ptr<Binding> BindPictureBox(FormWindow& window, ui::PictureBox& box) {
  return std::make_unique<PictureBoxBinding>(window, box);
}

}  // namespace kvt::qt
