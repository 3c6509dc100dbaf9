#pragma once
// The Qt side of the host: the windows of loaded forms, the nested loops of
// modal windows and boxes, the timers, and the one rule for every call from
// Qt into window code: it runs inside Guard. An exception that leaves
// window code (the program ending, an error nobody trapped) must not cross
// Qt's event dispatch; Guard keeps it, every loop of ours is told to quit,
// and the code that opened the innermost loop rethrows it, so it unwinds
// through window code the way it would without Qt in between.

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kvt {
class FileSystem;
}

namespace kvt::ui {
class Form;
class Host;
class Timer;
}  // namespace kvt::ui

namespace kvt::qt {

class FormWindow;

class HostCore final : public QObject {
 public:
  explicit HostCore(ui::Host& host);
  ~HostCore() override;

  ui::Host& host() const { return host_; }

  // Twips a screen pixel (1440 twips an inch at the screen's resolution).
  int TwipsPerPixelX() const { return tppX_; }
  int TwipsPerPixelY() const { return tppY_; }
  int PixelsX(int twips) const;
  int PixelsY(int twips) const;

  // Runs window code called from Qt. Once the program is ending nothing
  // more runs.
  template <class F>
  void Guard(F&& f) {
    if (ending_) return;
    ++depth_;
    try {
      f();
    } catch (...) {
      End(std::current_exception());
    }
    if (--depth_ == 0) ScheduleBurial();
  }
  // Windows and widgets of ours are never deleted while window code runs
  // (its caller may be one of them): buried, they go once it has returned.
  void Bury(QObject* object);
  bool Ending() const { return static_cast<bool>(ending_); }
  void RethrowIfEnding() const;
  // Runs a loop of ours until it is quit (or the program ends).
  void RunLoop(QEventLoop& loop);
  // Runs a box or chooser; rejected when the program ends.
  int RunDialog(QWidget& dialog, const std::function<int()>& exec);

  // Windows of loaded forms.
  FormWindow& OpenWindow(ui::Form& form);
  void CloseWindow(ui::Form& form);
  FormWindow* WindowOf(const ui::Form& form) const;
  // Before the forms are destroyed while still loaded (the program ended):
  // their windows forget them without a word to them.
  void AbandonWindows();
  int LoadedForms() const { return static_cast<int>(windows_.size()); }
  // The window of the active form, else any shown one (boxes sit over it).
  QWidget* ActiveWindow() const;

  // Modal forms.
  void RunModal(ui::Form& form);
  void QuitModal(const ui::Form& form);
  // The program's own loop: runs while any form is loaded.
  void RunProgram();

  // Timers.
  void StartTimer(ui::Timer& timer);
  void StopTimer(ui::Timer& timer);

  // Program paths of file choosers.
  void SetFileSystem(const FileSystem* fs) { fs_ = fs; }
  const FileSystem* Files() const { return fs_; }

 protected:
  // Keys reach window code, not Qt's shortcuts.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void End(std::exception_ptr e);
  void ScheduleBurial();
  void DeleteBuried();
  void QuitAll();
  void CheckNoForms();

  ui::Host& host_;
  int tppX_ = 15, tppY_ = 15;
  std::exception_ptr ending_;
  std::map<const ui::Form*, QPointer<FormWindow>> windows_;
  struct ModalLoop {
    const ui::Form* form;
    QEventLoop* loop;
  };
  std::vector<ModalLoop> modal_;
  std::vector<QPointer<QEventLoop>> loops_;
  std::vector<QPointer<QWidget>> dialogs_;
  QPointer<QEventLoop> programLoop_;
  std::map<const ui::Timer*, std::unique_ptr<QTimer>> timers_;
  const FileSystem* fs_ = nullptr;
  int depth_ = 0;
  std::vector<QObject*> buried_;
  bool burialPosted_ = false;
};

}  // namespace kvt::qt
