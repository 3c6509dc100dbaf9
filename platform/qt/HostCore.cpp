/*
 * Holds what the form windows share: the screen's twips a pixel, the window of each form, the
 * running loops and dialogs, the timers and the objects waiting for deletion. RunProgram and
 * RunModal wait in RunLoop until their forms are gone or hidden. End keeps the first exception it
 * is given and quits the loops and dialogs; RunModal, RunProgram and RunDialog then rethrow it on
 * their way out.
 */
#include "platform/qt/HostCore.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "platform/qt/FormWindow.h"
#include "platform/ui/Form.h"
#include "platform/ui/Host.h"
#include "platform/ui/Timer.h"

namespace kvt::qt {
namespace {

// An inch has 1440 twips: 96 dpi gives 15, 144 dpi gives 10. A dpi of 0 or less counts as 96, and
// the floor of 1 keeps PixelsX and PixelsY from dividing by zero.
int TwipsPerPixel(double dpi) {
  const long tpp = std::lround(1440.0 / (dpi > 0 ? dpi : 96.0));
  return static_cast<int>(std::clamp(tpp, 1L, 1440L));
}

}  // namespace

HostCore::HostCore(ui::Host& host) : host_(host) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    tppX_ = TwipsPerPixel(screen->logicalDotsPerInchX());
    tppY_ = TwipsPerPixel(screen->logicalDotsPerInchY());
  }
  qApp->installEventFilter(this);
}

HostCore::~HostCore() {
  qApp->removeEventFilter(this);
  // Buries the windows still open, so that the list below has them too. It is deleted here because
  // a queued burial does not reach a destroyed object.
  AbandonWindows();
  for (QObject* o : buried_) delete o;
}

void HostCore::AbandonWindows() {
  for (auto& [form, window] : windows_)
    if (window) {
      window->Abandon();
      Bury(window.data());
    }
  windows_.clear();
  for (auto& [timer, t] : timers_) t->stop();
  if (programLoop_) programLoop_->quit();
}

// The object may still have calls on the stack, so it is hidden now and deleted from a queued
// call.
void HostCore::Bury(QObject* object) {
  if (!object) return;
  if (auto* w = qobject_cast<QWidget*>(object)) w->hide();
  buried_.push_back(object);
  ScheduleBurial();
}

void HostCore::ScheduleBurial() {
  if (buried_.empty() || burialPosted_) return;
  burialPosted_ = true;
  QMetaObject::invokeMethod(this, [this] { DeleteBuried(); }, Qt::QueuedConnection);
}

void HostCore::DeleteBuried() {
  burialPosted_ = false;
  if (depth_ > 0) return;  // Guard schedules again when window code returns
  // Moved aside first, so that anything buried by a destructor below lands in the emptied list,
  // not in the one being walked.
  auto buried = std::move(buried_);
  buried_.clear();
  for (QObject* o : buried) delete o;
}

int HostCore::PixelsX(int twips) const {
  return static_cast<int>(std::lround(static_cast<double>(twips) / tppX_));
}

int HostCore::PixelsY(int twips) const {
  return static_cast<int>(std::lround(static_cast<double>(twips) / tppY_));
}

void HostCore::RethrowIfEnding() const {
  if (ending_) std::rethrow_exception(ending_);
}

void HostCore::End(std::exception_ptr e) {
  if (!ending_) ending_ = std::move(e);
  QuitAll();
}

void HostCore::QuitAll() {
  for (auto& m : modal_) m.loop->quit();
  for (auto& loop : loops_)
    if (loop) loop->quit();
  for (auto& dialog : dialogs_) {
    if (!dialog) continue;
    if (auto* d = qobject_cast<QDialog*>(dialog.data())) d->reject();
    else dialog->close();
  }
  if (programLoop_) programLoop_->quit();
}

void HostCore::RunLoop(QEventLoop& loop) {
  RethrowIfEnding();
  loops_.emplace_back(&loop);
  // Loops nest, so the one returning is the last entry; the destructor removes it when an
  // exception passes through as well.
  struct Pop {
    std::vector<QPointer<QEventLoop>>& v;
    ~Pop() { v.pop_back(); }
  } pop{loops_};
  loop.exec(QEventLoop::DialogExec);
}

int HostCore::RunDialog(QWidget& dialog, const std::function<int()>& exec) {
  RethrowIfEnding();
  dialogs_.emplace_back(&dialog);
  struct Pop {
    std::vector<QPointer<QWidget>>& v;
    ~Pop() { v.pop_back(); }
  } pop{dialogs_};
  const int result = exec();
  // If the program ended while the dialog was open, its result is dropped and the exception goes
  // on.
  RethrowIfEnding();
  return result;
}

FormWindow& HostCore::OpenWindow(ui::Form& form) {
  auto& slot = windows_[&form];
  if (slot && slot->Attached()) return *slot;
  slot = new FormWindow(*this, form);
  return *slot;
}

void HostCore::CloseWindow(ui::Form& form) {
  QuitModal(form);
  const auto found = windows_.find(&form);
  if (found == windows_.end()) return;
  if (FormWindow* window = found->second) {
    window->Detach();
    Bury(window);
  }
  windows_.erase(found);
  // Has to follow the erase, as it quits the program loop only when the map is empty.
  CheckNoForms();
}

FormWindow* HostCore::WindowOf(const ui::Form& form) const {
  const auto found = windows_.find(&form);
  return found == windows_.end() ? nullptr : found->second.data();
}

QWidget* HostCore::ActiveWindow() const {
  if (const ui::Form* active = host_.ActiveForm())
    if (FormWindow* w = WindowOf(*active); w && w->isVisible()) return w;
  for (const auto& [form, window] : windows_)
    if (window && window->isVisible()) return window;
  return nullptr;
}

// A quit ends just one exec: the form is tested again, and the wait goes on while it is still
// loaded and visible.
void HostCore::RunModal(ui::Form& form) {
  RethrowIfEnding();
  QEventLoop loop;
  modal_.push_back({&form, &loop});
  struct Pop {
    std::vector<ModalLoop>& v;
    QEventLoop* loop;
    ~Pop() {
      v.erase(std::remove_if(v.begin(), v.end(), [&](const ModalLoop& m) { return m.loop == loop; }),
              v.end());
    }
  } pop{modal_, &loop};
  while (!ending_ && form.Loaded() && form.Visible()) RunLoop(loop);
  RethrowIfEnding();
}

void HostCore::QuitModal(const ui::Form& form) {
  for (auto& m : modal_)
    if (m.form == &form) m.loop->quit();
}

void HostCore::RunProgram() {
  RethrowIfEnding();
  QEventLoop loop;
  programLoop_ = &loop;
  struct Clear {
    QPointer<QEventLoop>& p;
    ~Clear() { p = nullptr; }
  } clear{programLoop_};
  while (!ending_ && !windows_.empty()) RunLoop(loop);
  RethrowIfEnding();
}

void HostCore::CheckNoForms() {
  if (windows_.empty() && programLoop_) programLoop_->quit();
}

void HostCore::StartTimer(ui::Timer& timer) {
  auto& slot = timers_[&timer];
  if (!slot) {
    slot = std::make_unique<QTimer>();
    ui::Timer* t = &timer;
    connect(slot.get(), &QTimer::timeout, this, [this, t] { Guard([t] { t->Tick(); }); });
  }
  // An interval of 0 becomes 1 ms, since a QTimer at 0 fires on every pass of the event loop.
  // Starting a running timer restarts it with the new interval.
  slot->start(std::max(1, timer.Interval()));
}

void HostCore::StopTimer(ui::Timer& timer) {
  if (auto found = timers_.find(&timer); found != timers_.end()) found->second->stop();
}

// Installed on the application, so it also sees events for widgets outside the form windows; false
// lets them through. True from HandleKey keeps the key from the widget.
bool HostCore::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  auto* window = dynamic_cast<FormWindow*>(widget->window());
  if (!window || !window->Attached()) return false;
  // Only the first delivery: an unhandled key goes on to the parents.
  QWidget* focus = QApplication::focusWidget();
  if (focus ? widget != focus : widget != window) return false;
  auto& key = static_cast<QKeyEvent&>(*event);
  if (type == QEvent::ShortcutOverride) {
    key.accept();  // the key comes as a key press, and window code has it
    return true;
  }
  return window->HandleKey(key);
}

}  // namespace kvt::qt
