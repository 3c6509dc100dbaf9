#pragma once
// Data analysis, as the main window and the record screen open it. Filled by ConnectAnalysis
// (analysis/).

#include <functional>

#include "data/StudentOnFile.h"
#include "state/ports/PortTypes.h"

namespace kvt {

struct AnalysisPort {
  PortWindow showDataAnalysis;  // modeless
  // The record screen's "Print Summary" (frmStudentSummery, modeless) and
  // "Demerit History" (frmDemeritHistory, modeless) for the student it
  // shows, given as the window's student.
  std::function<void(ProgramState&, const StudentOnFile&)> studentSummary;
  std::function<void(ProgramState&, const StudentOnFile&)> demeritHistory;
  // The member list's "Summaries": the summary of the given student printed
  // as a document of its own; false when it did not print.
  std::function<bool(ProgramState&, const StudentOnFile&)> printStudentSummary;
  // The site editor's time-and-location switch: entries posted before it
  // get "n/a" time-and-location lines (frmTandL's SimulateData; shows
  // frmWait, which the caller unloads).
  PortWindow simulateData;
  // The Data Analysis window made and loaded (the member list leaves out
  // its analysis mark then), and loaded and visible (the groups window
  // gives way to it).
  std::function<bool(ProgramState&)> dataAnalysisLoaded;
  std::function<bool(ProgramState&)> dataAnalysisShown;
  // frmDemeritHistory unloaded where it is open (the record screen closes).
  PortStep closeDemeritHistory;

  PortMembers Members() const {
    return {{"showDataAnalysis", bool(showDataAnalysis)},
            {"studentSummary", bool(studentSummary)},
            {"demeritHistory", bool(demeritHistory)},
            {"printStudentSummary", bool(printStudentSummary)},
            {"simulateData", bool(simulateData)},
            {"dataAnalysisLoaded", bool(dataAnalysisLoaded)},
            {"dataAnalysisShown", bool(dataAnalysisShown)},
            {"closeDemeritHistory", bool(closeDemeritHistory)}};
  }
};

}  // namespace kvt
