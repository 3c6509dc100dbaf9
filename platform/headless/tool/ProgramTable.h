#pragma once
// The programs kvt-scenario can run, by name.

#include "platform/headless/ProgramContext.h"

namespace kvt::headless {

void RegisterScenarioPrograms(ProgramRegistry& programs);

}  // namespace kvt::headless
