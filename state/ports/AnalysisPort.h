#pragma once
// Data analysis, as the main window opens it. Filled by ConnectAnalysis
// (analysis/).

#include "state/ports/PortTypes.h"

namespace kvt {

struct AnalysisPort {
  PortWindow showDataAnalysis;  // modeless

  PortMembers Members() const { return {{"showDataAnalysis", bool(showDataAnalysis)}}; }
};

}  // namespace kvt
