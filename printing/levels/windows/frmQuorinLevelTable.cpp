/*
 * Counts the students by level and grade, shows the result in seven stacked one-row grids, and
 * prints it. BuildLevelTable shows the window before Build counts, so that the progress bar can be
 * seen. Build must call Size before Fill, because Fill writes into columns that Size creates. The
 * counted table stays in the window, where the lists dialog reads it.
 */
#include "printing/levels/windows/frmQuorinLevelTable.h"

#include "core/settings/FullNetworking.h"
#include "core/services/TimerControl.h"
#include "core/services/PortCalls.h"
#include "printing/levels/LevelPrints.h"
#include "printing/levels/windows/frmQuorinLevelLists.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kLevelGridTop = 1300;
constexpr int kLevelGridRowHeight = 300;
// Top to bottom: headings, levels One to Four, totals, All Stars.
constexpr int kLevelGridOrder[] = {6, 1, 2, 3, 4, 5, 0};

}  // namespace

frmQuorinLevelTable::frmQuorinLevelTable(ui::Host& h, ProgramState& s) : ui::Form(h, kName), s_(s) {
  Design();
  Command1.OnClick = [this] { PrintTable(); };
  Command2.OnClick = [this] {
    if (auto* lists = WindowToOpen<frmQuorinLevelLists>(s_)) lists->ShowModal();
  };
  Command3.OnClick = [this] { Unload(); };
  OnUnload = [this](int&) {
    if (s_.core.WebTimerWasOn) StartNetworking(s_);
  };
}

void frmQuorinLevelTable::Design() {
  SetCaption("Quorin Level Table");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  Label1.SetFont(FontSpec{"MS Sans Serif", 12, true});
  Label1.Move(400, 120, 6000, 330);
  Label2.SetFont(FontSpec{"MS Sans Serif", 9.75, true});
  Label2.Move(400, 540, 6000, 285);
  for (int k = 0; k <= 6; ++k) {
    ui::Grid& row = QX.Add(k);
    row.SetFixedRows(0);
    row.SetFixedCols(0);
    row.SetHighLight(false);
  }
  Command1.SetCaption("Print Table");
  Command2.SetCaption("Print Lists");
  Command3.SetCaption("Close");
  Command3.SetCancel(true);
  // A provisional layout for four grades; Build sizes the window again with the site's real
  // number.
  Size(4);
}

// Columns get narrower as grades are added, which slows the growth of the window. With 3 grades,
// d0 is 840, the grid width 2 * 840 * 5 + 24 = 8424, and d is 832. The widths stay positive up to
// 17 grades.
void frmQuorinLevelTable::Size(std::size_t grades) {
  const int n = static_cast<int>(grades);
  const int d0 = 1008 - 56 * n;
  const int gridWidth = 2 * d0 * (n + 2) + 8 * n;
  const int d = 1000 - 56 * n;
  const int buttonsTop = kLevelGridTop + 7 * kLevelGridRowHeight + 300;
  Move(0, 0, gridWidth + 800, buttonsTop + 1100);
  ProgressBar1.Move(400, buttonsTop, std::max(600, gridWidth + 800 - 5000), 300);
  for (int k = 0; k < 7; ++k) {
    ui::Grid& row = QX(kLevelGridOrder[k]);
    row.SetRows(1);
    // One title column, then a count and a share for the whole school and for each grade: 9
    // columns for 3 grades.
    row.SetCols(2 * n + 3);
    row.Move(400, kLevelGridTop + k * kLevelGridRowHeight, gridWidth, kLevelGridRowHeight);
    row.SetColWidth(0, 2 * d);
    const bool heading = kLevelGridOrder[k] == 6;
    for (int c = 1; c < 2 * n + 3; ++c) {
      const bool count = c % 2 == 1;
      // The heading grid shrinks its share columns to 1 and widens the count columns, so one
      // heading stands over both cells of a pair.
      if (heading) row.SetColWidth(c, c == 1 ? 2 * d : (count ? 2 * d + 20 : 1));
      else row.SetColWidth(c, count ? d : d + 2);
    }
  }
  const int third = (gridWidth + 800) / 3;
  Command1.Move(third / 2 - 700, buttonsTop, 1400, 400);
  Command2.Move(third + third / 2 - 700, buttonsTop, 1400, 400);
  Command3.Move(2 * third + third / 2 - 700, buttonsTop, 1400, 400);
}

void frmQuorinLevelTable::ShowButtons(bool on) {
  for (ui::CommandButton* b : {&Command1, &Command2, &Command3}) b->SetVisible(on);
  ProgressBar1.SetVisible(!on);
}

void frmQuorinLevelTable::Build() {
  CoreState& c = s_.core;
  ShowButtons(false);
  SetCaption(SchoolNameShown(s_) + " - " + s_.core.LevelWord + " Table");
  Label1.SetCaption(SchoolNameShown(s_));
  Label2.SetCaption(s_.core.LevelWord + " Table for " + c.dt);
  Size(c.kvt.GradeCodes.size());
  CentreOnScreen();
  ProgressBar1.SetMin(0);
  // At least 1, so the bar's range is not empty when the school has no students.
  ProgressBar1.SetMax(std::max<double>(1, c.StudentCount));
  ProgressBar1.SetValue(0);
  table_ = BuildLevelCounts(s_, [this](std::uint32_t n) { ProgressBar1.SetValue(std::min<double>(n, ProgressBar1.Max())); });
  Fill();
  ShowButtons(true);
}

void frmQuorinLevelTable::Fill() {
  const std::size_t n = table_.gradeCodes.size();
  ui::Grid& heading = QX(6);
  heading.SetCell(0, 1, LevelAllGradesHeading(s_));
  for (std::size_t g = 1; g <= n; ++g)
    heading.SetCell(0, static_cast<int>(2 * g + 1), LevelGradeHeading(s_, table_.gradeCodes[g - 1]));
  for (int level = 1; level <= 4; ++level) QX(level).SetCell(0, 0, LevelRowTitle(s_, level));
  QX(5).SetCell(0, 0, "Totals");
  QX(0).SetCell(0, 0, "All Stars");
  for (std::size_t row = 0; row <= kLevelTotalsRow; ++row) {
    ui::Grid& grid = QX(static_cast<int>(row));
    for (std::size_t column = 0; column <= n; ++column) {
      // Column g has its count in cell 2g + 1 and its share in the next one: grade 2 uses cells 5
      // and 6.
      const int cell = static_cast<int>(column == 0 ? 1 : 2 * column + 1);
      grid.SetCell(0, cell, std::to_string(table_.Count(row, column)));
      // The totals are what the shares are measured against, so this row has none. Each share is
      // of its own column: 12 of 48 seventh graders show as 25%.
      if (row == kLevelTotalsRow) continue;
      grid.SetCell(0, cell + 1, LevelShare(table_.Count(row, column), table_.Count(kLevelTotalsRow, column)));
    }
  }
}

void frmQuorinLevelTable::PrintTable() {
  ShowButtons(false);
  // ShowButtons(false) has just shown the progress bar, but printing does not move it.
  ProgressBar1.SetVisible(false);
  try {
    PrintLevelTable(s_, table_, Label1.Caption(), Label2.Caption());
  } catch (...) {
    // Without this a failed print would leave the window with no buttons, Close included.
    ShowButtons(true);
    throw;
  }
  ShowButtons(true);
}

void BuildLevelTable(ProgramState& s) {
  auto* table = WindowToOpen<frmQuorinLevelTable>(s);
  if (!table) return;
  table->Show();
  table->Build();
}

}  // namespace kvt
