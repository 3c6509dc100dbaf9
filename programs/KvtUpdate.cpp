// The KvtUpdate program.

#include "core/services/ProgramFiles.h"
#include "programs/CompanionMain.h"

int main() { return kvt::RunCompanionProgram(kvt::kUpdaterProgramFile); }
