#pragma once
// What stands between the windows' code and the screen: a backend (Qt) or
// the headless host of the tests implements it. Window code never talks to
// a backend directly; the forms model calls the host for what only the
// screen can do (boxes, the modal loop, timers, the clipboard, the printer)
// and tells it when forms load, show, hide and unload. Property changes
// reach a backend through the observers of forms and controls.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/print/FontMetrics.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Dialogs.h"

namespace kvt {
class Printer;
}

namespace kvt::ui {

class Control;
class Form;
class Menu;
class Timer;

class Host {
 public:
  Host() = default;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  virtual ~Host() = default;

  // Boxes. ShowInput gives nullopt for Cancel; ChooseFile nullopt for Cancel.
  virtual MsgResult ShowMessage(const MessageRequest& request) = 0;
  virtual std::optional<std::string> ShowInput(const InputRequest& request) = 0;
  virtual std::optional<std::string> ChooseFile(const FileDialogRequest& request) = 0;

  // Forms. Loaded: before its Load event (the backend can build the
  // window); Unloaded: after its Unload event (the window is gone; no
  // Hidden comes first). Shown: made visible; Hidden: hidden, still loaded.
  // Other property changes reach a backend through the form's observers.
  virtual void FormLoaded(Form& form) { (void)form; }
  virtual void FormUnloaded(Form& form) { (void)form; }
  virtual void FormShown(Form& form, bool modal) { (void)form, (void)modal; }
  virtual void FormHidden(Form& form) { (void)form; }
  // Going: the form is being destroyed, its own controls already gone,
  // loaded or not. A backend lets go of its window without reading it.
  virtual void FormGoing(Form& form) { (void)form; }
  // The nested loop of a modal window: returns once the form is hidden or
  // unloaded. Implementations hold a ModalScope while they run.
  virtual void RunModal(Form& form) = 0;
  // PopupMenu: shows the menu's items at the pointer and returns after the
  // user picked one (its Click has run) or dismissed it.
  virtual void ShowPopupMenu(Form& form, Menu& menu) = 0;
  // Keeps the form above other windows, or not.
  virtual void SetAlwaysOnTop(Form& form, bool onTop) = 0;

  // Timers. Started: the count starts now (also on a restart); Stopped: no
  // more ticks. The host calls Timer::Tick when an interval has passed.
  virtual void TimerStarted(Timer& timer) = 0;
  virtual void TimerStopped(Timer& timer) = 0;
  // Lets waiting events run: due timer ticks, repaints.
  virtual void DoEvents() = 0;

  // The desktop.
  virtual int ScreenWidth() const = 0;   // twips
  virtual int ScreenHeight() const = 0;  // twips
  virtual int TwipsPerPixelX() const { return 15; }
  virtual int TwipsPerPixelY() const { return 15; }
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual void ClearClipboard() { SetClipboardText(""); }
  virtual void Beep() = 0;
  // The printer (Printer in window code).
  virtual Printer& printer() = 0;
  // How text is measured on forms and picture boxes.
  virtual std::shared_ptr<const FontMetrics> Metrics() = 0;
  // PrintForm: prints the form's look on the printer as one page. The
  // default draws the form's captions, texts, lists and drawing.
  virtual void PrintForm(Form& form);

  // A user action the user could not have done (hidden, disabled, behind a
  // modal window). The headless host fails the test; a backend ignores it.
  virtual void UserActionRefused(Control& control, const std::string& why) {
    (void)control, (void)why;
  }

  // Run at the end of each user action and timer tick (UserTurn.h): the
  // program tells there what it kept for the end of an action. Empty: none.
  void SetAfterUserAction(std::function<void()> call) { afterUserAction_ = std::move(call); }
  void UserActionEnded();

  // The title of boxes that give none (the program's title).
  const std::string& AppTitle() const { return appTitle_; }
  void SetAppTitle(std::string title) { appTitle_ = std::move(title); }

  // The active form, shared by every host. Activating raises Deactivate on
  // the form that was active and Activate on the new one.
  Form* ActiveForm() const { return active_; }
  void ActivateForm(Form* form);
  // A form that hides or unloads gives the activation to the top modal
  // form, else to the form shown most recently.
  void FormGone(Form& form);
  // A form being destroyed: forgotten without events.
  void Forget(Form& form);
  // Modal forms open, outermost first.
  const std::vector<Form*>& ModalForms() const { return modal_; }
  // A modal form other than this one is open above it: the user cannot
  // reach it.
  bool BlockedByModal(const Form& form) const;

 protected:
  // Held by RunModal while the modal loop runs.
  class ModalScope {
   public:
    ModalScope(Host& host, Form& form);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

   private:
    Host& host_;
  };

 private:
  std::string appTitle_ = "KVT";
  std::function<void()> afterUserAction_;
  Form* active_ = nullptr;
  std::vector<Form*> modal_;
  std::vector<Form*> shownOrder_;  // by last activation, oldest first
};

}  // namespace kvt::ui
