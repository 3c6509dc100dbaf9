/*
 * Shows a table of consequence counts with a legend, a refresh button and a print button. Lay
 * builds the labels once, with the rows hidden. Count first shows zeros, then checks the dates and
 * grades and shows the real counts; Show keeps what it displays in counts_, and Print uses those
 * counts with the titles on screen. Row r means the same consequence in the label arrays and in
 * the counts.
 */
#include "analysis/windows/ConsequenceCountPanel.h"

#include "core/services/UserTalk.h"
#include "platform/ui/Colors.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr Color kYellowRow = ui::Rgb(255, 255, 192);
constexpr Color kGreenRow = ui::Rgb(192, 255, 192);
constexpr int kRowTop = 480;
constexpr int kRowStep = 240;
constexpr int kTitleWidth = 2055;
constexpr int kCellWidth = 600;
// C, Ky, Kn, 1, 2, 3, 4+: the frame is narrower than the table was drawn for.
constexpr int kCellLeft[] = {2220, 2820, 3420, 4020, 4620, 5220, 5820};
// The zeroCount offset of each cell after C: Ky is r + 40, Kn r, then 1, 2, 3, 4+.
constexpr int kZeroOffset[] = {40, 0, 8, 16, 24, 32};


}  // namespace

ConsequenceCountPanel::ConsequenceCountPanel(ProgramState& s, ui::Form& form, ui::Frame& frame, ReportLinks links)
    : TheConsequence(frame.AddArray<ui::Label>("TheConsequence")),
      theCount(frame.AddArray<ui::Label>("theCount")),
      zeroCount(frame.AddArray<ui::Label>("zeroCount")),
      heading(frame.AddArray<ui::Label>("lblCountHeading")),
      Label21(frame.AddArray<ui::Label>("Label21")),
      Label22(frame.AddArray<ui::Label>("Label22")),
      debugger(frame.Add<ui::Label>("debugger")),
      cmdRefresh(frame.Add<ui::CommandButton>("cmdRefresh")),
      cmdPrintTable(frame.Add<ui::CommandButton>("cmdPrintTable")),
      s_(s),
      form_(form),
      links_(std::move(links)) {
  // Must run before any Count or Show, which look up labels by index and do not add them.
  Lay(frame);
  cmdRefresh.OnClick = [this] {
    // Enabled before counting, because Count turns it off again when no grade is checked.
    cmdPrintTable.SetEnabled(true);
    Count();
    // Show fills this label every time, but it becomes visible only if the file exists under the
    // base path.
    if (s_.fs.FileExists(s_.BasePath() + "myComputer.kvt")) debugger.SetVisible(true);
  };
  cmdPrintTable.OnClick = [this] { Print(); };
}

void ConsequenceCountPanel::Lay(ui::Frame& frame) {
  (void)frame;
  for (int k = 0; k < 8; ++k) {
    ui::Label& h = heading.Add(k);
    h.SetCaption(k == 0 ? "Consequence" : kCountHeadings[k - 1]);
    if (k == 0) {
      h.Move(120, kRowTop - 240, kTitleWidth, 240);
    } else {
      h.Move(kCellLeft[k - 1], kRowTop - 240, kCellWidth, 240);
      h.SetAlignment(ui::kAlignCenter);
    }
  }
  for (int r = 0; r < kConsequenceRows; ++r) {
    const int top = kRowTop + r * kRowStep;
    const Color colour = r % 2 == 0 ? kYellowRow : kGreenRow;
    ui::Label& title = TheConsequence.Add(r);
    title.Move(120, top, kTitleWidth, kRowStep);
    ui::Label& c = theCount.Add(r);
    c.Move(kCellLeft[0], top, kCellWidth, kRowStep);
    for (ui::Label* l : {&title, &c}) l->SetBackColor(colour);
    c.SetAlignment(ui::kAlignCenter);
    for (int k = 0; k < 6; ++k) {
      // Cells are numbered in blocks of 8, one block per column, so a row number of 8 or more
      // would collide with the next block.
      ui::Label& cell = zeroCount.Add(r + 8 * k);
      cell.SetBackColor(colour);
      cell.SetAlignment(ui::kAlignCenter);
    }
    // A second loop, because the first column placed, Ky, uses index r + 40, which the loop above
    // adds last. For row 2 the cells from left to right are 42, 2, 10, 18, 26 and 34. kCellLeft[0]
    // belongs to C, hence k + 1.
    for (int k = 0; k < 6; ++k) zeroCount(r + kZeroOffset[k]).Move(kCellLeft[k + 1], top, kCellWidth, kRowStep);
    // The row stays hidden until Show finds it active.
    title.SetVisible(false);
    c.SetVisible(false);
    for (int k = 0; k < 6; ++k) zeroCount(r + 8 * k).SetVisible(false);
  }
  const int legendTop = kRowTop + kConsequenceRows * kRowStep + 120;
  for (int i = 0; i < 7; ++i) {
    Label21.Add(i).SetCaption(kLegendKeys[i]);
    Label21(i).Move(120, legendTop + i * 210, 495, 210);
    Label21(i).SetAlignment(ui::kAlignRight);
    Label22.Add(i).SetCaption(kLegendTexts[i]);
    Label22(i).Move(660, legendTop + i * 210, 4335, 210);
  }
  debugger.Move(5160, legendTop, 1215, 255);
  debugger.SetVisible(false);
  cmdRefresh.SetCaption("Refresh Data");
  cmdRefresh.Move(5160, legendTop + 360, 1215, 375);
  cmdPrintTable.SetCaption("Print Table");
  cmdPrintTable.Move(5160, legendTop + 840, 1215, 375);
}

void ConsequenceCountPanel::Count() {
  ConsequenceCounts zero;
  const auto& table = s_.core.site.ConsequenceTable;
  // Rows 0 to 6 come from table rows 1 to 7; an empty title makes the row inactive, and so hidden.
  for (std::size_t r = 0; r < 7; ++r) zero.rows[r].active = !table[r + 1][0].empty();
  zero.rows[kDoOnceRow].active = DoOnceKept(s_);
  for (int r = 0; r < kConsequenceRows; ++r) {
    const std::string title = r == kDoOnceRow ? std::string(kDoOnceCaption) : table[static_cast<std::size_t>(r + 1)][0];
    // Measured in the form's font, so that FittedTitle can fit the title to the column's width.
    const auto width = [this](const std::string& text) { return form_.host().Metrics()->TextWidth(form_.Font(), text); };
    TheConsequence(r).SetCaption(FittedTitle(title, kTitleWidth, width));
  }
  // Clears the old numbers before the checks below, so a refresh that stops early shows zeros
  // rather than the last result.
  Show(zero);
  if (!links_.datesReady()) return;
  const std::string grades = links_.grades();
  if (grades.empty()) {
    cmdPrintTable.SetEnabled(false);
    Tell(s_, "You must check at least one grade level.", ui::MsgIcon::Information, "Stop");
    return;
  }
  Show(CountConsequences(s_, grades, links_.window(), zero.rows[kDoOnceRow].active));
}

void ConsequenceCountPanel::Show(const ConsequenceCounts& counts) {
  counts_ = counts;
  for (int r = 0; r < kConsequenceRows; ++r) {
    const ConsequenceRow& row = counts.rows[static_cast<std::size_t>(r)];
    // This order must match kZeroOffset: Ky first, then Kn and 1 to 4+.
    const long cells[] = {row.ky, row.byStudents[0], row.byStudents[1], row.byStudents[2], row.byStudents[3],
                          row.byStudents[4]};
    TheConsequence(r).SetVisible(row.active);
    theCount(r).SetVisible(row.active);
    theCount(r).SetCaption(std::to_string(row.c));
    for (int k = 0; k < 6; ++k) {
      ui::Label& cell = zeroCount(r + kZeroOffset[k]);
      cell.SetVisible(row.active);
      cell.SetCaption(std::to_string(cells[k]));
    }
  }
  debugger.SetCaption(std::to_string(counts.stageTotal));
}

void ConsequenceCountPanel::Print() {
  ConsequencePrintTexts texts;
  const DateBoxes boxes = links_.boxes();
  texts.from = boxes.from;
  texts.to = boxes.to;
  texts.gradeCaptions = links_.gradeCaptions();
  // Printed titles are those on screen, already fitted to the column.
  for (int r = 0; r < kConsequenceRows; ++r) texts.captions[static_cast<std::size_t>(r)] = TheConsequence(r).Caption();
  PrintConsequenceTable(s_, counts_, texts);
}

}  // namespace kvt
