/*
 * Turns ticked levels and grades into level lists and prints them from the counts the open level
 * table window already holds. Design places the boxes once, Loaded fits the grade boxes to the
 * site's grades, and Choices translates the ticks into print orders that PrintClicked carries out.
 * Nothing is counted here, so the table window must still be open when Print is clicked.
 */
#include "printing/levels/windows/frmQuorinLevelLists.h"

#include "core/lookup/GradeText.h"
#include "core/services/TimerControl.h"
#include "core/services/PortCalls.h"
#include "printing/levels/windows/frmQuorinLevelTable.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kMostLevelListGrades = 15;
constexpr const char* kLevelBoxCaptions[] = {"Quoril Level All Stars", "Quorin Level One", "Quorin Level Two",
                                             "Quorin Level Three", "Quorin Level Four"};

}  // namespace

frmQuorinLevelLists::frmQuorinLevelLists(ui::Host& h, ProgramState& s) : ui::Form(h, kName), s_(s) {
  Design();
  OnLoad = [this] { Loaded(); };
  CheckAll.OnClick = [this] { CheckAllClicked(); };
  // Copies the value of box 0 to the 15 grade boxes, hidden ones included. That does not widen the
  // lists, because Choices stops at the number of grade codes.
  grade(0).OnClick = [this] {
    for (int g = 1; g <= kMostLevelListGrades; ++g) grade(g).SetValue(grade(0).Value());
  };
  Command1.OnClick = [this] { PrintClicked(); };
  Command2.OnClick = [this] {
    Unload();
    if (s_.core.WebTimerWasOn) StartNetworking(s_);
  };
}

void frmQuorinLevelLists::Design() {
  SetCaption("Print Quorin Level Lists");
  SetBorderStyle(ui::kBorderFixedDialog);
  Move(0, 0, 6400, 5200);
  for (int k = 0; k <= 4; ++k) {
    ui::CheckBox& box = Check.Add(k);
    box.SetCaption(kLevelBoxCaptions[k]);
    // Levels One to Four take slots 0 to 3 and the All Stars slot 5 (top 1890). Slot 4 (top 1560)
    // is left for Check All.
    box.Move(240, 240 + 330 * (k == 0 ? 5 : k - 1), 2800, 285);
  }
  CheckAll.SetCaption("Check All");
  CheckAll.Move(240, 240 + 330 * 4, 2800, 285);
  for (int g = 0; g <= kMostLevelListGrades; ++g) {
    ui::CheckBox& box = grade.Add(g);
    box.SetValue(ui::kChecked);
    box.SetVisible(false);
    box.Move(3360, 240 + 300 * std::max(g - 1, 0), 2700, 285);
  }
  grade(0).SetCaption("Whole School");
  CheckGrayLine.SetCaption("Include Gray Lines");
  CheckGrayLine.SetValue(ui::kChecked);
  CheckGrayLine.Move(240, 2460, 2800, 285);
  Frame1.SetCaption("Blind Lists");
  Frame1.Move(240, 2880, 2800, 700);
  chkBlindLists.SetCaption("Print ID numbers only");
  chkBlindLists.Move(120, 300, 2500, 285);
  Command1.SetCaption("Print");
  Command1.SetDefault(true);
  Command1.Move(1200, 4200, 1400, 400);
  Command2.SetCaption("Cancel");
  Command2.SetCancel(true);
  Command2.Move(3600, 4200, 1400, 400);
}

void frmQuorinLevelLists::Loaded() {
  CentreOnScreen();
  const std::string& codes = s_.core.kvt.GradeCodes;
  for (int g = 1; g <= kMostLevelListGrades; ++g) {
    ui::CheckBox& box = grade(g);
    // Box g stands for the code at place g - 1. Codes past the fifteenth get no box.
    const bool shown = static_cast<std::size_t>(g) <= codes.size();
    box.SetVisible(shown);
    if (!shown) continue;
    const std::string code(1, codes[static_cast<std::size_t>(g - 1)]);
    const std::string text = GradeTextOf(s_, code);
    box.SetCaption(code == "K" ? text : text + " Grade");
  }
}

void frmQuorinLevelLists::CheckAllClicked() {
  const bool all = CheckAll.Value() == ui::kChecked;
  for (int k = 1; k <= 4; ++k) Check(k).SetValue(all ? ui::kChecked : ui::kUnchecked);
  // The All Stars are not part of Check All: their box is cleared and locked while it is ticked.
  // Unticking it unlocks the box but does not bring back an earlier tick.
  if (all) Check(0).SetValue(ui::kUnchecked);
  Check(0).SetEnabled(!all);
}

std::vector<LevelListChoice> frmQuorinLevelLists::Choices() const {
  std::string grades;
  const std::string& codes = s_.core.kvt.GradeCodes;
  // With codes "678" and boxes 1 and 3 ticked, grades becomes "68".
  for (std::size_t g = 1; g <= codes.size() && g <= kMostLevelListGrades; ++g)
    if (grade(static_cast<int>(g)).Value() == ui::kChecked) grades += codes[g - 1];
  std::vector<LevelListChoice> out;
  // The box index doubles as the row number in LevelTable, so 0 must stay the All Stars.
  for (std::size_t level = 0; level <= 4; ++level) {
    if (Check(static_cast<int>(level)).Value() != ui::kChecked) continue;
    out.push_back(LevelListChoice{level, grades, CheckGrayLine.Value() == ui::kChecked,
                                  chkBlindLists.Value() == ui::kChecked});
  }
  return out;
}

void frmQuorinLevelLists::PrintClicked() {
  const ui::Form* table = ExistingWindow(s_, frmQuorinLevelTable::kName);
  // The cast also gives null when the table window does not exist. Then nothing prints, and the
  // dialog still closes.
  const auto* levels = dynamic_cast<const frmQuorinLevelTable*>(table);
  if (levels)
    for (const LevelListChoice& choice : Choices()) PrintLevelList(s_, levels->Table(), choice);
  Unload();
}

}  // namespace kvt
