/*
 * Lets callers pass a possibly empty function without testing it first themselves.
 */
#include "printing/PrintTask.h"

#include "core/windows/SharedWindows.h"

namespace kvt {

void RunPrintTask(ProgramState& s, const std::function<void(ProgramState&)>& task) {
  if (task) {
    task(s);
  } else {
    FeatureNotAvailable(s);
  }
}

}  // namespace kvt
