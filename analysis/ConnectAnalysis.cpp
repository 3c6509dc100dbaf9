#include "analysis/ConnectAnalysis.h"

#include <memory>

#include "analysis/windows/frmDataAnalysis.h"
#include "analysis/windows/frmDemeritHistory.h"
#include "analysis/windows/frmExtensions.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectAnalysis(ProgramState& s) {
  if (s.forms) s.forms->Register<frmDataAnalysis>([&s] { return std::make_unique<frmDataAnalysis>(*s.host, s); });
  if (s.forms) s.forms->Register<frmExtensions>([&s] { return std::make_unique<frmExtensions>(*s.host, s); });
  if (s.forms) s.forms->Register<frmDemeritHistory>([&s] { return std::make_unique<frmDemeritHistory>(*s.host, s); });
  s.ports.analysis.showDataAnalysis = ShowDataAnalysis;
  s.ports.analysis.demeritHistory = ShowDemeritHistory;
}

}  // namespace kvt
