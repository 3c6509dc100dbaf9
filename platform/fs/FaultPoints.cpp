/*
 * Counts the fault points passed and lets one process-wide plan decide what each answers. Arming,
 * failing a kind and disarming all replace the whole plan, which also restarts the count. The
 * rename refusal and the modelled share folder live outside the plan, so they outlast it.
 */
#include "platform/fs/FaultPoints.h"

#include <unistd.h>

#include <cerrno>
#include <optional>

namespace kvt::fault_points {
namespace {

struct Plan {
  std::uint64_t armedAt = 0;  // 0: never
  Action action = Action::Fail;
  std::uint64_t passed = 0;
  std::function<void()> call;
  int errorAfterCall = 0;
  std::optional<Kind> failEvery;
};

int refusedRenameOver = 0;

std::filesystem::path& SmbFolder() {
  static std::filesystem::path folder;
  return folder;
}

Plan& ThePlan() {
  static Plan plan;
  return plan;
}

}  // namespace

void Arm(std::uint64_t n, Action action) { ThePlan() = Plan{n, action, 0, nullptr, 0, std::nullopt}; }

void ArmCall(std::uint64_t n, std::function<void()> call, int errorAfter) {
  ThePlan() = Plan{n, Action::Fail, 0, std::move(call), errorAfter, std::nullopt};
}

void FailEvery(Kind kind) {
  ThePlan() = Plan{};
  ThePlan().failEvery = kind;
}

void Disarm() { ThePlan() = Plan{}; }

std::uint64_t Passed() { return ThePlan().passed; }

std::error_code At(Kind kind) {
  Plan& plan = ThePlan();
  ++plan.passed;
  if (plan.failEvery) return kind == *plan.failEvery ? std::error_code(EIO, std::generic_category()) : std::error_code();
  // The count already includes this point, so it is at least 1 and an armedAt of 0 never matches.
  if (plan.passed != plan.armedAt) return {};
  if (plan.call) {
    // Moved out and disarmed before it runs, so points passed inside call cannot start it again.
    // The count is put back afterwards.
    const std::function<void()> call = std::move(plan.call);
    plan.armedAt = 0;
    const std::uint64_t passed = plan.passed;
    const int errorAfter = plan.errorAfterCall;
    call();
    plan.passed = passed;
    if (errorAfter != 0) return {errorAfter, std::generic_category()};
    return {};
  }
  // _exit runs no destructors or exit handlers and flushes no stdio buffers.
  if (plan.action == Action::EndProcess) ::_exit(kEndedAtFaultPoint);
  return {EIO, std::generic_category()};
}

void RefuseRenamingOver(int error) { refusedRenameOver = error; }

int RenamingOverRefused() { return refusedRenameOver; }

void ModelSmbShare(const std::filesystem::path& folder) { SmbFolder() = folder; }

const std::filesystem::path& SmbShareModelled() { return SmbFolder(); }

}  // namespace kvt::fault_points
