#include "platform/headless/tool/ProgramTable.h"

#include "startup/KvtProgram.h"

namespace kvt::headless {

// Each program's headless entry registers here.
void RegisterScenarioPrograms(ProgramRegistry& programs) { programs.Register("KVT", RunKvtHeadless); }

}  // namespace kvt::headless
