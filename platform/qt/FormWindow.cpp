/*
 * Shows one form as a top-level Qt window and keeps the two in step. Changes of the model arrive
 * in Changed and go to the window, the menus or a control's Binding; what the user does to the
 * window arrives in the Qt event handlers and goes to the form through Run. applying_ marks the
 * window's own changes, so that the event handlers do not report them back. Added and removed
 * controls are handled together by Reconcile, posted to the event loop. After Detach or Abandon,
 * attached_ is false and neither direction passes anything on.
 */
#include "platform/qt/FormWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QWindow>

#include <algorithm>
#include <cctype>

#include "platform/qt/Binding.h"
#include "platform/qt/BindingFactory.h"
#include "platform/qt/Cp1252.h"
#include "platform/qt/HostCore.h"
#include "platform/qt/KeyMap.h"
#include "platform/qt/QtColors.h"
#include "platform/qt/SurfaceWidget.h"
#include "platform/qt/TitleRoom.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"

namespace kvt::qt {
namespace {

// The form's inside: its back colour and drawing, its own clicks and keys.
class FormClientBinding final : public Binding {
 public:
  FormClientBinding(FormWindow& window, ui::Form& form) : Binding(window, form), form_(form) {
    auto* surface = new SurfaceWidget([&form] { return &form.Surface().Page(); },
                                      window.core().TwipsPerPixelX());
    surface->setParent(&window);
    surface->setAutoFillBackground(false);
    Adopt(surface);
    surface->setFocusPolicy(Qt::NoFocus);
  }

 protected:
  QWidget* ParentWidget() const override { return &window_; }
  void SyncCommon(ui::Prop what) override {
    // LayOut places this widget under the menu bar. The form's own bounds are the window's place
    // on the screen and would put it wrong.
    if (what == ui::Prop::Bounds || what == ui::Prop::Visible || what == ui::Prop::ZOrder) return;
    Binding::SyncCommon(what);
  }
  void SyncKind(ui::Prop what) override {
    auto* surface = static_cast<SurfaceWidget*>(widget());
    if (what == ui::Prop::Colors) surface->SetBack(ToQColor(form_.BackColor()));
    if (what == ui::Prop::Drawing) surface->update();
  }

 private:
  ui::Form& form_;
};

bool Sizable(int borderStyle) {
  return borderStyle == ui::kBorderSizable || borderStyle == ui::kBorderSizableToolWindow;
}

}  // namespace

FormWindow::FormWindow(HostCore& core, ui::Form& form)
    : QWidget(nullptr, Qt::Window),
      core_(core),
      form_(form),
      menuBar_(new QMenuBar(this)),
      menus_(core, form, *menuBar_) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setObjectName(ToQt(form.Name()));
  // The client comes first: ChildParentOf gives its widget as the parent of the controls that
  // Reconcile binds.
  client_ = std::make_unique<FormClientBinding>(*this, form);
  form_.AddFormObserver(this);
  client_->SyncAll();
  Reconcile();
  menus_.Rebuild();
  setWindowTitle(ToQt(form_.Caption()));
  ApplyFlags();
  ApplyGeometry();
}

FormWindow::~FormWindow() {
  // The controls' bindings go before the client, whose widget is the parent of theirs.
  bindings_.clear();
  client_.reset();
}

// For a form that still exists: it is asked to stop reporting. Abandon leaves the form alone.
void FormWindow::Detach() {
  if (!attached_) return;
  form_.RemoveFormObserver(this);
  Abandon();
}

void FormWindow::Abandon() {
  if (!attached_) return;
  attached_ = false;
  for (auto& [control, binding] : bindings_)
    if (binding) binding->LetGo();
}

void FormWindow::Run(const std::function<void()>& f) {
  if (attached_) core_.Guard(f);
}

Binding* FormWindow::BindingOf(const ui::Control* control) const {
  if (control == &form_) return client_.get();
  const auto found = bindings_.find(control);
  return found == bindings_.end() ? nullptr : found->second.get();
}

QWidget* FormWindow::ChildParentOf(const ui::Container* container) const {
  if (!container || container == &form_) return client_ ? client_->widget() : nullptr;
  Binding* b = BindingOf(container);
  return b ? b->ChildParent() : nullptr;
}

void FormWindow::SetTabBand(int fromPx, int extraPx) {
  // Ends the round when laying out the window makes the tab strip report the same band again.
  if (fromPx == bandFrom_ && extraPx == bandExtra_) return;
  bandFrom_ = fromPx;
  bandExtra_ = extraPx;
  for (const auto& [control, binding] : bindings_)
    if (control->Parent() == &form_ || !control->Parent()) binding->Sync(ui::Prop::Bounds);
  // The size only: the window stays where it was put.
  if (form_.WindowState() != ui::kNormal && isVisible()) return;
  applying_ = true;
  ApplySize();
  applying_ = false;
  LayOut();
}

int FormWindow::BandShift(const ui::Container* parent, int yPx) const {
  // With a band from 30 and 40 extra pixels, a control at 30 gets a shift of 40 and one at 29
  // none.
  if (bandExtra_ == 0 || (parent && parent != &form_)) return 0;
  return yPx >= bandFrom_ ? bandExtra_ : 0;
}

QPoint FormWindow::ChildOriginOf(const ui::Container* container) const {
  if (!container || container == &form_) return {};
  Binding* b = BindingOf(container);
  return b ? b->ChildOrigin() : QPoint();
}

void FormWindow::Changed(ui::Control& control, ui::Prop what) {
  if (!attached_) return;
  if (&control == &form_) return FormChanged(what);
  if (auto* menu = dynamic_cast<ui::Menu*>(&control)) {
    menus_.Changed(*menu, what);
    if (menu->IsTopLevel() && what == ui::Prop::Visible) ApplyGeometry();  // the menu bar came or went
    return;
  }
  if (what == ui::Prop::Children) ScheduleReconcile();
  if (Binding* b = BindingOf(&control)) b->Sync(what);
}

void FormWindow::FormChanged(ui::Prop what) {
  switch (what) {
    case ui::Prop::Caption:
      setWindowTitle(ToQt(form_.Caption()));
      ApplyGeometry();  // a longer caption may need a wider window
      break;
    case ui::Prop::Appearance:
      // Flags first: changing them hides the window and shows it again, and the state and place
      // are applied to the result.
      ApplyFlags();
      ApplyWindowState();
      ApplyGeometry();
      break;
    case ui::Prop::Bounds: ApplyGeometry(); break;
    case ui::Prop::Children: ScheduleReconcile(); break;
    case ui::Prop::Visible: break;  // the host shows and hides the window
    default: client_->Sync(what); break;
  }
}

void FormWindow::ScheduleReconcile() {
  // Window code that adds ten controls in a row causes one posted Reconcile, not ten.
  if (reconcilePosted_) return;
  reconcilePosted_ = true;
  QMetaObject::invokeMethod(this, [this] { Reconcile(); }, Qt::QueuedConnection);
}

void FormWindow::Walk(const ui::Container& parent, std::map<const ui::Control*, bool>& present) {
  for (ui::Control* c : parent.Children()) {
    if (dynamic_cast<ui::Menu*>(c)) continue;
    present[c] = true;
    // A null slot means the control is new, or MakeBinding gave nothing for it and is asked again
    // at each walk. The parent is bound before its children, which need its widget as theirs.
    auto& slot = bindings_[c];
    if (!slot) {
      slot = MakeBinding(*this, *c);
      if (slot) slot->SyncAll();
    }
    if (auto* inner = dynamic_cast<ui::Container*>(c)) Walk(*inner, present);
  }
}

void FormWindow::Reconcile() {
  reconcilePosted_ = false;
  if (!attached_) return;
  std::map<const ui::Control*, bool> present;
  Walk(form_, present);
  for (auto it = bindings_.begin(); it != bindings_.end();) {
    if (present.count(it->first)) {
      ++it;
      continue;
    }
    if (it->second) {
      // Ownership passes to the core instead of the binding being deleted here, where one of its
      // own events may still be under way.
      it->second->Retire();
      if (QWidget* w = it->second->widget()) w->hide();
      core_.Bury(it->second.release());
    }
    it = bindings_.erase(it);
  }
  Restack(&form_);
  std::vector<const ui::Control*> tops;
  for (ui::Control* c : form_.Children())
    if (dynamic_cast<ui::Menu*>(c)) tops.push_back(c);
  if (tops != topMenus_) {
    topMenus_ = tops;
    menus_.Rebuild();
    LayOut();
  }
}

void FormWindow::Restack(const ui::Container* container) {
  if (!container) return;
  for (ui::Control* c : container->Children()) {
    Binding* b = BindingOf(c);
    if (!b || !b->widget()) continue;
    // Raising each widget in turn leaves the last child on top, so the order of Children is the
    // stacking order from back to front.
    b->widget()->raise();
    if (auto* inner = dynamic_cast<ui::Container*>(c)) Restack(inner);
  }
}

void FormWindow::SyncFocus() {
  if (!attached_) return;
  ui::Control* active = form_.ActiveControl();
  Binding* b = active ? BindingOf(active) : nullptr;
  QWidget* target = b ? b->FocusWidget() : client_->widget();
  if (!target || target->hasFocus()) return;
  // setFocus sends its focus events before it returns; the flag is set around it to tell them from
  // the user's.
  syncingFocus_ = true;
  target->setFocus(Qt::OtherFocusReason);
  syncingFocus_ = false;
}

bool FormWindow::Fixed() const { return !Sizable(form_.BorderStyle()); }

void FormWindow::ApplyFlags() {
  const int border = form_.BorderStyle();
  Qt::WindowFlags flags = Qt::Window;
  if (border == ui::kBorderFixedToolWindow || border == ui::kBorderSizableToolWindow) flags = Qt::Tool;
  else if (border == ui::kBorderFixedDialog || !form_.ShowInTaskbar() || form_.IsModal()) flags = Qt::Dialog;
  if (border == ui::kBorderNone) {
    flags |= Qt::FramelessWindowHint;
  } else {
    // Turns off Qt's default title bar, so that the hints below alone decide which parts are asked
    // for.
    flags |= Qt::CustomizeWindowHint;
    if (!form_.Caption().empty() || form_.ControlBox()) flags |= Qt::WindowTitleHint;
    if (form_.ControlBox()) {
      flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      const bool captionButtons = border == ui::kBorderFixedSingle || border == ui::kBorderSizable;
      if (captionButtons && form_.MinButton()) flags |= Qt::WindowMinimizeButtonHint;
      if (captionButtons && form_.MaxButton()) flags |= Qt::WindowMaximizeButtonHint;
    }
  }
  if (form_.AlwaysOnTop()) flags |= Qt::WindowStaysOnTopHint;
  if (flags == windowFlags()) return;
  // setWindowFlags hides the window, so one that was shown is shown again below.
  const bool shown = isVisible();
  applying_ = true;
  setWindowFlags(flags);
  applying_ = false;
  if (shown) show();
}

int FormWindow::MenuHeight() const { return menus_.Shown() ? menuBar_->sizeHint().height() : 0; }

int FormWindow::TitleWidth() const {
  if (form_.BorderStyle() == ui::kBorderNone) return 1;
  return TitleRoom(form_.Caption(), form_.ControlBox() ? 3 : 0);
}

void FormWindow::ApplyGeometry() {
  // A shown window that is minimized or maximized has its size from the desktop; the form's bounds
  // are not forced on it.
  if (form_.WindowState() != ui::kNormal && isVisible()) return;
  applying_ = true;
  // Size before place: Widened and InSight both use the new width. A form 200 pixels wide in a
  // window of 260 is moved 30 to the left, and moveEvent adds the 30 back.
  ApplySize();
  move(InSight(QPoint(core_.PixelsX(form_.Left()) - Widened() / 2, core_.PixelsY(form_.Top()))));
  applying_ = false;
  LayOut();
}

// A window its code put partly off the screen or under a panel (above
// another window near the screen's top) is moved into the free part of the
// screen: the form keeps the place its code gave it.
QPoint FormWindow::InSight(QPoint at) const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {std::max(0, at.x()), std::max(0, at.y())};
  const QRect free = screen->availableGeometry();
  // right() is the last pixel inside, hence the + 1. On a free width of 1920 from 0, a 300-pixel
  // window at 1800 moves to 1620. The outer max wins for a window larger than the screen, so its
  // top left corner stays in sight.
  at.setX(std::max(free.left(), std::min(at.x(), free.right() + 1 - width())));
  at.setY(std::max(free.top(), std::min(at.y(), free.bottom() + 1 - height())));
  return at;
}

// A window widened for its caption grows on both sides of the place its
// code gave it: a window the code centred stays centred.
int FormWindow::Widened() const { return std::max(0, width() - core_.PixelsX(form_.ScaleWidth())); }

void FormWindow::ApplySize() {
  // A caption too long for the screen is cut by the window manager: the
  // window stays on the screen.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int titleWidth = screen ? std::min(TitleWidth(), screen->availableGeometry().width()) : TitleWidth();
  const int w = std::max({1, core_.PixelsX(form_.ScaleWidth()), titleWidth});
  const int h = std::max(1, core_.PixelsY(form_.ScaleHeight()) + bandExtra_ + MenuHeight());
  if (Fixed()) {
    setFixedSize(w, h);
  } else {
    // Lifts the limits that setFixedSize leaves behind when the border style was fixed before.
    setMinimumSize(1, 1);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(w, h);
  }
}

void FormWindow::ApplyWindowState() {
  // ShowForm calls this again after show, so a hidden window's state is not lost.
  if (!isVisible()) return;
  Qt::WindowStates state = Qt::WindowNoState;
  if (form_.WindowState() == ui::kMinimized) state = Qt::WindowMinimized;
  if (form_.WindowState() == ui::kMaximized) state = Qt::WindowMaximized;
  if (state == windowState()) return;
  applying_ = true;
  setWindowState(state);
  applying_ = false;
}

void FormWindow::LayOut() {
  const int mh = MenuHeight();
  menuBar_->setVisible(mh > 0);
  if (mh > 0) menuBar_->setGeometry(0, 0, width(), mh);
  if (client_ && client_->widget()) client_->widget()->setGeometry(0, mh, width(), std::max(0, height() - mh));
}

// The order matters: controls still waiting are bound first, modality and flags are set before the
// window is shown, and its state and focus after. A form at 0, 0 counts as never placed, even if
// its code put it there.
void FormWindow::ShowForm(bool modal) {
  if (reconcilePosted_) Reconcile();
  setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
  ApplyFlags();
  ApplyGeometry();
  if (QWidget* over = core_.ActiveWindow(); over && over != this) {
    if (windowFlags().testFlag(Qt::Dialog) || windowFlags().testFlag(Qt::Tool)) {
      winId();  // the native window, to set whose it is
      if (windowHandle() && over->windowHandle()) windowHandle()->setTransientParent(over->windowHandle());
    }
    // Any window that its code never placed, dialog or not.
    if (!isVisible() && form_.Left() == 0 && form_.Top() == 0) CentreOver(*over);
  } else if (!isVisible() && form_.Left() == 0 && form_.Top() == 0) {
    // A program's first window, never placed: the middle of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) CentreIn(screen->availableGeometry());
  }
  show();
  ApplyWindowState();
  raise();
  activateWindow();
  SyncFocus();
}

// A window that window code never placed opens over the one that raised it,
// as the desktop places an owned window; the form learns where it went.
void FormWindow::CentreOver(const QWidget& owner) { CentreIn(owner.geometry()); }

void FormWindow::CentreIn(const QRect& over) {
  // The place given to the form is that of the unwidened window. Over an owner at 100, 800 wide, a
  // window of 260 widened by 60 gets 100 + 270 + 30 = 400; ApplyGeometry takes the 30 off again,
  // and the window stands at 370, in the middle.
  const QPoint at(over.x() + (over.width() - width()) / 2 + Widened() / 2, over.y() + (over.height() - height()) / 2);
  form_.Move(std::max(0, at.x()) * core_.TwipsPerPixelX(), std::max(0, at.y()) * core_.TwipsPerPixelY());
}

bool FormWindow::HandleKey(QKeyEvent& event) {
  if (!attached_) return false;
  // Keys are in use: the focused control shows the desktop's focus mark.
  setAttribute(Qt::WA_KeyboardFocusChange);
  const auto key = TranslateKey(event);
  // Alt alone with a letter or digit tries the menu bar first. Other keys, and a letter no menu
  // takes, go on to the active control, or to the client if there is no bound one.
  if (key && !key->ch && key->chord.shift == ui::kAltMask &&
      std::isalnum(static_cast<unsigned char>(key->chord.keyCode)) &&
      menus_.DropDown(static_cast<char>(key->chord.keyCode)))
    return true;
  ui::Control* target = form_.ActiveControl();
  Binding* b = target ? BindingOf(target) : nullptr;
  return (b ? b : client_.get())->Key(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // Once the form has been let go there is no window code to ask, so the close goes through.
  if (!attached_) {
    event->accept();
    return;
  }
  event->ignore();  // window code decides (QueryUnload, Unload)
  Run([this] { form_.UserClose(); });
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
  // Sizes set by the window itself, or while the form is hidden, minimized or maximized, are not
  // told to it.
  if (applying_ || !attached_ || !isVisible() || form_.WindowState() != ui::kNormal) return;
  const int w = width(), h = height() - MenuHeight();
  // Compared in pixels: a size in twips between two pixels would otherwise look like a change made
  // by the user.
  if (w == core_.PixelsX(form_.ScaleWidth()) && h == core_.PixelsY(form_.ScaleHeight())) return;
  // The form's size includes its borders: with Width 3120, ScaleWidth 3000 and 15 twips to the
  // pixel, a window 260 wide gives 120 + 3900 = 4020.
  const int outerW = form_.Width() - form_.ScaleWidth() + w * core_.TwipsPerPixelX();
  const int outerH = form_.Height() - form_.ScaleHeight() + h * core_.TwipsPerPixelY();
  Run([&] { form_.UserResize(outerW, outerH); });
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (applying_ || !attached_ || !isVisible() || form_.WindowState() != ui::kNormal) return;
  // Undoes the shift ApplyGeometry makes for a widened window; without it each reported move would
  // push the form to the left.
  const QPoint at = pos() + QPoint(Widened() / 2, 0);
  if (at.x() == core_.PixelsX(form_.Left()) && at.y() == core_.PixelsY(form_.Top())) return;
  Run([&] { form_.Move(at.x() * core_.TwipsPerPixelX(), at.y() * core_.TwipsPerPixelY()); });
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || applying_ || !attached_) return;
  int state = ui::kNormal;
  if (isMinimized()) state = ui::kMinimized;
  else if (isMaximized()) state = ui::kMaximized;
  if (state != form_.WindowState()) Run([&] { form_.SetWindowState(state); });
}

bool FormWindow::event(QEvent* event) {
  // The desktop may still activate a window behind a modal form; its form is then not made the
  // active one.
  if (event->type() == QEvent::WindowActivate && attached_ && form_.Visible() &&
      !form_.host().BlockedByModal(form_))
    Run([this] { form_.host().ActivateForm(&form_); });
  return QWidget::event(event);
}

}  // namespace kvt::qt
