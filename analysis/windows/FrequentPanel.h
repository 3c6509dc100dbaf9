#pragma once
// The "Frequent Infractions" tab: the item list of one family with its
// marks, the minimum, and the student list with its view, print, opposite
// list and hand-over to the groups window. Its controls live in the tab's
// frame.

#include <vector>

#include "analysis/frequent/FrequentInfractions.h"
#include "analysis/windows/ReportLinks.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

inline constexpr char kItemMark = '\x95';  // the bullet of Windows-1252

class FrequentPanel {
 public:
  FrequentPanel(ProgramState& s, ui::Frame& frame, ReportLinks links);

  ui::OptionButton& optStandard;
  ui::OptionButton& Option2;
  ui::OptionButton& optAdminAssign;
  ui::ListBox& InfractionsList;
  ui::Label& Label2;
  ui::TextBox& MinBox;
  ui::ListBox& stuList;
  ui::Label& Label4;
  ui::CheckBox& Check1;  // busy: the program's own stepping through the list toggles nothing
  ui::CommandButton& Command4;
  ui::CommandButton& cmdPrintFrequents;
  ui::CommandButton& cmdMarkAll;
  ui::CommandButton& cmdClearMarks;
  ui::CommandButton& cmdXport;
  ui::CommandButton& cmdOppositeList;
  ui::CommandButton& Command3;

  // The item list of the chosen family, every mark cleared (the tab shown).
  void SetUp();
  const std::vector<FrequentRow>& Rows() const { return rows_; }

 private:
  void Wire();
  FrequentFamily Family() const;
  void ResetView();
  void ItemClicked();
  void MarkEvery(bool on);
  std::optional<FrequentOptions> Checked();
  void View(int shift);
  void Print();
  void Opposite();
  void Export();
  void OpenListed();
  void ShowRows(const std::vector<FrequentRow>& rows);
  void OfferWithdrawn(std::uint32_t recordNo);

  ProgramState& s_;
  ui::Frame& frame_;
  ReportLinks links_;
  std::vector<FrequentRow> rows_;  // the student list's rows, line for line
};

}  // namespace kvt
