#pragma once
// One user action (a click, keys, a choice, a close) or timer tick under
// way. When it ends, not by an exception, its host hears of it
// (Host::UserActionEnded), at every depth: an action inside a modal
// window ends before the one that opened the window.

namespace kvt::ui {

class Host;

class UserTurn {
 public:
  // nullptr: the action was refused, and nothing is told at its end.
  explicit UserTurn(Host* host);
  // May throw what the host's hook throws (a box nobody expected in a test).
  ~UserTurn() noexcept(false);
  UserTurn(const UserTurn&) = delete;
  UserTurn& operator=(const UserTurn&) = delete;

  explicit operator bool() const { return host_ != nullptr; }

 private:
  Host* host_;
  int unwinding_;
};

}  // namespace kvt::ui
