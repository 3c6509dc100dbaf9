/*
 * Shows command buttons, check boxes and option buttons as Qt buttons whose state the model
 * decides. A click goes from Qt's clicked signal to the model's UserClick, and the resulting value
 * is then copied back to the widget. A shared template creates the widget and makes the
 * connection, while each kind adds the properties it copies. Because clicks come from the signal,
 * the base class does not turn left presses into clicks as well.
 */
#include "platform/qt/ButtonBindings.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/qt/Cp1252.h"
#include "platform/qt/KeyMap.h"
#include "platform/ui/Buttons.h"

namespace kvt::qt {
namespace {

// The clicked signal carries no modifier keys, so they are read from the keyboard state when it
// fires.
int ShiftNow() { return ShiftOf(QGuiApplication::keyboardModifiers()); }

// The common part: a QAbstractButton whose clicked signal is the click.
template <class Model, class Widget>
class ButtonBinding : public Binding {
 public:
  ButtonBinding(FormWindow& window, Model& model) : Binding(window, model), model_(model) {
    button_ = new Widget(ParentWidget());
    Adopt(button_);
    QObject::connect(button_, &QAbstractButton::clicked, this, [this] {
      Run([this] { model_.UserClick(ShiftNow()); });
      // Qt has already flipped the button by now. If the user clicks an option that is already
      // chosen, Qt unticks it; when the model's value is still true, this ticks it again. The
      // Alive test comes first because the click may have closed the form.
      if (Alive()) SyncKind(ui::Prop::Value);  // Qt changed it; the model decides
    });
  }
  QString ShownText() const override { return button_->text(); }

 protected:
  bool ClickFromSignal() const override { return true; }
  void DoubleClick(QWidget&, QMouseEvent&) override {}  // the second press is a click
  QPalette::ColorRole BackRole() const override { return QPalette::Button; }
  QPalette::ColorRole ForeRole() const override { return QPalette::ButtonText; }

  Model& model_;
  Widget* button_;
};

class CommandButtonBinding final : public ButtonBinding<ui::CommandButton, QPushButton> {
 public:
  using ButtonBinding::ButtonBinding;

 protected:
  void SyncKind(ui::Prop what) override {
    switch (what) {
      case ui::Prop::Caption: button_->setText(ToQt(model_.Caption())); break;
      case ui::Prop::Appearance:
        // With auto-default on, a push button in a dialog can become the default just by getting
        // focus. Turned off, the model's Default alone decides.
        button_->setAutoDefault(false);
        button_->setDefault(model_.Default());
        break;
      // SyncCommon has just applied the model's colours; for Style 0 the empty palette removes
      // them again, so this must run second.
      case ui::Prop::Colors:
        // A standard button keeps the desktop's colours, as the original did.
        if (model_.Style() == 0) button_->setPalette(QPalette());
        break;
      case ui::Prop::Picture:
        if (model_.GetPicture().Empty()) button_->setIcon(QIcon());
        else button_->setIcon(QIcon(QString::fromStdString(model_.GetPicture().file.string())));
        break;
      default: break;
    }
  }
};

class CheckBoxBinding final : public ButtonBinding<ui::CheckBox, QCheckBox> {
 public:
  using ButtonBinding::ButtonBinding;

 protected:
  // The style draws a box's caption in the window text colour.
  QPalette::ColorRole ForeRole() const override { return QPalette::WindowText; }
  void SyncKind(ui::Prop what) override {
    // Holds back the box's signals until the function returns, so a value copied from the model is
    // not announced as a change.
    const QSignalBlocker block(button_);
    switch (what) {
      case ui::Prop::Caption: button_->setText(ToQt(model_.Caption())); break;
      case ui::Prop::Value:
        // Three-state mode is on only while the model is grayed. Otherwise a user's click would
        // step the box through the partial state too.
        button_->setTristate(model_.Value() == ui::kGrayed);
        button_->setCheckState(model_.Value() == ui::kChecked  ? Qt::Checked
                               : model_.Value() == ui::kGrayed ? Qt::PartiallyChecked
                                                               : Qt::Unchecked);
        break;
      case ui::Prop::Appearance:
        // Right-to-left layout puts the box to the right of its caption.
        button_->setLayoutDirection(model_.Alignment() == 1 ? Qt::RightToLeft : Qt::LeftToRight);
        break;
      default: break;
    }
  }
};

class OptionButtonBinding final : public ButtonBinding<ui::OptionButton, QRadioButton> {
 public:
  OptionButtonBinding(FormWindow& window, ui::OptionButton& option) : ButtonBinding(window, option) {
    // Left on, Qt would untick other radio buttons under the same parent, and would refuse to
    // untick the last chosen one when the model clears it.
    button_->setAutoExclusive(false);  // the model keeps the group
  }

 protected:
  // The style draws a box's caption in the window text colour.
  QPalette::ColorRole ForeRole() const override { return QPalette::WindowText; }
  void SyncKind(ui::Prop what) override {
    const QSignalBlocker block(button_);
    if (what == ui::Prop::Caption) button_->setText(ToQt(model_.Caption()));
    if (what == ui::Prop::Value) button_->setChecked(model_.Value());
  }
};

}  // namespace

std::unique_ptr<Binding> BindCommandButton(FormWindow& window, ui::CommandButton& button) {
  return std::make_unique<CommandButtonBinding>(window, button);
}

std::unique_ptr<Binding> BindCheckBox(FormWindow& window, ui::CheckBox& box) {
  return std::make_unique<CheckBoxBinding>(window, box);
}

std::unique_ptr<Binding> BindOptionButton(FormWindow& window, ui::OptionButton& option) {
  return std::make_unique<OptionButtonBinding>(window, option);
}

}  // namespace kvt::qt
