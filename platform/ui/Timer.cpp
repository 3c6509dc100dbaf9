/*
 * Works out whether the timer should be counting and tells the host when that changes. Changes of
 * interval, enabling and form state all lead to Update, and the host answers a running timer with
 * calls to Tick.
 */
#include "platform/ui/Timer.h"

#include "platform/ui/Form.h"
#include "platform/ui/PropertyNames.h"
#include "platform/ui/UiError.h"

namespace kvt::ui {

Timer::Timer() = default;

void Timer::SetInterval(int ms) {
  if (ms < 0 || ms > 65535) throw UiError(ErrInvalidValue, Path() + " Interval");
  // Setting the same interval again does not restart the count, unlike enabling again.
  if (ms == s_.interval) return;
  s_.interval = ms;
  Notify(Prop::Value);
  Update(true);
}

void Timer::SetEnabled(bool on) {
  const bool was = Enabled();
  Control::SetEnabled(on);
  // Enabling again, even when on, starts the count from now.
  Update(on || was != on);
}

void Timer::Update(bool restart) {
  const bool run = Enabled() && s_.interval > 0 && form().Loaded();
  // With restart set, a timer that is already running is reported as started once more.
  if (run && (restart || !running_)) {
    running_ = true;
    host().TimerStarted(*this);
  } else if (!run && running_) {
    running_ = false;
    host().TimerStopped(*this);
  }
}

void Timer::Tick() {
  if (ticking_ || !running_) return;
  ticking_ = true;
  struct Done {
    bool& b;
    ~Done() { b = false; }
  } done{ticking_};
  // Destroyed before done, so ticking_ is still set while the host hears that the tick ended.
  const UserTurn turn(&host());
  if (OnTimer) OnTimer();
}

std::optional<std::string> Timer::PropertyText(std::string_view name) const {
  if (Is(name, "Interval")) return std::to_string(s_.interval);
  if (Is(name, "Running")) return BoolText(running_);
  return Control::PropertyText(name);
}

void Timer::SaveDesign() {
  Control::SaveDesign();
  design_ = s_;
}

void Timer::RestoreDesign() {
  Control::RestoreDesign();
  s_ = design_;
}

void Timer::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  s_ = static_cast<const Timer&>(other).s_;
}

}  // namespace kvt::ui
