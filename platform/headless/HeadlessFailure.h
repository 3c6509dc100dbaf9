#pragma once
// Failures of a headless run: the test or scenario did not hold. They are
// not std::exceptions on purpose, so window code that traps errors with
// catch (const std::exception&) cannot swallow a failed test.

#include <string>

namespace kvt::headless {

class HeadlessFailure {
 public:
  explicit HeadlessFailure(std::string what) : what_(std::move(what)) {}
  virtual ~HeadlessFailure() = default;
  const char* what() const noexcept { return what_.c_str(); }

 private:
  std::string what_;
};

// A message, input box or file chooser that no queued answer was for.
class UnexpectedDialog : public HeadlessFailure {
  using HeadlessFailure::HeadlessFailure;
};
// A queued answer that does not fit the box (a button it lacks, other text).
class ScriptMismatch : public HeadlessFailure {
  using HeadlessFailure::HeadlessFailure;
};
// A modal window with no driver, or still open after its driver.
class ModalFailure : public HeadlessFailure {
  using HeadlessFailure::HeadlessFailure;
};
// A user action no user could have done (hidden, disabled, behind a modal).
class RefusedUserAction : public HeadlessFailure {
  using HeadlessFailure::HeadlessFailure;
};

}  // namespace kvt::headless
