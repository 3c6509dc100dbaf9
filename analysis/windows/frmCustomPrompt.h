#pragma once
// "Custom Data Analysis Tool": which kind of entry the custom data window
// collects. Continue builds pull mode's "n/a" files in this station's own
// folder when the school keeps no time-and-location folder, and gives a
// school folder without any student file its "n/a" lines.

#include "analysis/custom/CustomRows.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmCustomPrompt : public ui::Form {
 public:
  static constexpr const char* kName = "frmCustomPrompt";

  frmCustomPrompt(ui::Host& host, ProgramState& s);

  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::ControlArray<ui::OptionButton>& optDataType = Frame1.AddArray<ui::OptionButton>("optDataType");
  ui::ControlArray<ui::Shape>& Bars = AddArray<ui::Shape>("Bars");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::CommandButton& cmdContinue = Add<ui::CommandButton>("cmdContinue");

  CustomKind Kind() const;
  void Continue();

 private:
  void Lay();

  ProgramState& s_;
};

// The kind the prompt has chosen; Infractions when it was never opened.
CustomKind ChosenCustomKind(const ProgramState& s);

// The site editor's switch: "n/a" lines in the school's folder for the
// entries posted before it.
void SimulateSchoolData(ProgramState& s);

}  // namespace kvt
