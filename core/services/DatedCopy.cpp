/*
 * Turns the program clock's date into the suffix for KeepCopyAside.
 */
#include "core/services/DatedCopy.h"

#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

std::string KeepDatedCopy(ProgramState& s, const std::string& path) {
  const Date today = s.clock->Now().date;
  // Without the padding, 5 March 2021 would give 202135 instead of 20210305.
  const auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  return KeepCopyAside(s.fs, path, std::to_string(today.year) + two(today.month) + two(today.day));
}

}  // namespace kvt
