#pragma once
// Starting KVT on a program state with a host attached: the windows are
// registered, the main window is loaded (the start-up runs) and shown.

namespace kvt {

struct ProgramState;

void StartKvt(ProgramState& s);
// The same without the showing.
void PrepareKvt(ProgramState& s);

}  // namespace kvt

namespace kvt::headless {
class ProgramContext;
// The scenario runner's entry: a state on the runner's clock, shell and
// folders (drive c: is the data folder given), prepared but not started:
// a scenario's "show frmMain" starts it, after the answers to the boxes of
// the start-up are queued.
void RunKvtHeadless(ProgramContext& ctx);
// The same, giving the prepared state, for entries that change its seams.
ProgramState& PrepareKvtHeadless(ProgramContext& ctx);
}  // namespace kvt::headless
