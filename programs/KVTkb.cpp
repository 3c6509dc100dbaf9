// The KVTkb program.

#include "programs/CompanionMain.h"

int main() { return kvt::RunCompanionProgram("KVTkb"); }
