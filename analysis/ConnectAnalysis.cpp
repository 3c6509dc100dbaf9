/*
 * Makes the analysis part reachable from the rest of the program without the callers including its
 * windows. It registers a factory for each window with the form registry, then fills the analysis
 * ports with functions that take the program state as an argument. Without a registry the
 * factories are skipped, but the ports are still filled.
 */
#include "analysis/ConnectAnalysis.h"

#include <memory>

#include "analysis/windows/TitleDataOnTop.h"
#include "analysis/windows/frmAdminReport.h"
#include "analysis/windows/frmCustomPrompt.h"
#include "analysis/summary/StudentSummary.h"
#include "analysis/windows/frmDataAnalysis.h"
#include "analysis/windows/frmDemeritHistory.h"
#include "analysis/windows/frmEthnicity.h"
#include "analysis/windows/frmExtensions.h"
#include "analysis/windows/frmStuConsReport.h"
#include "analysis/windows/frmStudentSummery.h"
#include "analysis/windows/frmGraphDataPicker.h"
#include "analysis/windows/frmTandL.h"
#include "core/services/PortCalls.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectAnalysis(ProgramState& s) {
  // The factories hold s by reference, so the state must outlive the registry's use of them.
  // s.host is read when a factory runs, not here.
  if (s.forms) s.forms->Register<frmDataAnalysis>([&s] { return std::make_unique<frmDataAnalysis>(*s.host, s); });
  if (s.forms) s.forms->Register<frmExtensions>([&s] { return std::make_unique<frmExtensions>(*s.host, s); });
  if (s.forms) s.forms->Register<frmAdminReport>([&s] { return std::make_unique<frmAdminReport>(*s.host, s); });
  if (s.forms) s.forms->Register<frmEthnicity>([&s] { return std::make_unique<frmEthnicity>(*s.host, s); });
  if (s.forms) s.forms->Register<frmStuConsReport>([&s] { return std::make_unique<frmStuConsReport>(*s.host, s); });
  if (s.forms) s.forms->Register<frmStudentSummery>([&s] { return std::make_unique<frmStudentSummery>(*s.host, s); });
  if (s.forms) s.forms->Register<frmDemeritHistory>([&s] { return std::make_unique<frmDemeritHistory>(*s.host, s); });
  if (s.forms) s.forms->Register<frmCustomPrompt>([&s] { return std::make_unique<frmCustomPrompt>(*s.host, s); });
  if (s.forms) s.forms->Register<frmTandL>([&s] { return std::make_unique<frmTandL>(*s.host, s); });
  if (s.forms)
    s.forms->Register<frmGraphDataPicker>([&s] { return std::make_unique<frmGraphDataPicker>(*s.host, s); });
  if (s.forms) s.forms->Register<TitleDataOnTop>([&s] { return std::make_unique<TitleDataOnTop>(*s.host, s); });
  s.ports.analysis.showDataAnalysis = ShowDataAnalysis;
  s.ports.analysis.studentSummary = ShowStudentSummary;
  s.ports.analysis.printStudentSummary = PrintSummaryOf;
  s.ports.analysis.demeritHistory = ShowDemeritHistory;
  s.ports.analysis.simulateData = SimulateSchoolData;
  // A null pointer stands for no such window and gives false, so the caller needs no test of its
  // own.
  s.ports.analysis.dataAnalysisLoaded = [](ProgramState& st) {
    const auto* analysis = ExistingWindow<frmDataAnalysis>(st);
    return analysis && analysis->Loaded();
  };
  s.ports.analysis.dataAnalysisShown = [](ProgramState& st) { return WindowShown<frmDataAnalysis>(st); };
  // Closing does nothing when there is no demerit window, so this may be called at any time.
  s.ports.analysis.closeDemeritHistory = [](ProgramState& st) {
    if (auto* demerits = ExistingWindow<frmDemeritHistory>(st)) demerits->Unload();
  };
}

}  // namespace kvt
