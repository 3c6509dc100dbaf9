/*
 * Shows one line per student in a list box, prints the titles on the window's own surface, and
 * turns a double-clicked line back into a student record. Scanning sets a state in which losing
 * the activation does not unload the window; ShowList ends it and replaces the rows and the lines
 * together. A list index leads through rowOf to an entry of rows_, so the list box, lines_ and
 * rows_ have to be changed as one.
 */
#include "analysis/windows/frmStuConsReport.h"

#include "analysis/RankList.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "platform/ui/Colors.h"
#include "state/ProgramState.h"

namespace kvt {

frmStuConsReport::frmStuConsReport(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("Student/Consequence Report");
  SetShowInTaskbar(false);
  // No Close button: Esc closes it as its close box does.
  SetEscapeCloses(true);
  SetBackColor(ui::Rgb(255, 255, 255));
  Move(0, 0, 9075, 5775);
  StuConsList.Move(5040, 120, 3855, 5130);
  StuConsList.SetFontName("Courier New");
  cmdPrintStudConsReport.SetCaption("Print Report");
  cmdPrintStudConsReport.Move(120, 4680, 1695, 375);
  OnLoad = [this] { CentreOnScreen(); };
  OnDeactivate = [this] {
    if (!scanning_) Unload();
  };
  StuConsList.OnDblClick = [this] { OpenLine(); };
  cmdPrintStudConsReport.OnClick = [this] {
    if (printTexts) PrintStuConsReport(s_, lines_.lines, printTexts());
  };
}

void frmStuConsReport::Scanning() {
  scanning_ = true;
  Cls();
  Print(" Scanning Student Data");
}

void frmStuConsReport::ShowList(const std::vector<StuConsRow>& rows, bool split, const std::vector<std::string>& titles) {
  scanning_ = false;
  Show();
  rows_ = rows;
  lines_ = StuConsLinesOf(rows_, split);
  StuConsList.Clear();
  for (const std::string& line : lines_.lines) StuConsList.AddItem(line);
  Cls();
  for (const std::string& title : titles) Print(" " + title);
}

void frmStuConsReport::OpenLine() {
  const int i = StuConsList.ListIndex();
  // A negative rowOf marks a line that stands for no student; it beeps just as a double click with
  // no line selected does.
  if (i < 0 || i >= static_cast<int>(lines_.rowOf.size()) || lines_.rowOf[static_cast<std::size_t>(i)] < 0) {
    host().Beep();
    return;
  }
  const StuConsRow& row = rows_[static_cast<std::size_t>(lines_.rowOf[static_cast<std::size_t>(i)])];
  const std::uint32_t n = RecordOfRow(s_, RankRow{row.count, "", row.recordNo, row.studentId, row.storedName});
  if (n == 0) return;
  OpenWindow(s_, s_.ports.recordScreen.video, ReadStudent(s_, n));
}

}  // namespace kvt
