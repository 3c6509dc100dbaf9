// The KvtUpdate program.

#include "programs/CompanionMain.h"

int main() { return kvt::RunCompanionProgram("KvtUpdate"); }
