#pragma once
// The programs kvt-scenario can run, by name, and their headless
// preparation: kept beside the scenario tool so that the shipped programs
// never link the headless host.

#include "platform/headless/ProgramContext.h"

namespace kvt {
struct ProgramState;
struct KeywardSession;
struct CompanionState;
}

namespace kvt::headless {

void RegisterScenarioPrograms(ProgramRegistry& programs);

// KVT on the runner's clock, shell and folders (drive c: is the data
// folder given), prepared but not started: a scenario's "show frmMain"
// starts it, after the answers to the boxes of the start-up are queued.
void RunKvtHeadless(ProgramContext& ctx);
// The same, giving the prepared state, for tests that fill its ports.
ProgramState& PrepareKvtHeadless(ProgramContext& ctx);

// KVTKeyward on the runner's clock and folders, its windows registered but
// not shown: a scenario's "show frmKVTkeyward" starts it.
void RunKeywardHeadless(ProgramContext& ctx);
KeywardSession& PrepareKeywardHeadless(ProgramContext& ctx);

// KVTkb on the runner's recording shell: it starts KVT of the program
// folder and ends (ProgramEnded, its exit code).
void RunLauncherHeadless(ProgramContext& ctx);
// KvtUpdate on the runner's clock and folders, started at once: its
// window shows when the marker is beside it, and its timer does the copy.
void RunUpdaterHeadless(ProgramContext& ctx);
CompanionState& PrepareUpdaterHeadless(ProgramContext& ctx);

}  // namespace kvt::headless
