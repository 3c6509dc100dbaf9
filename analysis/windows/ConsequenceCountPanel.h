#pragma once
// The "Consequence Count" tab: eight rows of counts (the seven stages and
// the once-only row) with their legend, "Refresh Data" and "Print Table".
// Its controls live in the tab's frame.

#include "analysis/consequences/ConsequenceCount.h"
#include "analysis/windows/ReportLinks.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class ConsequenceCountPanel {
 public:
  ConsequenceCountPanel(ProgramState& s, ui::Form& form, ui::Frame& frame, ReportLinks links);

  ui::ControlArray<ui::Label>& TheConsequence;
  ui::ControlArray<ui::Label>& theCount;
  ui::ControlArray<ui::Label>& zeroCount;  // zeroCount(r + 8k), k 0 to 5
  ui::ControlArray<ui::Label>& heading;
  ui::ControlArray<ui::Label>& Label21;
  ui::ControlArray<ui::Label>& Label22;
  ui::Label& debugger;
  ui::CommandButton& cmdRefresh;
  ui::CommandButton& cmdPrintTable;

  // ConsequenceCount: the rows set up and counted afresh.
  void Count();
  const ConsequenceCounts& Counts() const { return counts_; }

 private:
  void Lay(ui::Frame& frame);
  void Show(const ConsequenceCounts& counts);
  void Print();

  ProgramState& s_;
  ui::Form& form_;
  ReportLinks links_;
  ConsequenceCounts counts_;
};

}  // namespace kvt
