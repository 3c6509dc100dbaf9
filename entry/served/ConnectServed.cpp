/*
 * Registers the window's factory, if there is a form registry, and sets the entry port that opens
 * the window.
 */
#include "entry/served/ConnectServed.h"

#include <memory>

#include "core/services/PortCalls.h"
#include "entry/served/frmMarkConsServed.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectServed(ProgramState& s) {
  if (s.forms) s.forms->Register<frmMarkConsServed>([&s] { return std::make_unique<frmMarkConsServed>(*s.host, s); });
  s.ports.entry.servedConsequence = ShowMarkConsServed;
}

}  // namespace kvt
