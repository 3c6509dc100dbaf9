#pragma once
// The top-level window of a loaded form: its border style, caption bar
// buttons, task-bar flag, caption, place and size (the form's inside in
// pixels at the screen's twips a pixel), its menu bar, and a binding for
// each of its controls. It observes the form (and so every control on it).

#include <QMenuBar>
#include <QWidget>

#include <map>
#include <memory>

#include "platform/qt/FormMenus.h"
#include "platform/ui/Control.h"

namespace kvt::ui {
class Container;
class Form;
}  // namespace kvt::ui

namespace kvt::qt {

class Binding;
class HostCore;

class FormWindow final : public QWidget, public ui::ControlObserver {
 public:
  FormWindow(HostCore& core, ui::Form& form);
  ~FormWindow() override;  // never touches the model

  HostCore& core() const { return core_; }
  ui::Form& form() const { return form_; }
  // False once the form unloaded: the window waits for deletion.
  bool Attached() const { return attached_; }
  void Detach();
  // The form is gone (destroyed with the program): forget it untouched.
  void Abandon();

  void Changed(ui::Control& control, ui::Prop what) override;

  // Bindings for controls added since, none for controls gone.
  void Reconcile();
  // Reconciles now when a change is waiting for it.
  void Flush() {
    if (reconcilePosted_) Reconcile();
  }
  Binding* BindingOf(const ui::Control* control) const;
  Binding& Client() const { return *client_; }
  QWidget* ChildParentOf(const ui::Container* container) const;
  QPoint ChildOriginOf(const ui::Container* container) const;
  // The container's children stacked in the model's order.
  void Restack(const ui::Container* container);
  // The rows a tab strip of the form wraps into beyond its first: the
  // form's coordinates are for one row, so every point of the form from
  // fromPx (the first row's foot) down moves down by extraPx and the window
  // grows by it; only the form's own controls, not a frame's.
  void SetTabBand(int fromPx, int extraPx);
  int BandShift(const ui::Container* parent, int yPx) const;

  // Qt's focus to the model's focused control.
  void SyncFocus();
  bool SyncingFocus() const { return syncingFocus_; }

  // The form is shown / hidden by window code.
  void ShowForm(bool modal);
  // A key pressed in this window; true when window code took it.
  bool HandleKey(QKeyEvent& event);
  FormMenus& Menus() { return menus_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void FormChanged(ui::Prop what);
  void Walk(const ui::Container& parent, std::map<const ui::Control*, bool>& present);
  void ScheduleReconcile();
  void ApplyFlags();
  void ApplyGeometry();
  void ApplySize();
  void CentreOver(const QWidget& owner);
  void CentreIn(const QRect& over);
  void ApplyWindowState();
  void LayOut();
  int MenuHeight() const;
  // The width the caption needs in a window manager's title bar.
  int TitleWidth() const;
  int Widened() const;  // pixels beyond the form's width, for its caption
  QPoint InSight(QPoint at) const;
  bool Fixed() const;
  void Run(const std::function<void()>& f);

  HostCore& core_;
  ui::Form& form_;
  bool attached_ = true;
  bool applying_ = false;
  bool syncingFocus_ = false;
  bool reconcilePosted_ = false;
  int bandFrom_ = 0, bandExtra_ = 0;
  QMenuBar* menuBar_;
  FormMenus menus_;
  std::unique_ptr<Binding> client_;
  std::map<const ui::Control*, std::unique_ptr<Binding>> bindings_;
  std::vector<const ui::Control*> topMenus_;
};

}  // namespace kvt::qt
