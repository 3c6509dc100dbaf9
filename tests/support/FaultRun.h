#pragma once
// Runs an operation up to one fault point of platform/fs: in a child
// process that ends there (as a kill would), or in this process with the
// point failing. Both tell whether the point was reached, so a loop over
// n = 1, 2, ... covers every write, sync, rename and removal of it.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/fs/FaultPoints.h"

namespace kvt::test {

// True when the child ended at point n; false when the call finished
// before it. The call's own exceptions (ProgramEnded, FileError) count as
// finishing.
inline bool EndsAtFaultPoint(std::uint64_t n, const std::function<void()>& call) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    fault_points::Arm(n, fault_points::Action::EndProcess);
    try {
      call();
    } catch (...) {
      // Not ended at the point: the exit code says so.
    }
    ::_exit(0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) throw std::runtime_error("child crashed");
  if (WEXITSTATUS(status) == fault_points::kEndedAtFaultPoint) return true;
  if (WEXITSTATUS(status) == 0) return false;
  throw std::runtime_error("child failed");
}

// True when point n was reached and failed; the call's exceptions are
// taken as its way of reporting the failure.
inline bool FailsAtFaultPoint(std::uint64_t n, const std::function<void()>& call) {
  fault_points::Arm(n, fault_points::Action::Fail);
  try {
    call();
  } catch (...) {
    // The failure reported; whether the point was reached is what counts.
  }
  const bool reached = fault_points::Passed() >= n;
  fault_points::Disarm();
  return reached;
}

// The two ways a sweep cuts a writer short at point n.
enum class Cut { Fails, Ends };

inline bool CutAt(Cut cut, std::uint64_t n, const std::function<void()>& call) {
  return cut == Cut::Fails ? FailsAtFaultPoint(n, call) : EndsAtFaultPoint(n, call);
}

// For its lifetime the folder refuses to rename over a file as a share
// does (refusal: EEXIST, EACCES, EPERM; 0 for a folder that does not).
struct RenamesOver {
  explicit RenamesOver(int refusal) { fault_points::RefuseRenamingOver(refusal); }
  ~RenamesOver() { fault_points::RefuseRenamingOver(0); }
  RenamesOver(const RenamesOver&) = delete;
  RenamesOver& operator=(const RenamesOver&) = delete;
};

// "failed at 3", "ended at 3": which cut a sweep's failure came from.
inline std::string CutText(Cut cut, std::uint64_t n) {
  return std::string(cut == Cut::Fails ? "failed" : "ended") + " at " + std::to_string(n);
}

}  // namespace kvt::test
