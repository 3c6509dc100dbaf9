#pragma once
// "Student/Consequence Report": the students of the last "View List", one
// line each, with the chosen consequences' titles on the window's surface.
// It closes itself when it stops being the active window; a double click
// opens the student of the line by its record, never by its text.

#include <vector>

#include "analysis/consequences/StudentConsequences.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmStuConsReport : public ui::Form {
 public:
  static constexpr const char* kName = "frmStuConsReport";

  frmStuConsReport(ui::Host& host, ProgramState& s);

  ui::ListBox& StuConsList = Add<ui::ListBox>("StuConsList");
  ui::CommandButton& cmdPrintStudConsReport = Add<ui::CommandButton>("cmdPrintStudConsReport");

  void Scanning();
  void ShowList(const std::vector<StuConsRow>& rows, bool split, const std::vector<std::string>& titles);
  // Print Report reads the count option and dates as they stand now.
  std::function<StuConsPrintTexts()> printTexts;

 private:
  void OpenLine();

  ProgramState& s_;
  bool scanning_ = false;  // the count's own wait window takes the activation for a while
  std::vector<StuConsRow> rows_;
  StuConsLines lines_;
};

}  // namespace kvt
