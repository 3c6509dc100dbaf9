#pragma once
// A print task of later work, run through its seam.

#include <functional>

namespace kvt {

struct ProgramState;

// Runs the task; an empty seam shows the not-available notice (once while
// it stays on the screen, so a task asked for per student shows it once).
void RunPrintTask(ProgramState& s, const std::function<void(ProgramState&)>& task);

}  // namespace kvt
