#pragma once
// The one way to go on past a failed file step on purpose. The reason is
// written at the call, in the source, and the call does not compile
// without one. Nothing is logged: where an error is passed over, what the
// next step finds (or the next tick, the next start) is the answer.

#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/fs/FileError.h"

namespace kvt {

// Why a failed step does not matter where it is passed over: a text fixed
// in the source and never empty (either fails to compile).
class PassReason {
 public:
  // Not explicit: the literal at the call is the reason.
  consteval PassReason(const char* why) : why_(why) {
    if (why_.empty()) throw "say why the error is passed over";
  }
  constexpr std::string_view Why() const { return why_; }

 private:
  std::string_view why_;
};

// Runs step; a file error it throws (FileError, or a std::filesystem one
// from a call made without an error code) ends the step there and goes no
// further. Any other error reaches the caller. True when the step ran to
// its end.
template <class Step>
bool PassOver(PassReason why, Step&& step) {
  static_cast<void>(why);
  try {
    std::forward<Step>(step)();
    return true;
  } catch (const FileError&) {
    // Passed over for `why`.
  } catch (const std::filesystem::filesystem_error&) {
    // Passed over for `why`.
  }
  return false;
}

}  // namespace kvt
