#pragma once
// The data-analysis window opened through its port, as the main window
// opens it, then turned to one of its tabs as a user would.

#include "BackendTestSupport.h"
#include "analysis/windows/frmDataAnalysis.h"
#include "core/services/PortCalls.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {

inline frmDataAnalysis& DataAnalysisOnTab(ProgramState& s, int tab) {
  OpenWindow(s, s.ports.analysis.showDataAnalysis);
  RunEventsFor(20);
  frmDataAnalysis& w = s.forms->Loaded<frmDataAnalysis>();
  w.DataTabStrip.UserChooseTab(tab);
  RunEventsFor(20);
  return w;
}

}  // namespace kvt::qt::testing
