#pragma once
// The host of tests: no screen. It records every box, window, beep, popup
// and printed document in order; answers boxes from a script queued before
// the action that raises them (a box nobody expected fails the test);
// runs a modal window through a driver (the handler the test registered for
// that window, else the default driver); and moves timers with the fake
// clock, firing due ticks in time order.
//
// The screen is 1024 x 768 pixels at 15 twips a pixel.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/Clock.h"
#include "platform/headless/HeadlessFailure.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterDevice.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Form.h"
#include "platform/ui/Host.h"

namespace kvt::headless {

// One thing that happened, for transcripts, in order.
struct HostEvent {
  enum class Kind {
    Shown, Hidden, Unloaded, Message, Input, FileChooser, Popup, Beep, Printed,
    ProgramStarted, DocumentOpened, Note, Step,
  };
  Kind kind;
  std::size_t record = 0;  // index into the records of its kind
  std::string text;        // form name, menu path, program line, note
  bool modal = false;      // Shown
  std::string detail;      // Shown: the form's caption
};

// answered is false for a box the script had no answer for.
struct MessageRecord {
  ui::MessageRequest request;
  ui::MsgResult answer = ui::MsgResult::OK;
  bool answered = false;
};
struct InputRecord {
  ui::InputRequest request;
  std::optional<std::string> answer;  // nullopt = Cancel
  bool answered = false;
};
struct FileChooserRecord {
  ui::FileDialogRequest request;
  std::optional<std::string> answer;  // nullopt = Cancel
  bool answered = false;
};

// A queued answer; an expected text, when given, must be part of the
// box's prompt.
struct MessageAnswer {
  std::optional<ui::MsgResult> answer;  // nullopt = the box's default button
  std::string promptContains;
};
struct InputAnswer {
  std::optional<std::string> text;  // nullopt = Cancel
  std::string promptContains;
};

using ModalDriver = std::function<void(ui::Form&)>;
// Answers the boxes no queued answer is for, for logic tests that take
// every box alike; nothing: the box is unexpected after all.
using MessageResponder = std::function<std::optional<ui::MsgResult>(const ui::MessageRequest&)>;
class ObservedDevice;

class HeadlessHost : public ui::Host {
 public:
  // The clock is moved by Advance; beeps go to the shell.
  HeadlessHost(FakeClock& clock, Shell& shell);
  ~HeadlessHost() override;

  // ---- Script
  void AnswerMessage(ui::MsgResult answer, std::string promptContains = "");
  void AnswerMessageDefault(std::string promptContains = "");
  void AnswerInput(std::string text, std::string promptContains = "");
  void CancelInput(std::string promptContains = "");
  void AnswerFile(std::string path);
  void CancelFile();
  // The next popup menu picks the item of that name (else it is dismissed).
  void ChoosePopupItem(std::string menuName);
  // Without it a box nobody queued an answer for fails the test.
  void SetMessageResponder(MessageResponder responder) { responder_ = std::move(responder); }
  // Answers not used yet (a test may insist they all were).
  std::size_t PendingAnswers() const;

  // The modal driver for a window (by name, each time it shows modal); it
  // sets controls and presses a button, and the modal show returns once
  // the window hides or unloads. Still open after the driver: the test fails.
  void OnModal(std::string formName, ModalDriver driver);
  // For windows without their own driver (the scenario runner's); without
  // one, a modal window nobody expected fails the test.
  void SetDefaultModalDriver(ModalDriver driver) { defaultDriver_ = std::move(driver); }
  // A driver that lets the window's timers close it: advances the clock to
  // the next tick until it is gone, at most maxSeconds.
  ModalDriver TimersCloseIt(double maxSeconds = 60);

  // ---- Time
  // Moves the clock on, firing due ticks in time order (a tick's handler
  // may open a modal window; a timer does not tick while its tick runs).
  void Advance(double seconds);
  // Advances tick by tick until done() or maxSeconds passed; true if done.
  bool AdvanceUntil(const std::function<bool()>& done, double maxSeconds);
  // Milliseconds since the host started.
  long long NowMs() const { return nowMs_; }
  // How far each DoEvents moves the clock (busy waits end), default 1 ms.
  void SetDoEventsStepMs(int ms) { doEventsStepMs_ = ms; }
  // Timers running now, soonest first.
  std::vector<ui::Timer*> RunningTimers() const;

  // ---- Records
  const std::vector<HostEvent>& Events() const { return events_; }
  const std::vector<MessageRecord>& Messages() const { return messages_; }
  const std::vector<InputRecord>& Inputs() const { return inputs_; }
  const std::vector<FileChooserRecord>& FileChoosers() const { return files_; }
  const std::vector<PrintedDocument>& PrintedDocuments() const { return device_->Documents(); }
  RecordingPrinter& PrinterDevice() { return *device_; }
  // No printer installed from here on, as on a machine that has none.
  void RemovePrinters();
  int Beeps() const { return beeps_; }
  bool IsAlwaysOnTop(const ui::Form& form) const;
  // Adds a line of the caller's to the events (a shell wrapper's, a test's).
  void Note(HostEvent::Kind kind, std::string text);

  // ---- ui::Host
  ui::MsgResult ShowMessage(const ui::MessageRequest& request) override;
  std::optional<std::string> ShowInput(const ui::InputRequest& request) override;
  std::optional<std::string> ChooseFile(const ui::FileDialogRequest& request) override;
  void FormUnloaded(ui::Form& form) override;
  void FormShown(ui::Form& form, bool modal) override;
  void FormHidden(ui::Form& form) override;
  void RunModal(ui::Form& form) override;
  void ShowPopupMenu(ui::Form& form, ui::Menu& menu) override;
  void SetAlwaysOnTop(ui::Form& form, bool onTop) override;
  void TimerStarted(ui::Timer& timer) override;
  void TimerStopped(ui::Timer& timer) override;
  void DoEvents() override;
  int ScreenWidth() const override { return 1024 * 15; }
  int ScreenHeight() const override { return 768 * 15; }
  std::string ClipboardText() override { return clipboard_; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  void Beep() override;
  Printer& printer() override { return *printer_; }
  std::shared_ptr<const FontMetrics> Metrics() override { return metrics_; }
  void UserActionRefused(ui::Control& control, const std::string& why) override;

 private:
  struct Armed {
    ui::Timer* timer;
    long long due;
    long long order;
  };
  void MoveClockTo(long long ms);
  // The soonest armed timer due by limit whose tick is not running.
  Armed* NextDue(long long limit);
  void FireNext(Armed& a);

  FakeClock& clock_;
  Shell& shell_;
  std::shared_ptr<RecordingPrinter> device_;
  std::shared_ptr<ObservedDevice> observed_;
  std::unique_ptr<Printer> printer_;
  std::shared_ptr<const FontMetrics> metrics_;

  std::deque<MessageAnswer> messageAnswers_;
  MessageResponder responder_;
  std::deque<InputAnswer> inputAnswers_;
  std::deque<std::optional<std::string>> fileAnswers_;
  std::deque<std::string> popupChoices_;
  std::map<std::string, ModalDriver> drivers_;  // by lower-case form name
  ModalDriver defaultDriver_;

  DateTime base_;  // the clock at baseMs_
  double baseFraction_;
  long long baseMs_ = 0;
  DateTime lastSet_;
  double lastTimer_;
  std::vector<Armed> armed_;
  long long nowMs_ = 0, nextOrder_ = 0;
  int doEventsStepMs_ = 1;

  std::vector<HostEvent> events_;
  std::vector<MessageRecord> messages_;
  std::vector<InputRecord> inputs_;
  std::vector<FileChooserRecord> files_;
  std::vector<const ui::Form*> onTop_;
  std::string clipboard_;
  int beeps_ = 0;
};

}  // namespace kvt::headless
