#pragma once
// One control of the model shown as a Qt widget. The model is the truth:
// a change in the model sets the widget with its signals blocked; what the
// user does with the widget goes to the control's User... action (or its
// Raise... for the part Qt already did), never straight to a handler, so
// code and user give the same events, once each.
//
// Each kind of control has its binding (ButtonBindings, ListBindings ...);
// this base does the common properties, the mouse, focus and keys.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "platform/ui/Control.h"

class QKeyEvent;
class QMouseEvent;

namespace kvt::qt {

class FormWindow;
class HostCore;

class Binding : public QObject {
 public:
  Binding(FormWindow& window, ui::Control& control);
  ~Binding() override;  // deletes the widget; never touches the model
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  ui::Control& control() const { return control_; }
  QWidget* widget() const { return widget_; }
  // Children of a container go into this widget, at this origin.
  virtual QWidget* ChildParent() const { return widget_; }
  virtual QPoint ChildOrigin() const { return {}; }
  // The widget that takes the focus for the control.
  virtual QWidget* FocusWidget() const { return widget_; }

  // The model changed: what, or everything.
  void Sync(ui::Prop what);
  void SyncAll();
  // A key pressed while the control has the focus; true when it was used.
  virtual bool Key(QKeyEvent& event);
  // The text a reader of the screen sees (for probes and tests).
  virtual QString ShownText() const { return {}; }
  // The control left the form: the binding waits for deletion, untouched.
  void Retire() {
    gone_ = true;
    LetGo();
  }
  // The control may go at any moment (it left the form, or its window let
  // go of the form): whatever Qt asks of the widget from now on is answered
  // without the control.
  virtual void LetGo() {}

 protected:
  // Makes w the control's widget (a child of parent) and watches the input
  // of w and of the extra widgets that get the control's mouse and keys.
  void Adopt(QWidget* w, std::initializer_list<QWidget*> inputs = {});
  virtual QWidget* ParentWidget() const;
  // Bounds, Visible, Enabled, Colors, Font, Focus, ZOrder, Other.
  virtual void SyncCommon(ui::Prop what);

  // The kind's properties, after SyncCommon.
  virtual void SyncKind(ui::Prop what) = 0;
  virtual QPalette::ColorRole BackRole() const { return QPalette::Window; }
  virtual QPalette::ColorRole ForeRole() const { return QPalette::WindowText; }
  virtual void PlaceWidget();

  // Where a click comes from: Qt's clicked signal (buttons) or the mouse
  // events the base watches.
  virtual bool ClickFromSignal() const { return false; }
  // A mouse event on one of the watched widgets; true to swallow it.
  virtual bool Mouse(QWidget& on, QMouseEvent& event);
  // The second press of a double click (the first click has run).
  virtual void DoubleClick(QWidget& on, QMouseEvent& event);

  bool eventFilter(QObject* watched, QEvent* event) override;

  // Runs window code from Qt (Guard); nothing once the form is gone.
  void Run(const std::function<void()>& f);
  // The user could act on the control now.
  bool Reachable() const;
  bool Alive() const;
  HostCore& core() const;
  int TwipsX(double px) const;
  int TwipsY(double px) const;
  int PxX(int twips) const;
  int PxY(int twips) const;

  FormWindow& window_;
  ui::Control& control_;

 private:
  void Watch(QWidget* w);
  QPointer<QWidget> widget_;
  bool pressed_ = false, secondPress_ = false, gone_ = false;
};

}  // namespace kvt::qt
