#pragma once
// A timer: while enabled, with an interval above 0, on a loaded form, the
// host raises OnTimer every Interval milliseconds. All timers tick on the
// one thread, between events, also while a modal window is open. A tick
// does not start again while its own handler runs.

#include "platform/ui/Control.h"

namespace kvt::ui {

class Timer final : public Control {
 public:
  Timer();
  const char* TypeName() const override { return "Timer"; }

  int Interval() const { return s_.interval; }  // milliseconds, 0 = stopped
  // A new interval starts the count again.
  void SetInterval(int ms);
  // Enabling (again) starts the count from now.
  void SetEnabled(bool on) override;
  // Enabled, interval above 0, form loaded.
  bool Running() const { return running_; }

  Handler OnTimer;
  // The host calls this when the interval has passed; it does nothing while
  // a tick of this timer is still running.
  void Tick();
  bool Ticking() const { return ticking_; }

  std::optional<std::string> PropertyText(std::string_view name) const override;

 protected:
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;
  void FormLoaded() override { Update(true); }
  void FormUnloaded() override { Update(true); }

 private:
  // Tells the host when the timer starts, stops or restarts its count.
  void Update(bool restart);
  struct State {
    int interval = 0;
  };
  State s_, design_;
  bool running_ = false, ticking_ = false;
};

}  // namespace kvt::ui
