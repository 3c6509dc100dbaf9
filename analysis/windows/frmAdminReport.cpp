/*
 * Counts direct assignments each time the window loads and shows the result by item and by
 * consequence. The request has to be in place before Show(), because loading runs Opened(), which
 * scans into tally_ and lets Fill() spread it over the grids, labels and hidden list. The print
 * buttons work from that same tally_, so a printout matches the screen without a second scan.
 * Unloading calls the request's closed callback, which is how the opener learns that the window is
 * gone.
 */
#include "analysis/windows/frmAdminReport.h"

#include "analysis/CountLines.h"
#include "analysis/windows/frmDataAnalysis.h"
#include "core/calendar/DayCode.h"
#include "core/services/PortCalls.h"
#include "data/SiteTables.h"
#include "platform/ui/Colors.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kConsqRows = 6, kConsqTop = 3360, kConsqRowHeight = 255, kConsqColumnWidth = 3750;
// A title longer than a column holds is cut on screen (a label wraps into the
// row below); the printouts and the tooltip keep it whole. A column holds
// "Situation Report (see student folder)" whole.
constexpr std::size_t kConsqShownLength = 38;
constexpr Color kCountRed = 0xFF0000;

// Zero becomes an empty text, so the tables show blanks where nothing was counted.
std::string CountOrEmpty(long n) { return n > 0 ? std::to_string(n) : std::string(); }

}  // namespace

frmAdminReport::frmAdminReport(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Lay();
  OnLoad = [this] { Opened(); };
  OnUnload = [this](int&) {
    // The callback is optional, and calling an empty std::function would throw.
    if (request_.closed) request_.closed();
  };
  Command2.OnClick = [this] { Unload(); };
  Command1.OnClick = [this] { PrintAdminDetailed(s_, tally_, PrintTexts()); };
  Command3.OnClick = [this] { PrintAdminSummary(s_, tally_, PrintTexts()); };
  Command4.OnClick = [this] { PrintFrequentFlyers(s_, tally_, PrintTexts()); };
}

void frmAdminReport::Lay() {
  SetCaption(kCaption);
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  // Three columns wide enough for a consequence's whole name ("Situation
  // Report (see student folder)"), the list as wide as they are.
  Move(0, 0, 11730, 6255);
  Grid1.Move(240, 120, 11250, 2775);
  Grid1.SetFixedRows(0);
  Grid1.SetFixedCols(0);
  Grid1.SetCols(3);
  Grid1.SetFontName("Courier New");
  Grid1.SetFontSize(8.25);
  Codes.SetVisible(false);
  Codes.SetFixedRows(0);
  Codes.SetFixedCols(0);
  Codes.SetCols(static_cast<int>(kConsequenceKinds));
  counter.Move(240, 3000, 615, 255);
  Label1.Move(855, 3000, 2175, 255);
  AdminCounter.Move(3030, 3000, 615, 255);
  Label2.Move(3645, 3000, 1935, 255);
  Label1.SetCaption(" different students received");
  Label2.SetCaption(" direct assignments");
  for (ui::Label* number : {&counter, &AdminCounter}) {
    number->SetAlignment(ui::kAlignRight);
    number->SetForeColor(kCountRed);
  }
  for (int i = 0; i < static_cast<int>(kConsequenceKinds); ++i) {
    // Fills downwards, six to a column: index 8 is column 1, row 2, so left is 240 + 3750 = 3990
    // and top is 3360 + 2 * 255 = 3870.
    const int left = 240 + (i / kConsqRows) * kConsqColumnWidth;
    const int top = kConsqTop + (i % kConsqRows) * kConsqRowHeight;
    ui::Label& total = ConsqTotal.Add(i);
    total.Move(left, top, 495, kConsqRowHeight);
    total.SetAlignment(ui::kAlignRight);
    total.SetForeColor(kCountRed);
    // The number takes 495 and the name 3750 - 555 = 3195, which leaves a gap of 60 before the
    // next column.
    Consq.Add(i).Move(left + 495, top, kConsqColumnWidth - 555, kConsqRowHeight);
  }
  kidList.SetVisible(false);
  Frame1.SetCaption("Print:");
  Frame1.Move(240, 4995, 5895, 735);
  Command3.SetCaption("Summary");
  Command3.Move(120, 240, 1695, 375);
  Command1.SetCaption("Detailed Report");
  Command1.Move(1920, 240, 1815, 375);
  Command4.SetCaption("Frequent Flyers");
  Command4.Move(3840, 240, 1815, 375);
  Command2.SetCaption("Close");
  Command2.SetCancel(true);
  Command2.Move(10035, 5115, 1335, 495);
}

void frmAdminReport::Opened() {
  if (const auto* analysis = ExistingWindow<frmDataAnalysis>(s_)) {
    SetTop(analysis->Top());
    SetLeft(analysis->Left());
  }
  const AdminScanOptions& o = request_.options;
  std::string caption = AdminCaptionOf(s_, o.wholeYear, request_.fromText, request_.toText, o.grades);
  SetCaption(caption);
  // Off during the scan; Fill() turns it on once there are names to print.
  Command4.SetEnabled(false);
  tally_ = ScanAdminAssignments(s_, o);
  // The scan hands back a code when it had to move the start date; the opener gets it as date
  // text, if it asked to be told.
  if (tally_.movedFromCode && request_.moveFrom) request_.moveFrom(DateCode(s_, *tally_.movedFromCode));
  Fill();
}

void frmAdminReport::Fill() {
  const std::vector<AdminItemRow> rows = SortedItemRows(tally_);
  // One row more than there are items, so the grid keeps a row even when nothing was found.
  Grid1.SetRows(static_cast<int>(tally_.itemTexts.size()) + 1);
  // The order number column stays out of sight, as it is only the way back
  // from a sorted row to its item.
  Grid1.SetColWidth(0, 600);
  Grid1.SetColWidth(1, 10530);
  Grid1.SetColWidth(2, 0);
  for (int r = 0; r < Grid1.Rows(); ++r)
    for (int c = 0; c < 3; ++c) Grid1.SetCell(r, c, "");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = static_cast<int>(r);
    Grid1.SetCell(row, 0, std::to_string(rows[r].count));
    Grid1.SetCell(row, 1, rows[r].text);
    // The stored number is the item's index plus 101: item 0 gives 101 and item 25 gives 126.
    Grid1.SetCell(row, 2, std::to_string(101 + rows[r].item));
  }
  Codes.SetRows(std::max<int>(1, static_cast<int>(tally_.byItem.size())));
  for (std::size_t i = 0; i < tally_.byItem.size(); ++i)
    for (std::size_t c = 0; c < kConsequenceKinds; ++c)
      Codes.SetCell(static_cast<int>(i), static_cast<int>(c), CountOrEmpty(tally_.byItem[i][c]));
  for (std::size_t c = 0; c < kConsequenceKinds; ++c) {
    const int i = static_cast<int>(c);
    // Consequence counts start at 0 but their table rows start at 1, hence c + 1 here and in
    // PrintTexts().
    const std::string& title = s_.core.site.ConsequenceTable[c + 1][0];
    Consq(i).SetCaption("  " + FitToLength(title, kConsqShownLength));
    Consq(i).SetToolTipText(title);
    ConsqTotal(i).SetCaption(CountOrEmpty(tally_.consequenceTotals[c]));
  }
  counter.SetCaption(std::to_string(tally_.students));
  AdminCounter.SetCaption(std::to_string(tally_.assignments));
  kidList.Clear();
  // Subtracting from 999 turns bigger counts into smaller numbers: 12 assignments give 987 and 3
  // give 996, so ascending order puts the most frequent names first.
  for (const AdminFlyer& f : tally_.flyers) kidList.AddItem(CountText(999 - f.count) + f.name);
  Command4.SetEnabled(!tally_.flyers.empty());
}

AdminPrintTexts frmAdminReport::PrintTexts() const {
  AdminPrintTexts t;
  t.school = s_.core.School;
  // The period is taken back out of the window caption that Opened() set, so a change to the
  // caption's wording also reaches the printouts.
  t.period = PeriodTextOf(Caption(), s_.core.dt);
  for (std::size_t c = 0; c < kConsequenceKinds; ++c) t.consequences[c] = "  " + s_.core.site.ConsequenceTable[c + 1][0];
  t.studentsLabel = Label1.Caption();
  t.assignmentsLabel = Label2.Caption();
  return t;
}

bool OpenAdminReport(ProgramState& s, AdminReportRequest request) {
  auto* window = WindowToOpen<frmAdminReport>(s);
  if (!window) return false;
  // Unloading must come before Request(): it runs the closed callback of the old request, and with
  // the new one already stored the wrong callback would fire. It also makes the Show() below load,
  // and so count, again.
  if (window->Loaded()) window->Unload();
  window->Request(std::move(request));
  window->Show();
  return true;
}

}  // namespace kvt
