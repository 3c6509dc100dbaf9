/*
 * Shows a ui::Label through a QLabel, copying from the model to the view only. The constructor
 * takes away the QLabel's own margin and indent; SyncKind then copies whatever is reported changed
 * and ends in Fit, which picks the font from the text, wrapping and room the view holds by then.
 */
#include "platform/qt/LabelBinding.h"

#include <QLabel>

#include "platform/qt/Cp1252.h"
#include "platform/qt/LabelFit.h"
#include "platform/qt/QtFonts.h"
#include "platform/ui/Label.h"

namespace kvt::qt {
namespace {

class LabelBinding final : public Binding {
 public:
  LabelBinding(FormWindow& window, ui::Label& label) : Binding(window, label), label_(label) {
    view_ = new QLabel(ParentWidget());
    view_->setTextFormat(Qt::PlainText);
    view_->setMargin(0);
    view_->setIndent(0);
    Adopt(view_);
  }
  QString ShownText() const override { return view_->text(); }

 protected:
  void SyncKind(ui::Prop what) override {
    switch (what) {
      case ui::Prop::Caption:
      case ui::Prop::Font: {
        const std::string shown = label_.UseMnemonic() ? ui::CaptionShown(label_.Caption()) : label_.Caption();
        view_->setText(ToQtLines(shown));
        Fit();
        break;
      }
      case ui::Prop::Bounds: Fit(); break;
      case ui::Prop::Appearance: {
        Qt::Alignment align = Qt::AlignTop | Qt::AlignLeft;
        if (label_.Alignment() == ui::kAlignRight) align = Qt::AlignTop | Qt::AlignRight;
        if (label_.Alignment() == ui::kAlignCenter) align = Qt::AlignTop | Qt::AlignHCenter;
        view_->setAlignment(align);
        // A label that does not size itself wraps at its width.
        view_->setWordWrap(!label_.AutoSize() || label_.WordWrap());
        view_->setFrameStyle(label_.BorderStyle() == 1 ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
        view_->setLineWidth(1);
        view_->setAutoFillBackground(label_.BackStyle() == 1);
        // Comes last because Fit reads the wrapping just set and the room inside the border: a
        // panel line one pixel wide takes two pixels off both width and height.
        Fit();
        break;
      }
      default: break;
    }
  }

 private:
  // A label that wraps takes the size at which its text fits its box.
  void Fit() {
    // Starts from the label's own font, not the view's, so a font made smaller earlier grows back
    // once the text or the box allows it.
    const QFont given = ToQFont(label_.Font());
    const QSize room = view_->contentsRect().size();
    const QFont shown = view_->wordWrap() ? FittedLabelFont(given, view_->text(), room.width(), room.height()) : given;
    if (shown != view_->font()) view_->setFont(shown);
  }

  ui::Label& label_;
  QLabel* view_;
};

}  // namespace

std::unique_ptr<Binding> BindLabel(FormWindow& window, ui::Label& label) {
  return std::make_unique<LabelBinding>(window, label);
}

}  // namespace kvt::qt
