#pragma once
// Calls through the start-up's seams: a silent step does nothing while its
// seam is empty, a window shows the not-available notice.

#include <functional>

namespace kvt {

struct ProgramState;

void RunStep(ProgramState& s, const std::function<void(ProgramState&)>& step);
void OpenWindow(ProgramState& s, const std::function<void(ProgramState&)>& window);

}  // namespace kvt
