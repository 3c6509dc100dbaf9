/*
 * Keeps one Qt widget and one model control in step, in both directions. Model changes enter
 * through Sync, which applies the common properties first and then the kind's own. User input
 * enters through the event filter and Key, and reaches the control inside Run. Both directions
 * stop once the binding is retired or its window is detached. Sync has no effect until a derived
 * binding has handed its widget to Adopt.
 */
#include "platform/qt/Binding.h"

#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <array>

#include "platform/qt/Cp1252.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/HostCore.h"
#include "platform/qt/KeyMap.h"
#include "platform/qt/QtColors.h"
#include "platform/qt/QtFonts.h"
#include "platform/ui/Form.h"

namespace kvt::qt {
namespace {

// Numbers without a case, such as 1 and 4, give the plain arrow. SyncCommon handles 0 itself by
// unsetting the cursor, so the widget then shows its parent's.
Qt::CursorShape CursorOf(int pointer) {
  switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5:
    case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
  }
}

// SyncAll applies the properties in this order. Visible comes after looks, content and bounds, so
// a widget is set up before it appears, and Focus comes last. ZOrder is not in the list: a full
// sync does not restack.
constexpr std::array kAllProps{ui::Prop::Font,      ui::Prop::Colors,  ui::Prop::Appearance,
                               ui::Prop::Caption,   ui::Prop::Items,   ui::Prop::Text,
                               ui::Prop::Value,     ui::Prop::ListIndex, ui::Prop::Selection,
                               ui::Prop::Picture,   ui::Prop::Drawing, ui::Prop::Bounds,
                               ui::Prop::Enabled,   ui::Prop::Other,   ui::Prop::Visible,
                               ui::Prop::Focus};

// Marks the widgets whose mouse input a binding takes.
constexpr const char* kTakesInput = "kvtTakesInput";

// Qt hands a mouse event the widget under the pointer leaves alone on to its
// parents; it belongs to the control under the pointer only, once.
bool PassedUpFromAChild(const QWidget& on, QPoint at) {
  // Climbs from the innermost child towards the watched widget. A disabled child does not count,
  // so a press over it still belongs to the control around it.
  for (QWidget* w = on.childAt(at); w && w != &on; w = w->parentWidget())
    if (w->isEnabled() && w->property(kTakesInput).toBool()) return true;
  return false;
}

}  // namespace

Binding::Binding(FormWindow& window, ui::Control& control) : window_(window), control_(control) {}

Binding::~Binding() {
  // Qt may already have deleted the widget along with its parent; the QPointer is null then, which
  // prevents a second delete.
  if (widget_) delete widget_.data();
}

HostCore& Binding::core() const { return window_.core(); }

bool Binding::Alive() const { return !gone_ && window_.Attached(); }

QWidget* Binding::ParentWidget() const { return window_.ChildParentOf(control_.Parent()); }

// Mouse tracking makes Qt send moves with no button held, which MouseMove needs. The property is
// what PassedUpFromAChild looks for, so an unmarked child's input counts for its parent.
void Binding::Watch(QWidget* w) {
  if (!w) return;
  w->installEventFilter(this);
  w->setMouseTracking(true);
  w->setProperty(kTakesInput, true);
}

void Binding::Adopt(QWidget* w, std::initializer_list<QWidget*> inputs) {
  widget_ = w;
  if (QWidget* parent = ParentWidget(); parent && w->parentWidget() != parent) w->setParent(parent);
  Watch(w);
  for (QWidget* extra : inputs) Watch(extra);
  // ClickFocus leaves these widgets out of Qt's own Tab order while a mouse press can still focus
  // them. Extra widgets that refused focus before keep refusing it.
  const Qt::FocusPolicy policy = control_.CanHoldFocus() ? Qt::ClickFocus : Qt::NoFocus;
  w->setFocusPolicy(policy);
  for (QWidget* extra : inputs)
    if (extra->focusPolicy() != Qt::NoFocus) extra->setFocusPolicy(policy);
}

// Width and height are differences of converted edges, not converted lengths, so two controls in
// one container that meet at the same twip also meet at the same pixel. Top and bottom are shifted
// separately: with top 10, bottom 100 and shifts of 0 and 20, the height grows from 90 to 110.
void Binding::PlaceWidget() {
  const QPoint origin = window_.ChildOriginOf(control_.Parent());
  const int left = control_.Left(), top = control_.Top();
  const int x = PxX(left), y = PxY(top), bottom = PxY(top + control_.Height());
  // A control across a wrapped tab strip's extra rows grows by them.
  const int shiftedY = y + window_.BandShift(control_.Parent(), y);
  const int shiftedBottom = bottom + window_.BandShift(control_.Parent(), bottom);
  widget_->setGeometry(origin.x() + x, origin.y() + shiftedY, PxX(left + control_.Width()) - x,
                       shiftedBottom - shiftedY);
}

void Binding::Sync(ui::Prop what) {
  if (!widget_ || !Alive()) return;
  SyncCommon(what);
  SyncKind(what);
}

void Binding::SyncCommon(ui::Prop what) {
  switch (what) {
    case ui::Prop::Bounds: PlaceWidget(); break;
    case ui::Prop::Visible: widget_->setVisible(control_.Visible()); break;
    case ui::Prop::Enabled: widget_->setEnabled(control_.Enabled()); break;
    case ui::Prop::Colors:
      ApplyColors(*widget_, control_.BackColor(), control_.ForeColor(), BackRole(), ForeRole());
      break;
    case ui::Prop::Font: widget_->setFont(ToQFont(control_.Font())); break;
    case ui::Prop::Other:
      widget_->setToolTip(ToQt(control_.ToolTipText()));
      if (control_.MousePointer() == 0) widget_->unsetCursor();
      else widget_->setCursor(CursorOf(control_.MousePointer()));
      break;
    case ui::Prop::Focus: window_.SyncFocus(); break;
    case ui::Prop::ZOrder: window_.Restack(control_.Parent()); break;
    default: break;
  }
}

void Binding::SyncAll() {
  for (ui::Prop p : kAllProps) Sync(p);
}

// A key that does not translate returns false and is left to the caller. Otherwise a character
// goes to the form as a character and anything else as a chord; true means the key was translated,
// not that the model acted on it.
bool Binding::Key(QKeyEvent& event) {
  const auto key = TranslateKey(event);
  if (!key) return false;
  Run([&] {
    ui::Form& form = control_.form();
    if (key->ch) form.UserCharTo(&control_, key->ch);
    else form.UserKeyTo(&control_, key->chord);
  });
  return true;
}

// Alive is tested only before the call. The code run here can make the form go away, so callers
// that touch the control or window afterwards must test Alive again.
void Binding::Run(const std::function<void()>& f) {
  if (!Alive()) return;
  core().Guard(f);
}

bool Binding::Reachable() const {
  return Alive() && control_.IsShown() && control_.IsEnabledInForm() &&
         !control_.host().BlockedByModal(control_.form());
}

// The cast drops the fraction: at 15 twips per pixel, 10.5 pixels give 157.5 and so 157 twips.
int Binding::TwipsX(double px) const { return static_cast<int>(px * core().TwipsPerPixelX()); }
int Binding::TwipsY(double px) const { return static_cast<int>(px * core().TwipsPerPixelY()); }
int Binding::PxX(int twips) const { return core().PixelsX(twips); }
int Binding::PxY(int twips) const { return core().PixelsY(twips); }

// Every path returns false, so the Qt widget also handles the event itself. A left press is only
// remembered, and the model hears of it at release through UserClick; other buttons are passed on
// as they go down and up.
bool Binding::Mouse(QWidget& on, QMouseEvent& event) {
  const int button = ButtonOf(event.button());
  const int shift = ShiftOf(event.modifiers());
  // Handlers expect positions relative to the control's own widget, so a position on an extra
  // input widget is mapped first.
  const QPointF at = widget_ && &on != widget_.data() ? on.mapTo(widget_, event.position().toPoint())
                                                      : event.position();
  const int x = TwipsX(at.x()), y = TwipsY(at.y());
  ui::Control& c = control_;
  switch (event.type()) {
    case QEvent::MouseButtonPress:
      if (button == ui::kLeftButton) pressed_ = true;
      else if (button) Run([&] { c.UserMouseDown(button, shift, x, y); });
      return false;
    // Qt sends press, release, double click, release. The third event replaces the second press,
    // so it has to set pressed_ as well, and secondPress_ marks the release that follows.
    case QEvent::MouseButtonDblClick:
      if (button == ui::kLeftButton) {
        pressed_ = true;
        secondPress_ = true;
        if (!ClickFromSignal()) DoubleClick(on, event);
      }
      return false;
    case QEvent::MouseButtonRelease: {
      if (button != ui::kLeftButton) {
        if (button) Run([&] { c.UserMouseUp(button, shift, x, y); });
        return false;
      }
      // A click needs a press seen earlier and a release inside the widget; dragging out before
      // letting go cancels it.
      const bool click = pressed_ && !ClickFromSignal() && widget_ && widget_->rect().contains(at.toPoint());
      const bool second = secondPress_;
      // Cleared before model code runs, so events that code sets off start from a clean state.
      pressed_ = secondPress_ = false;
      if (!click) return false;
      // The first release already ran UserClick and the double click ran RaiseDblClick. Only the
      // mouse-up handler is left to call here; another UserClick would count the pair as two
      // clicks.
      if (second) {
        Run([&] {
          if (Reachable() && c.OnMouseUp) c.OnMouseUp(button, shift, x, y);
        });
      } else {
        Run([&] { c.UserClick(shift); });
      }
      return false;
    }
    case QEvent::MouseMove:
      if (c.OnMouseMove) {
        int buttons = 0;
        if (event.buttons() & Qt::LeftButton) buttons |= ui::kLeftButton;
        if (event.buttons() & Qt::RightButton) buttons |= ui::kRightButton;
        if (event.buttons() & Qt::MiddleButton) buttons |= ui::kMiddleButton;
        Run([&] { c.UserMouseMove(buttons, shift, x, y); });
      }
      return false;
    default: return false;
  }
}

void Binding::DoubleClick(QWidget& on, QMouseEvent& event) {
  (void)on, (void)event;
  Run([this] {
    if (Reachable()) control_.RaiseDblClick();
  });
}

bool Binding::eventFilter(QObject* watched, QEvent* event) {
  if (!Alive()) return false;
  auto* on = qobject_cast<QWidget*>(watched);
  if (!on) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      auto& mouse = static_cast<QMouseEvent&>(*event);
      if (PassedUpFromAChild(*on, mouse.position().toPoint())) return false;
      return Mouse(*on, mouse);
    }
    // Only focus gained by mouse is passed to the model, and not while the window itself is moving
    // Qt's focus, which would loop back. SyncFocus then puts Qt's focus where the model says it
    // is, even if the model did not accept the move.
    case QEvent::FocusIn: {
      const auto reason = static_cast<QFocusEvent&>(*event).reason();
      if (reason == Qt::MouseFocusReason && !window_.SyncingFocus()) {
        Run([this] { control_.UserFocus(); });
        if (Alive()) window_.SyncFocus();
      }
      return false;
    }
    default: return false;
  }
}

}  // namespace kvt::qt
