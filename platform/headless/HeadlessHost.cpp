/*
 * Stands in for the screen, the user and the passing of time in a test. Boxes, menus and modal
 * windows raised by the program are logged first and then met with the next queued answer or a
 * driver; whatever does not fit is thrown as a HeadlessFailure. Time is a millisecond count that
 * moves only when asked: armed timers fire one by one, and the fake clock is set to each due
 * moment before its handler runs. Handlers may come back in here, to advance time or open windows,
 * so state is brought up to date before control passes to them.
 */
#include "platform/headless/HeadlessHost.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/ui/Menu.h"
#include "platform/ui/PropertyNames.h"
#include "platform/ui/Timer.h"

namespace kvt::headless {

// The recording device, telling the host when a document was printed.
class ObservedDevice final : public kvt::PrinterDevice {
 public:
  ObservedDevice(std::shared_ptr<RecordingPrinter> inner, HeadlessHost& host)
      : inner_(std::move(inner)), host_(host) {}
  std::vector<PrinterInfo> Printers() const override { return inner_->Printers(); }
  std::string DefaultPrinter() const override { return inner_->DefaultPrinter(); }
  std::shared_ptr<const FontMetrics> Metrics(const std::string& deviceName) const override {
    return inner_->Metrics(deviceName);
  }
  // The inner device goes first: Note takes the index of the newest recorded document, which has
  // to be this one.
  void Print(const PrintedDocument& document) override {
    inner_->Print(document);
    host_.Note(HostEvent::Kind::Printed, document.deviceName);
  }

 private:
  std::shared_ptr<RecordingPrinter> inner_;
  HeadlessHost& host_;
};

namespace {

std::string Describe(const ui::MessageRequest& r) {
  return "message box \"" + r.title + "\": " + r.prompt;
}

}  // namespace

// Members are built in the order the header declares them, and several lean on earlier ones:
// observed_ wraps device_, printer_ draws on observed_, and baseFraction_ is the part of a second
// that base_ leaves out.
HeadlessHost::HeadlessHost(FakeClock& clock, Shell& shell)
    : clock_(clock),
      shell_(shell),
      device_(std::make_shared<RecordingPrinter>()),
      observed_(std::make_shared<ObservedDevice>(device_, *this)),
      printer_(std::make_unique<Printer>(observed_)),
      metrics_(std::make_shared<TableFontMetrics>()),
      base_(clock.Now()),
      baseFraction_(clock.Timer() - base_.SecondsSinceMidnight()),
      lastSet_(base_),
      lastTimer_(clock.Timer()) {}

HeadlessHost::~HeadlessHost() = default;

// The Printer is replaced, not changed, so a reference taken from printer() earlier must not be
// used afterwards. The recording device stays, and with it the way printed documents reach the
// events.
void HeadlessHost::RemovePrinters() {
  device_->SetPrinters({});
  printer_ = std::make_unique<Printer>(observed_);
}

// ---- Script

void HeadlessHost::AnswerMessage(ui::MsgResult answer, std::string promptContains) {
  // Messages, inputs, files and popups each have a queue of their own: order counts within one
  // kind, not between kinds.
  messageAnswers_.push_back({answer, std::move(promptContains)});
}

void HeadlessHost::AnswerMessageDefault(std::string promptContains) {
  messageAnswers_.push_back({std::nullopt, std::move(promptContains)});
}

void HeadlessHost::AnswerInput(std::string text, std::string promptContains) {
  inputAnswers_.push_back({std::move(text), std::move(promptContains)});
}

void HeadlessHost::CancelInput(std::string promptContains) {
  inputAnswers_.push_back({std::nullopt, std::move(promptContains)});
}

void HeadlessHost::AnswerFile(std::string path) { fileAnswers_.emplace_back(std::move(path)); }

void HeadlessHost::CancelFile() { fileAnswers_.emplace_back(std::nullopt); }

void HeadlessHost::ChoosePopupItem(std::string menuName) { popupChoices_.push_back(std::move(menuName)); }

std::size_t HeadlessHost::PendingAnswers() const {
  return messageAnswers_.size() + inputAnswers_.size() + fileAnswers_.size() + popupChoices_.size();
}

void HeadlessHost::OnModal(std::string formName, ModalDriver driver) {
  // Stored in lower case because RunModal looks names up that way; a second driver for the same
  // window replaces the first.
  drivers_[ui::LowerAscii(std::move(formName))] = std::move(driver);
}

ModalDriver HeadlessHost::TimersCloseIt(double maxSeconds) {
  return [this, maxSeconds](ui::Form& form) {
    const bool closed = AdvanceUntil([&] { return !form.Loaded() || !form.Visible(); }, maxSeconds);
    if (!closed)
      throw ModalFailure(form.Name() + " did not close itself within " + ui::NumberText(maxSeconds) + " s");
  };
}

// ---- Time

void HeadlessHost::MoveClockTo(long long ms) {
  // Time never runs back. A tick that is overdue, because a handler advanced the clock past it,
  // fires at the present moment.
  if (ms <= nowMs_) return;
  // The clock is set from a base, not stepped, so fractions do not drift;
  // a test that moved the clock itself gives a new base.
  if (!(clock_.Now() == lastSet_) || clock_.Timer() != lastTimer_) {
    base_ = clock_.Now();
    baseFraction_ = clock_.Timer() - base_.SecondsSinceMidnight();
    baseMs_ = nowMs_;
  }
  clock_.Set(base_);
  // Always worked out from the base: with baseMs_ 0, baseFraction_ 0.25 and ms 1500 the clock is
  // set to base_ and moved on 1.75 s, whatever steps came between.
  clock_.Advance(baseFraction_ + static_cast<double>(ms - baseMs_) / 1000.0);
  lastSet_ = clock_.Now();
  lastTimer_ = clock_.Timer();
  nowMs_ = ms;
}

// Equal due times go to the timer armed or fired longest ago. The result points into armed_, so it
// holds only until a timer starts or stops.
HeadlessHost::Armed* HeadlessHost::NextDue(long long limit) {
  Armed* best = nullptr;
  for (auto& a : armed_) {
    if (a.due > limit || a.timer->Ticking()) continue;
    if (!best || a.due < best->due || (a.due == best->due && a.order < best->order)) best = &a;
  }
  return best;
}

// Everything about the next tick is written down before Tick runs, since the handler may change
// armed_ or advance time itself.
void HeadlessHost::FireNext(Armed& a) {
  ui::Timer* timer = a.timer;
  MoveClockTo(a.due);
  // The next tick counts from this one; a tick held up by a long handler is
  // not made up for (the desktop's timers do not queue up either).
  const long long interval = timer->Interval();
  a.due += interval;
  // Example: a 100 ms timer fires at 100 and its handler advances time to 350. The tick due at 200
  // then fires late, at 350; 300 is already past, so the next is due at 450.
  if (a.due <= nowMs_) a.due = nowMs_ + interval;
  // A fresh order number puts this timer behind others due at the same moment, so they take turns.
  a.order = nextOrder_++;
  timer->Tick();  // may stop, restart or unload: `a` is not used after this
}

// The target is fixed at the start. A handler that advances time beyond it leaves the clock there,
// as the last move then does nothing.
void HeadlessHost::Advance(double seconds) {
  if (seconds < 0) throw ScriptMismatch("cannot advance the clock backwards");
  const long long target = nowMs_ + std::llround(seconds * 1000.0);
  while (Armed* a = NextDue(target)) FireNext(*a);
  MoveClockTo(target);
}

// The condition is tested before the first tick and after each one, so time stops at the tick that
// met it. With no tick left by the limit the clock goes on to the limit and the condition is asked
// once more.
bool HeadlessHost::AdvanceUntil(const std::function<bool()>& done, double maxSeconds) {
  const long long limit = nowMs_ + std::llround(maxSeconds * 1000.0);
  while (!done()) {
    Armed* a = NextDue(limit);
    if (!a) {
      MoveClockTo(limit);
      return done();
    }
    FireNext(*a);
  }
  return true;
}

std::vector<ui::Timer*> HeadlessHost::RunningTimers() const {
  // A copy is sorted, leaving armed_ and any pointer into it alone.
  auto sorted = armed_;
  std::sort(sorted.begin(), sorted.end(), [](const Armed& x, const Armed& y) {
    return x.due != y.due ? x.due < y.due : x.order < y.order;
  });
  std::vector<ui::Timer*> timers;
  for (auto& a : sorted) timers.push_back(a.timer);
  return timers;
}

// Dropping the earlier entry first keeps a timer in the list once; a restart counts a full
// interval from now.
void HeadlessHost::TimerStarted(ui::Timer& timer) {
  TimerStopped(timer);
  armed_.push_back({&timer, nowMs_ + timer.Interval(), nextOrder_++});
}

void HeadlessHost::TimerStopped(ui::Timer& timer) {
  armed_.erase(std::remove_if(armed_.begin(), armed_.end(), [&](const Armed& a) { return a.timer == &timer; }),
               armed_.end());
}

// Runs due ticks too, so a program's waiting loop lets its timers fire, even from inside another
// timer's handler.
void HeadlessHost::DoEvents() { Advance(doEventsStepMs_ / 1000.0); }

// ---- Boxes

ui::MsgResult HeadlessHost::ShowMessage(const ui::MessageRequest& request) {
  // Recorded before an answer is sought, so a box that ends in a throw still shows in the records,
  // as unanswered.
  messages_.push_back({request, ui::MsgResult::OK, false});
  events_.push_back({HostEvent::Kind::Message, messages_.size() - 1, {}, false, {}});
  MessageAnswer a;
  if (!messageAnswers_.empty()) {
    a = std::move(messageAnswers_.front());
    // Taken off the queue before it is checked: an answer that does not fit is used up as well.
    messageAnswers_.pop_front();
  } else if (responder_) {
    a.answer = responder_(request);
    if (!a.answer) throw UnexpectedDialog("unexpected " + Describe(request));
  } else {
    throw UnexpectedDialog("unexpected " + Describe(request));
  }
  if (!a.promptContains.empty() && request.prompt.find(a.promptContains) == std::string::npos)
    throw ScriptMismatch("expected a message box saying \"" + a.promptContains + "\", got " + Describe(request));
  const auto offered = ui::ButtonsOf(request.buttons);
  ui::MsgResult answer;
  if (a.answer) {
    answer = *a.answer;
  } else {
    // Default buttons count from 1 and are held to the buttons on offer: 3 on a two-button box
    // picks the second, 0 the first.
    const auto i = static_cast<std::size_t>(std::clamp(request.defaultButton, 1, static_cast<int>(offered.size())));
    answer = offered[i - 1];
  }
  // Covers the responder's answers as well as the queued ones.
  if (std::find(offered.begin(), offered.end(), answer) == offered.end())
    throw ScriptMismatch(std::string("answer ") + ui::ResultName(answer) + " is not a button of " + Describe(request));
  messages_.back().answer = answer;
  messages_.back().answered = true;
  return answer;
}

// Works as ShowMessage does, except that the responder is not asked: without a queued answer an
// input box fails.
std::optional<std::string> HeadlessHost::ShowInput(const ui::InputRequest& request) {
  inputs_.push_back({request, std::nullopt, false});
  events_.push_back({HostEvent::Kind::Input, inputs_.size() - 1, {}, false, {}});
  const std::string what = "input box \"" + request.title + "\": " + request.prompt;
  if (inputAnswers_.empty()) throw UnexpectedDialog("unexpected " + what);
  InputAnswer a = std::move(inputAnswers_.front());
  inputAnswers_.pop_front();
  if (!a.promptContains.empty() && request.prompt.find(a.promptContains) == std::string::npos)
    throw ScriptMismatch("expected an input box asking \"" + a.promptContains + "\", got " + what);
  inputs_.back().answer = a.text;
  inputs_.back().answered = true;
  return a.text;
}

std::optional<std::string> HeadlessHost::ChooseFile(const ui::FileDialogRequest& request) {
  files_.push_back({request, std::nullopt, false});
  events_.push_back({HostEvent::Kind::FileChooser, files_.size() - 1, {}, false, {}});
  if (fileAnswers_.empty())
    throw UnexpectedDialog(std::string("unexpected file chooser \"") + request.title + "\" (" + request.filter + ")");
  // A queued path has no expected text to check, so it goes to whichever chooser opens next.
  files_.back().answer = fileAnswers_.front();
  files_.back().answered = true;
  fileAnswers_.pop_front();
  return files_.back().answer;
}

// ---- Forms

void HeadlessHost::FormUnloaded(ui::Form& form) {
  events_.push_back({HostEvent::Kind::Unloaded, 0, form.Name(), false, {}});
  // The list holds plain pointers, so a form must leave it when it unloads.
  onTop_.erase(std::remove(onTop_.begin(), onTop_.end(), &form), onTop_.end());
}

void HeadlessHost::FormShown(ui::Form& form, bool modal) {
  events_.push_back({HostEvent::Kind::Shown, 0, form.Name(), modal, form.Caption()});
}

void HeadlessHost::FormHidden(ui::Form& form) {
  events_.push_back({HostEvent::Kind::Hidden, 0, form.Name(), false, {}});
}

void HeadlessHost::RunModal(ui::Form& form) {
  ModalScope scope(*this, form);
  // A window's own entry wins even when it holds an empty driver; the default is not tried then,
  // and the show fails.
  const auto own = drivers_.find(ui::LowerAscii(form.Name()));
  const ModalDriver& driver = own != drivers_.end() ? own->second : defaultDriver_;
  if (!driver) throw ModalFailure(form.Name() + " was shown modal, and the test has no handler for it");
  driver(form);
  // Loaded is asked first, so a window its driver unloaded passes without a look at its
  // visibility.
  if (form.Loaded() && form.Visible())
    throw ModalFailure(form.Name() + " is still open after its modal handler returned");
}

void HeadlessHost::ShowPopupMenu(ui::Form& form, ui::Menu& menu) {
  events_.push_back({HostEvent::Kind::Popup, 0, form.Name() + "." + menu.Name(), false, {}});
  if (popupChoices_.empty()) return;  // dismissed
  const std::string wanted = popupChoices_.front();
  popupChoices_.pop_front();
  for (ui::Menu* item : menu.Items())
    if (ui::LowerAscii(item->Name()) == ui::LowerAscii(wanted)) {
      // Added before the click is raised, because the click may log events of its own and this
      // popup would no longer be the last.
      events_.back().text += " -> " + item->Name();
      if (!item->Enabled() || !item->Visible())
        throw RefusedUserAction("popup item " + item->Path() + " is not available");
      item->RaiseClick();
      return;
    }
  throw ScriptMismatch("popup " + menu.Path() + " has no item " + wanted);
}

void HeadlessHost::SetAlwaysOnTop(ui::Form& form, bool onTop) {
  // Removing first keeps a form in the list once, however often it is set.
  onTop_.erase(std::remove(onTop_.begin(), onTop_.end(), &form), onTop_.end());
  if (onTop) onTop_.push_back(&form);
}

bool HeadlessHost::IsAlwaysOnTop(const ui::Form& form) const {
  return std::find(onTop_.begin(), onTop_.end(), &form) != onTop_.end();
}

void HeadlessHost::Beep() {
  ++beeps_;
  events_.push_back({HostEvent::Kind::Beep, 0, {}, false, {}});
  shell_.Beep();
}

void HeadlessHost::Note(HostEvent::Kind kind, std::string text) {
  // Only a printed document has a record to point at; other kinds carry 0. For Printed at least
  // one document must already be recorded, or the subtraction wraps round.
  const std::size_t record = kind == HostEvent::Kind::Printed ? device_->Documents().size() - 1 : 0;
  events_.push_back({kind, record, std::move(text), false, {}});
}

void HeadlessHost::UserActionRefused(ui::Control& control, const std::string& why) {
  (void)control;
  // Thrown rather than noted, so a test cannot go on as if the action had worked.
  throw RefusedUserAction("cannot " + why);
}

}  // namespace kvt::headless
