#include "platform/fs/FaultPoints.h"

#include <unistd.h>

#include <cerrno>

namespace kvt::fault_points {
namespace {

struct Plan {
  std::uint64_t armedAt = 0;  // 0: never
  Action action = Action::Fail;
  std::uint64_t passed = 0;
  std::function<void()> call;
};

Plan& ThePlan() {
  static Plan plan;
  return plan;
}

}  // namespace

void Arm(std::uint64_t n, Action action) { ThePlan() = Plan{n, action, 0, nullptr}; }

void ArmCall(std::uint64_t n, std::function<void()> call) { ThePlan() = Plan{n, Action::Fail, 0, std::move(call)}; }

void Disarm() { ThePlan() = Plan{}; }

std::uint64_t Passed() { return ThePlan().passed; }

std::error_code At(Kind) {
  Plan& plan = ThePlan();
  if (++plan.passed != plan.armedAt) return {};
  if (plan.call) {
    const std::function<void()> call = std::move(plan.call);
    plan.armedAt = 0;
    const std::uint64_t passed = plan.passed;
    call();
    plan.passed = passed;
    return {};
  }
  if (plan.action == Action::EndProcess) ::_exit(kEndedAtFaultPoint);
  return {EIO, std::generic_category()};
}

}  // namespace kvt::fault_points
