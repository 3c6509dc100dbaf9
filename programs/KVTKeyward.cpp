// The KVTKeyward program.

#include "programs/CompanionMain.h"

int main() { return kvt::RunCompanionProgram("KVTKeyward"); }
