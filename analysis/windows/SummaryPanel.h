#pragma once
// The "Student Summaries" tab: "Enter a Student" opens the summary of the
// student asked for; the other two buttons are not built.

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class SummaryPanel {
 public:
  SummaryPanel(ProgramState& s, ui::Frame& frame);

  ui::CommandButton& cmdEnterStudent;
  ui::CommandButton& cmdImport;
  ui::CommandButton& Command8;

 private:
  void EnterStudent();

  ProgramState& s_;
};

}  // namespace kvt
