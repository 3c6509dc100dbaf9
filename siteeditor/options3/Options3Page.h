#pragma once
// The Options #3 tab on the editor's frame(6): the grade span, the
// signature line, fresh starts and options 01 to 04 saved into kvt.dat;
// options 05 to 12 done at the click, apart from saving; the parent
// contact kinds' editor opened.

#include "platform/ui/Ui.h"
#include "siteeditor/options3/Options3Print.h"
#include "siteeditor/options3/Options3Settings.h"

namespace kvt {

struct ProgramState;
class frmSiteEditor;

class Options3Page {
 public:
  Options3Page(frmSiteEditor& editor, ProgramState& s);

  ui::Frame& page;
  ui::Frame& Frame10;
  ui::ControlArray<ui::CheckBox>& chkGradeSpan;  // 0 to 14
  ui::Frame& Frame11;
  ui::OptionButton& optSigAll;
  ui::OptionButton& optSigYes;
  ui::OptionButton& optSigNo;
  ui::CheckBox& chkFreshStart;
  ui::CommandButton& cmdEditParent;
  ui::CheckBox& chkLegend;                  // 01
  ui::CheckBox& chkTotalDemerits;           // 02
  ui::CheckBox& chkPrintDemerits;           // 03
  ui::CheckBox& chkIncludeMinors;           // 04
  ui::CheckBox& chkIncludeStuNum;           // 05
  ui::CheckBox& chkAlwaysPrintComments;     // 06
  ui::CheckBox& chkExtendedRollOverWindow;  // 07
  ui::CheckBox& chkUseTimeLocation;         // 08
  ui::CheckBox& chkThresholds;              // 09
  ui::CheckBox& chkDisableSMTP;             // 10
  ui::CheckBox& chkOverRideDPX;             // 11
  ui::CheckBox& chkUseDOB;                  // 12
  ui::CheckBox& chkHelpOption3;
  ui::Label& helpOption3;

  void Load();
  void Save();
  Options3Fields Fields() const;
  // The boxes as they stand, for the printout.
  Options3Printed Printed() const;

 private:
  void Layout();
  void Wire();
  void WireHelp();
  void Show(const Options3Fields& f);
  void Changed();
  // A click-done option: the box set to what the step returns, its own
  // Click kept from running again.
  void Act(ui::CheckBox& box, const std::function<bool(bool ticked)>& step);
  void Option3Help(ui::Control& c, const char* text);

  frmSiteEditor& editor_;
  ProgramState& s_;
};

}  // namespace kvt
