#pragma once
// "Quorin Level Table" (modeless): the level table of the whole school,
// levels down and grades across; "Print Table", "Print Lists" (the level
// lists, which print from the counts and record lists held here) and
// "Close". Closing it re-arms the web timer when it was on.

#include "platform/ui/Ui.h"
#include "printing/levels/LevelTable.h"

namespace kvt {

struct ProgramState;

class frmQuorinLevelTable : public ui::Form {
 public:
  static constexpr const char* kName = "frmQuorinLevelTable";

  frmQuorinLevelTable(ui::Host& h, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");  // the school
  ui::Label& Label2 = Add<ui::Label>("Label2");  // "<level word> Table for <date>"
  ui::ProgressBar& ProgressBar1 = Add<ui::ProgressBar>("ProgressBar1");
  // QX(6) the headings, QX(1)..QX(4) the levels, QX(5) the totals, QX(0) the All Stars.
  ui::ControlArray<ui::Grid>& QX = AddArray<ui::Grid>("QX");
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Print Table"
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "Print Lists"
  ui::CommandButton& Command3 = Add<ui::CommandButton>("Command3");  // "Close"

  // Counts the school afresh and fills the grids.
  void Build();
  const LevelTable& Table() const { return table_; }

 private:
  void Design();
  void Size(std::size_t grades);
  void Fill();
  void ShowButtons(bool on);
  void PrintTable();

  ProgramState& s_;
  LevelTable table_;
};

// BuildLevelTable: the table window shown, centred, and filled.
void BuildLevelTable(ProgramState& s);

}  // namespace kvt
