#include "platform/fs/FaultPoints.h"

#include <unistd.h>

#include <cerrno>

namespace kvt::fault_points {
namespace {

struct Plan {
  std::uint64_t armedAt = 0;  // 0: never
  Action action = Action::Fail;
  std::uint64_t passed = 0;
};

Plan& ThePlan() {
  static Plan plan;
  return plan;
}

}  // namespace

void Arm(std::uint64_t n, Action action) { ThePlan() = Plan{n, action, 0}; }

void Disarm() { ThePlan() = Plan{}; }

std::uint64_t Passed() { return ThePlan().passed; }

std::error_code At(Kind) {
  Plan& plan = ThePlan();
  if (++plan.passed != plan.armedAt) return {};
  if (plan.action == Action::EndProcess) ::_exit(kEndedAtFaultPoint);
  return {EIO, std::generic_category()};
}

}  // namespace kvt::fault_points
