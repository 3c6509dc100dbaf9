#include "platform/headless/tool/ProgramTable.h"

namespace kvt::headless {

// Each program's headless entry registers here ("KVT" from startup/ once
// its start-up sequence exists). Until then a scenario naming it ends with
// "no program named".
void RegisterScenarioPrograms(ProgramRegistry& programs) { (void)programs; }

}  // namespace kvt::headless
