/*
 * Puts three buttons in the tab's frame: the first asks for a student and opens that student's
 * summary, while the other two just say that the feature is not available.
 */
#include "analysis/windows/SummaryPanel.h"

#include "analysis/windows/frmStudentSummery.h"
#include "core/lookup/StudentLookup.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "core/windows/SharedWindows.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Left edge, width and height are shared, so callers vary the top alone; the three tops lie 720
// apart.
ui::CommandButton& Button(ui::Frame& f, const char* name, const char* caption, int top) {
  ui::CommandButton& b = f.Add<ui::CommandButton>(name);
  b.SetCaption(caption);
  b.Move(1800, top, 2895, 495);
  return b;
}

}  // namespace

SummaryPanel::SummaryPanel(ProgramState& s, ui::Frame& frame)
    : cmdEnterStudent(Button(frame, "cmdEnterStudent", "Enter a Student", 840)),
      cmdImport(Button(frame, "cmdImport", "Import a List", 1560)),
      Command8(Button(frame, "Command8", "Print Data", 2280)),
      s_(s) {
  cmdEnterStudent.OnClick = [this] { EnterStudent(); };
  cmdImport.OnClick = [this] { FeatureNotAvailable(s_); };
  Command8.OnClick = [this] { FeatureNotAvailable(s_); };
}

// The chosen student goes to the summary as a value, so a record screen
// open beside keeps its student.
void SummaryPanel::EnterStudent() {
  std::string title = "Individual Summary for:";
  const StudentAsk ask = AskStudent(s_, title);
  if (!ask.student) return;
  // Comes after the check for a chosen student, so backing out of the question leaves an open
  // summary as it was.
  if (auto* open = ExistingWindow<frmStudentSummery>(s_)) open->Unload();
  ShowStudentSummary(s_, *ask.student);
}

}  // namespace kvt
