#pragma once
// The "Student/Cons. Rprt" tab: the consequence boxes, what to count, the
// split option, "View List" (which opens the report window) and the CSV
// export. Its controls live in the tab's frame.

#include <string>
#include <vector>

#include "analysis/consequences/StudentConsequences.h"
#include "analysis/windows/ReportLinks.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class StuConsPanel {
 public:
  StuConsPanel(ProgramState& s, ui::Frame& frame, ReportLinks links);

  ui::ControlArray<ui::CheckBox>& chkCons;
  ui::Frame& Frame3;
  ui::OptionButton& optAdminOnly;
  ui::OptionButton& optInfractionsOnly;
  ui::OptionButton& optCountBoth;
  ui::CheckBox& chkSplitCounts;
  ui::Label& Label5;
  ui::CommandButton& cmdViewStuConsList;
  ui::CommandButton& cmdCheckAll;
  ui::CommandButton& Command6;
  ui::Frame& Frame10;
  ui::Image& Image2;
  ui::Label& lblExport;

  // The tab shown: the boxes captioned from the consequence table, the
  // 'Once Only' box while DoOnce.dat is kept.
  void Shown();
  // The choices as the boxes stand; nullopt after telling what is missing.
  std::optional<StuConsOptions> Choices();
  StuConsKinds Kinds() const;
  // The titles of the chosen boxes, as the report shows and prints them.
  std::vector<std::string> ChosenTitles() const;

 private:
  void Lay();
  void ViewList();
  void Export();

  ProgramState& s_;
  ui::Frame& frame_;
  ReportLinks links_;
};

}  // namespace kvt
