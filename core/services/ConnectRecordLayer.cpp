#include "core/services/ConnectRecordLayer.h"

#include "core/windows/SharedWindows.h"
#include "core/settings/SiteRepairs.h"
#include "core/lookup/StudentLookup.h"
#include "platform/print/Printer.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectRecordLayer(ProgramState& s) {
  InstallSharedWindowSeams(s);
  ConnectStudentLookup(s);
  CoreSeams& seams = s.core.seams;
  seams.setUpBumpOption = SetUpBumpOption;
  seams.printerPageHeight = [](ProgramState& st) { return st.host->printer().ScaleHeight(); };
}

}  // namespace kvt
