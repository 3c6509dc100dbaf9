#pragma once
// "Choose Your X and Y Data Pair": a kind of the custom data grid for the
// rows and another for the columns picked on a small grid of dots, then
// the table of counts of each pair, exported as a comma-separated file.
// The custom data window stays hidden meanwhile; its rows are read.

#include "analysis/custom/CrossTab.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmGraphDataPicker : public ui::Form {
 public:
  static constexpr const char* kName = "frmGraphDataPicker";

  frmGraphDataPicker(ui::Host& host, ProgramState& s);

  ui::Grid& Grid1 = Add<ui::Grid>("Grid1");
  ui::ControlArray<ui::Label>& Label1 = AddArray<ui::Label>("Label1");
  ui::Label& Image1 = Add<ui::Label>("Image1");
  ui::ControlArray<ui::Label>& TopTitle = AddArray<ui::Label>("TopTitle");
  ui::Image& Image2 = Add<ui::Image>("Image2");
  ui::Image& Image3 = Add<ui::Image>("Image3");
  ui::Label& HisRow = Add<ui::Label>("HisRow");
  ui::Label& HIsCol = Add<ui::Label>("HIsCol");
  ui::CommandButton& cmdReady = Add<ui::CommandButton>("cmdReady");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::Grid& Grid2 = Add<ui::Grid>("Grid2");
  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::CommandButton& cmdExport = Add<ui::CommandButton>("cmdExport");
  ui::CommandButton& cmdReset = Add<ui::CommandButton>("cmdReset");

  // The table shown, built by the last View.
  const CrossTable& Shown() const { return table_; }

 private:
  void Lay();
  void Wire();
  void Opened();
  void ClearTheDots();
  void Picked();
  void View();
  void Export();
  void Reset();
  void DrawMarks();

  ProgramState& s_;
  CrossTable table_;
  int row_ = -1, col_ = -1;
  bool notNow_ = false;  // the window moving the current cell itself: no pick
};

}  // namespace kvt
