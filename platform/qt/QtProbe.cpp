/*
 * Finds the Qt widget behind a form or control, reads its state into plain structs or pixels, and
 * drives it with synthetic mouse and key events. Lookups go from the host's core to the FormWindow
 * and on to the control's Binding, and WindowFor flushes the window on the way. Events are sent
 * synchronously, so their handlers have run when a call such as Click returns. The box and popup
 * functions take no host: they work on the modal or popup widget Qt reports as active, so they
 * must be called while that box or menu is open, for example from an action scheduled with Later.
 * RunEventsFor and WaitUntil let timers and queued events proceed in between.
 */
#include "platform/qt/QtProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QTableView>
#include <QImage>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QPixmap>
#include <QTimer>

#include <array>
#include <utility>

#include "platform/qt/Binding.h"
#include "platform/qt/Cp1252.h"
#include "platform/qt/TabRows.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/GridBinding.h"
#include "platform/qt/HostCore.h"
#include "platform/qt/QtHost.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"

namespace kvt::qt {
namespace {

// Null when the form has no window, which callers have to check.
FormWindow* WindowFor(QtHost& host, const ui::Form& form) {
  FormWindow* w = host.core().WindowOf(form);
  if (w) w->Flush();
  return w;
}

// Null either when the form has no window or when the window holds no binding for the control.
Binding* BindingFor(QtHost& host, const ui::Control& control) {
  FormWindow* w = WindowFor(host, control.form());
  return w ? w->BindingOf(&control) : nullptr;
}

std::string Hex(const QColor& c) { return c.name(QColor::HexRgb).toUpper().toStdString(); }

// Delivers to the innermost child at the point, or to top itself where no child stands, with the
// position converted: (50, 40) on a child placed at (30, 30) arrives as (20, 10). held is the
// button state after the event, so a release passes NoButton.
void SendMouse(QWidget& top, QPoint at, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
  QWidget* target = top.childAt(at);
  if (!target) target = &top;
  const QPointF local = target->mapFrom(&top, at);
  QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

// Each negative coordinate on its own means the middle: x = -1, y = 5 on a widget 80 wide gives
// (40, 5).
QPoint PointIn(const QWidget& w, int x, int y) {
  return {x < 0 ? w.width() / 2 : x, y < 0 ? w.height() / 2 : y};
}

QWidget* KeyTarget(QtHost& host) {
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return host.core().ActiveWindow();
}

// The target is looked up for press and release separately, so after a Tab the release reaches the
// newly focused widget. If the press leaves no target at all, the release is dropped.
void SendKey(QtHost& host, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QWidget* target = KeyTarget(host);  // a key may move the focus
    if (!target) return;
    QKeyEvent event(type, qtKey, modifiers, text);
    QCoreApplication::sendEvent(target, &event);
  }
}

// Letters, digits and function keys are consecutive in both numberings, so an offset is enough:
// 'C' gives Key_A + 2. Other codes come from the table, and a code it lacks gives Key_unknown.
int QtKeyOf(int code) {
  if (code >= 'A' && code <= 'Z') return Qt::Key_A + (code - 'A');
  if (code >= '0' && code <= '9') return Qt::Key_0 + (code - '0');
  if (code >= ui::key::F1 && code <= ui::key::F12) return Qt::Key_F1 + (code - ui::key::F1);
  constexpr std::array<std::pair<int, int>, 16> kKeys{{
      {ui::key::Back, Qt::Key_Backspace}, {ui::key::Tab, Qt::Key_Tab},
      {ui::key::Return, Qt::Key_Return},  {ui::key::Escape, Qt::Key_Escape},
      {ui::key::Space, Qt::Key_Space},    {ui::key::PageUp, Qt::Key_PageUp},
      {ui::key::PageDown, Qt::Key_PageDown}, {ui::key::End, Qt::Key_End},
      {ui::key::Home, Qt::Key_Home},      {ui::key::Left, Qt::Key_Left},
      {ui::key::Up, Qt::Key_Up},          {ui::key::Right, Qt::Key_Right},
      {ui::key::Down, Qt::Key_Down},      {ui::key::Insert, Qt::Key_Insert},
      {ui::key::Delete, Qt::Key_Delete},  {ui::key::Menu, Qt::Key_Alt},
  }};
  for (const auto& [model, qt] : kKeys)
    if (model == code) return qt;
  return Qt::Key_unknown;
}

}  // namespace

WidgetProbe Probe(QtHost& host, const ui::Control& control) {
  WidgetProbe p;
  Binding* b = BindingFor(host, control);
  FormWindow* window = WindowFor(host, control.form());
  // p is still all defaults here, so exists = false is how a missing widget is reported.
  if (!b || !b->widget() || !window) return p;
  QWidget* w = b->widget();
  // Relative to the client widget and not to the direct parent, so controls nested in containers
  // are placed in the same coordinates as the rest.
  const QPoint at = w->mapTo(window->Client().widget(), QPoint(0, 0));
  p.exists = true;
  p.kind = w->metaObject()->className();
  p.x = at.x();
  p.y = at.y();
  p.width = w->width();
  p.height = w->height();
  // Visibility is judged up to the window only: a control on a form that is itself hidden still
  // counts as visible, while one inside a hidden container doesn't.
  p.visible = w->isVisibleTo(window);
  p.enabled = w->isEnabled();
  // The binding names the widget that takes the focus, which need not be the outer one.
  p.focused = b->FocusWidget() && b->FocusWidget()->hasFocus();
  // FromQt converts to the program's character set; utf8 keeps the full Qt string, so characters
  // outside that set can still be checked.
  p.text = FromQt(b->ShownText());
  p.utf8 = b->ShownText().toStdString();
  // Widgets that aren't buttons keep checked = false, and those that aren't line edits keep
  // password = false.
  if (auto* button = qobject_cast<QAbstractButton*>(w)) p.checked = button->isChecked();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) p.password = edit->echoMode() == QLineEdit::Password;
  p.fontFamily = w->font().family().toStdString();
  // Qt answers -1 here for a font whose size was set in pixels.
  p.fontPoints = w->font().pointSizeF();
  return p;
}

WindowProbe ProbeWindow(QtHost& host, const ui::Form& form) {
  WindowProbe p;
  FormWindow* w = WindowFor(host, form);
  if (!w) return p;
  const Qt::WindowFlags f = w->windowFlags();
  QWidget* inside = w->Client().widget();
  p.exists = true;
  p.visible = w->isVisible();
  // Only application modality counts; a window that blocks just its parent reads as not modal.
  p.modal = w->windowModality() == Qt::ApplicationModal;
  p.title = FromQt(w->windowTitle());
  p.x = w->x();
  p.y = w->y();
  p.width = inside->width();
  p.height = inside->height();
  // The inside starts right below the menu bar, so its top edge is the bar's height, and 0 without
  // one.
  p.menuBarHeight = inside->y();
  p.fixedSize = w->minimumSize() == w->maximumSize();
  p.frameless = f.testFlag(Qt::FramelessWindowHint);
  p.onTop = f.testFlag(Qt::WindowStaysOnTopHint);
  p.closeButton = f.testFlag(Qt::WindowCloseButtonHint);
  p.minButton = f.testFlag(Qt::WindowMinimizeButtonHint);
  p.maxButton = f.testFlag(Qt::WindowMaximizeButtonHint);
  // Window types share bits, so they are compared whole under the mask. Qt::Tool contains the bits
  // of Qt::Dialog, and testFlag(Qt::Dialog) would hold for a tool window too.
  p.tool = (f & Qt::WindowType_Mask) == Qt::Tool;
  p.dialog = (f & Qt::WindowType_Mask) == Qt::Dialog;
  // Takes the top left pixel as drawn, children included: a control covering that corner gives its
  // own colour instead of the form's.
  p.backColor = Hex(inside->grab(QRect(0, 0, 1, 1)).toImage().pixelColor(0, 0));
  return p;
}

bool SaveBoxScreenshot(const std::filesystem::path& png) {
  QWidget* top = QApplication::activeModalWidget();
  // Both casts give null for a null pointer, so this also covers no modal widget at all. A modal
  // form is not a box and is refused.
  if (!qobject_cast<QMessageBox*>(top) && !qobject_cast<QInputDialog*>(top)) return false;
  // Lets pending layout and paint events run first, so the picture shows the settled state. The
  // result is also false when the file can't be written.
  QCoreApplication::processEvents();
  return top->grab().save(QString::fromStdString(png.string()), "PNG");
}

bool SaveScreenshot(QtHost& host, const ui::Form& form, const std::filesystem::path& png) {
  FormWindow* w = WindowFor(host, form);
  if (!w) return false;
  QCoreApplication::processEvents();
  return w->grab().save(QString::fromStdString(png.string()), "PNG");
}

namespace {

DrawnImage DrawnWidget(QWidget* w) {
  DrawnImage d;
  if (!w) return d;
  // RGB32 fills the top byte with 0xFF; the mask below removes it, so 0xFFFF8000 is stored as
  // 0xFF8000. Pixels are pushed row by row, which is the order DrawnImage::At indexes.
  const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  d.width = image.width();
  d.height = image.height();
  d.pixels.reserve(static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height));
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) d.pixels.push_back(image.pixel(x, y) & 0xFFFFFFu);
  return d;
}

}  // namespace

DrawnImage DrawnWindow(QtHost& host, const ui::Form& form) {
  FormWindow* w = WindowFor(host, form);
  return DrawnWidget(w ? w->Client().widget() : nullptr);
}

DrawnImage DrawnControl(QtHost& host, const ui::Control& control) {
  Binding* b = BindingFor(host, control);
  return DrawnWidget(b ? b->widget() : nullptr);
}

std::string PixelColor(QtHost& host, const ui::Form& form, int x, int y) {
  FormWindow* w = WindowFor(host, form);
  if (!w) return "";
  // Draws the whole inside for a single pixel; to compare many, DrawnWindow draws once. A point
  // outside the image gives an empty string.
  const QImage image = w->Client().widget()->grab().toImage();
  if (!image.rect().contains(x, y)) return "";
  return Hex(image.pixelColor(x, y));
}

// What index means depends on the widget: zero-based for a list, one-based for tabs, and a row
// counted with the heading rows for a grid. col matters to grids only.
std::pair<int, int> ItemPoint(QtHost& host, const ui::Control& control, int index, int col) {
  Binding* b = BindingFor(host, control);
  QWidget* w = b ? b->widget() : nullptr;
  const std::pair<int, int> none{-1, -1};
  if (!w) return none;
  // Item rectangles are relative to the viewport or tab widget, which may sit inside frames and
  // headers, so the centre is mapped to the control's own widget, where Click expects it.
  auto centre = [&](QWidget& from, QRect r) {
    const QPoint at = from.mapTo(w, r.center());
    return std::pair<int, int>{at.x(), at.y()};
  };
  if (auto* list = qobject_cast<QListWidget*>(w)) {
    QListWidgetItem* item = list->item(index);
    return item ? centre(*list->viewport(), list->visualItemRect(item)) : none;
  }
  if (auto* tabs = dynamic_cast<TabRows*>(w)) return centre(*tabs, tabs->TabRect(index - 1));
  if (auto* table = qobject_cast<QTableView*>(w)) {
    auto* cells = dynamic_cast<GridTableModel*>(table->model());
    if (!cells) return none;
    // Heading rows and columns live in Qt's headers and not in the table model. With one of each,
    // index 3 and col 2 become model row 2, column 1; index 0 becomes row -1 and is looked up in
    // the horizontal header.
    const int r = index - cells->HeadRows(), c = col - cells->HeadCols();
    if (r < 0) {
      QHeaderView* h = table->horizontalHeader();
      return centre(*h->viewport(), QRect(h->sectionViewportPosition(c), 0, h->sectionSize(c), h->height()));
    }
    return centre(*table->viewport(), table->visualRect(cells->index(r, c)));
  }
  return none;
}

std::vector<std::string> MenuBarItems(QtHost& host, const ui::Form& form) {
  std::vector<std::string> items;
  FormWindow* w = WindowFor(host, form);
  if (!w || !w->Menus().Shown()) return items;
  // Texts keep their "&" marks, and hidden menus are left out.
  for (QAction* a : w->Menus().Bar().actions())
    if (a->isVisible()) items.push_back(FromQt(a->text()));
  return items;
}

void ChooseMenu(QtHost& host, const ui::Menu& item) {
  FormWindow* w = WindowFor(host, item.form());
  if (!w) return;
  // Parents are met from the inside out, so each goes to the front: for File > Export > PDF the
  // chain ends up as File, Export. Parents that aren't menus are skipped.
  std::vector<const ui::Menu*> chain;
  for (const ui::Control* c = item.Parent(); c; c = c->Parent())
    if (auto* m = dynamic_cast<const ui::Menu*>(c)) chain.insert(chain.begin(), m);
  for (const ui::Menu* m : chain) {
    // Looked up only after the outer menu was announced, because its handler may change what lies
    // below. A step without a submenu ends the whole choice and nothing is triggered.
    QAction* a = w->Menus().ActionOf(*m);
    if (!a || !a->menu()) return;
    // Emitting the signal runs the handlers without a popup appearing, which would otherwise wait
    // for input.
    a->menu()->aboutToShow();  // it drops down: Click, then its items
  }
  if (QAction* a = w->Menus().ActionOf(item)) {
    // An item with a submenu is only announced; a leaf is triggered when the user could have
    // picked it, that is, when enabled and visible.
    if (a->menu()) a->menu()->aboutToShow();
    else if (a->isEnabled() && a->isVisible()) a->trigger();
  }
}

bool ChoosePopupItem(const std::string& text) {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return false;
  // Searches the open menu's own items, not its submenus, and the text must match with its "&".
  for (QAction* a : menu->actions())
    if (FromQt(a->text()) == text && a->isEnabled() && a->isVisible()) {
      a->trigger();
      // Triggering an action from code doesn't close the menu, so it is closed here to end the
      // popup.
      menu->close();
      return true;
    }
  return false;
}

BoxProbe ProbeBox() {
  BoxProbe p;
  QWidget* top = QApplication::activeModalWidget();
  // The geometry is filled in for any modal widget, a modal form included, so open is what tells
  // whether a box is there.
  if (top) {
    p.x = top->x();
    p.y = top->y();
    p.width = top->width();
    p.height = top->height();
  }
  if (auto* box = qobject_cast<QMessageBox*>(top)) {
    p.open = true;
    p.title = FromQt(box->windowTitle());
    p.text = FromQtLines(box->text());
    switch (box->icon()) {
      case QMessageBox::Critical: p.icon = "Critical"; break;
      case QMessageBox::Question: p.icon = "Question"; break;
      case QMessageBox::Warning: p.icon = "Exclamation"; break;
      case QMessageBox::Information: p.icon = "Information"; break;
      default: p.icon = "None"; break;
    }
    for (QAbstractButton* b : box->buttons()) p.buttons.push_back(FromQt(b->text()));
    if (box->defaultButton()) p.defaultButton = FromQt(box->defaultButton()->text());
    if (box->escapeButton()) p.escapeButton = FromQt(box->escapeButton()->text());
  } else if (auto* input = qobject_cast<QInputDialog*>(top)) {
    p.open = p.input = true;
    p.title = FromQt(input->windowTitle());
    p.text = FromQtLines(input->labelText());
    p.inputText = FromQt(input->textValue());
    // Fixed names, not read from the dialog; AnswerBox takes the same two.
    p.buttons = {"OK", "Cancel"};
  }
  return p;
}

bool AnswerBox(const std::string& button, const std::string& inputText) {
  QWidget* top = QApplication::activeModalWidget();
  if (auto* box = qobject_cast<QMessageBox*>(top)) {
    // The text must match the button as shown, "&" included, as ProbeBox lists it. False means
    // that no button matched and the box stays open.
    for (QAbstractButton* b : box->buttons())
      if (FromQt(b->text()) == button) {
        b->click();
        return true;
      }
    return false;
  }
  if (auto* input = qobject_cast<QInputDialog*>(top)) {
    // The text goes in before accept(), which ends the dialog with it. A button other than "OK"
    // cancels.
    input->setTextValue(ToQt(inputText));
    if (button == "OK") input->accept();
    else input->reject();
    return true;
  }
  return false;
}

void Click(QtHost& host, const ui::Control& control, int button, int x, int y) {
  FormWindow* window = WindowFor(host, control.form());
  Binding* b = BindingFor(host, control);
  // A form is a control too and stands for the window's inside; other controls go through their
  // binding.
  QWidget* w = &control == &control.form() && window ? window->Client().widget() : b ? b->widget() : nullptr;
  if (!w) return;
  // 2 is the right button, any other number the left.
  const Qt::MouseButton qb = button == 2 ? Qt::RightButton : Qt::LeftButton;
  const QPoint at = PointIn(*w, x, y);
  SendMouse(*w, at, QEvent::MouseButtonPress, qb, qb);
  SendMouse(*w, at, QEvent::MouseButtonRelease, qb, Qt::NoButton);
}

void MoveMouse(QtHost& host, const ui::Control& control, int x, int y) {
  FormWindow* window = WindowFor(host, control.form());
  Binding* b = BindingFor(host, control);
  QWidget* w = &control == &control.form() && window ? window->Client().widget() : b ? b->widget() : nullptr;
  if (!window || !w) return;
  // Sent from the window down, so a widget lying over the control gets the move. Click starts at
  // the control's widget and reaches only it or its children.
  SendMouse(*window, w->mapTo(window, PointIn(*w, x, y)), QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
}

void DoubleClick(QtHost& host, const ui::Control& control, int x, int y) {
  Binding* b = BindingFor(host, control);
  if (!b || !b->widget()) return;
  QWidget& w = *b->widget();
  const QPoint at = PointIn(w, x, y);
  // Qt reports a double click as press, release, double click, release: the second press is
  // replaced by the double click event, and widgets see a single click first.
  SendMouse(w, at, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
  SendMouse(w, at, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
  SendMouse(w, at, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
  SendMouse(w, at, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
}

void Type(QtHost& host, const std::string& text) {
  for (char c : text) {
    // These four have key codes of their own; the remaining characters are worked out below.
    switch (c) {
      case '\r': SendKey(host, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); continue;
      case '\t': SendKey(host, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")); continue;
      case '\x1b': SendKey(host, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27))); continue;
      case '\b': SendKey(host, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")); continue;
      default: break;
    }
    const QString shown = ToQt(std::string(1, c));
    const QChar q = shown[0];
    // Qt's letter keys carry the capital's code: 'a' is sent as key 65 without Shift, 'A' as 65
    // with Shift, and the text tells them apart. Other ASCII characters are their own key code,
    // such as 53 for '5'. A non-letter beyond ASCII, such as the euro sign, has Key_unknown and is
    // carried by its text alone.
    const int key = q.isLetter() ? int{q.toUpper().unicode()} : (q.unicode() < 128 ? int{q.unicode()} : int{Qt::Key_unknown});
    const bool upper = q.isUpper();
    SendKey(host, key, upper ? Qt::ShiftModifier : Qt::NoModifier, shown);
  }
}

// The event has no text, so a letter sent this way acts as a key or shortcut and doesn't type a
// character; Type does that.
void PressKey(QtHost& host, int keyCode, int shift) {
  Qt::KeyboardModifiers m;
  if (shift & ui::kShiftMask) m |= Qt::ShiftModifier;
  if (shift & ui::kCtrlMask) m |= Qt::ControlModifier;
  if (shift & ui::kAltMask) m |= Qt::AltModifier;
  SendKey(host, QtKeyOf(keyCode), m, QString());
}

void CloseBox(QtHost& host, const ui::Form& form) {
  // close() sends the window a close event, which it may refuse, so the window can still be open
  // afterwards.
  if (FormWindow* w = WindowFor(host, form)) w->close();
}

// A nested event loop: window code, timers and further nested loops can run before this returns. A
// negative time counts as 0.
void RunEventsFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(std::max(0, milliseconds), &loop, &QEventLoop::quit);
  loop.exec();
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  // With a timeout of 50 the condition is tested at 0, 10, 20, 30, 40 and 50, and once more at the
  // end. The count adds up the nominal 10 ms waits, so slow handlers stretch the real time. A
  // negative timeout tests just once.
  for (int waited = 0; waited <= timeoutMs; waited += 10) {
    if (done()) return true;
    RunEventsFor(10);
  }
  return done();
}

void Later(QtHost& host, int milliseconds, std::function<void()> action) {
  HostCore* core = &host.core();
  // The core is the timer's context object, so the action is dropped if the core is destroyed
  // first. It runs through Guard, as window code does, and not bare in the timer.
  QTimer::singleShot(std::max(0, milliseconds), core, [core, action = std::move(action)] { core->Guard(action); });
}

}  // namespace kvt::qt
