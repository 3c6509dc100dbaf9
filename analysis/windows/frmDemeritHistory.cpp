/*
 * Shows one student's demerit graph in a window with two month calendars, and prints that same
 * graph. Calendars and graph are made only while the form loads, so opening first unloads a window
 * that is still loaded, then hands over the student, then shows it. The load runs three guarded
 * steps in order: calendars, graph data into graph_, drawing. A step that throws is noted in the
 * log and the later ones still run, so the window can come up without a graph.
 */
#include "analysis/windows/frmDemeritHistory.h"

#include <exception>
#include <optional>

#include "core/calendar/DayCode.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/LogLine.h"
#include "core/services/PortCalls.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kWeekRowStep = 225;
constexpr int kDayColumn = 297;  // three Courier characters
constexpr const char* kWeekHeader = " S  M  T  W  T  F  S";

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The trace of the load.
void TraceLine(ProgramState& s, const std::string& line) {
  AppendLogLine(s, s.BasePath() + KeptStartUpLogName(s), line);
}

// A step that fails is noted and the load goes on.
template <typename F>
void HotSpot(ProgramState& s, int step, F work) {
  // The exception's own text is dropped; the step number is all that tells one failure from
  // another in the log.
  try {
    work();
  } catch (const std::exception&) {
    TraceLine(s, "hotSpot=" + std::to_string(step));
  }
}

}  // namespace

MonthRows MonthRowsOf(int year, int month, const Date& today) {
  MonthRows rows;
  rows.caption = MonthName(month) + " " + std::to_string(year);
  const int first = Weekday(Date{year, month, 1}) - 1;  // 0 = Sunday
  const int days = DaysInMonth(year, month);
  for (int day = 1; day <= days; ++day) {
    // Squares are counted from the Sunday of the first week. For August 2009 the 1st is a
    // Saturday, so first is 6: day 1 gets cell 6 (row 0, column 6) and day 31 gets cell 36 (row 5,
    // column 1). No month goes beyond cell 36, so six rows are enough.
    const int cell = first + day - 1;
    const std::size_t row = static_cast<std::size_t>(cell / 7);
    const int column = cell % 7;
    // The padding only has work to do before the 1st; every later day finds its row already filled
    // up to its own column.
    std::string& text = rows.weeks[row];
    while (static_cast<int>(text.size()) < column * 3) text += ' ';
    text += TwoDigits(day) + " ";
    if (today == Date{year, month, day}) {
      rows.todayRow = static_cast<int>(row);
      rows.todayColumn = column;
    }
  }
  for (std::string& text : rows.weeks)
    while (!text.empty() && text.back() == ' ') text.pop_back();
  return rows;
}

frmDemeritHistory::frmDemeritHistory(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("History of Demerits");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  SetBackColor(0xC0C0C0);
  Place();
  OnLoad = [this] { LoadGraph(); };
  cmdPrint.OnClick = [this] { PrintClicked(); };
}

void frmDemeritHistory::Place() {
  Move(0, 0, 9270, 6045);  // the print label below the legend stays inside
  for (int m = 0; m < 2; ++m) {
    ui::Frame& frame = MonthFrame.Add(m);
    frame.Move(m == 0 ? 4080 : 6720, 120, 2415, 1815);
  }
  // The week rows are one array over both frames: 0..6 in the first, 7..13 in the second.
  for (int m = 0; m < 2; ++m) {
    for (int row = 0; row < 7; ++row) {
      ui::Label& week = Week.Add(m * 7 + row);
      week.Move(MonthFrame(m).Left() + 60, 120 + 240 + row * kWeekRowStep, 2295, kWeekRowStep);
      week.SetFontName("Courier New");
      week.SetFontSize(8.25);
      week.SetBackStyle(0);
    }
  }
  Mark.Move(0, 0, 255, 255);
  Mark.SetFillColor(0xFF8080);
  Mark.SetFillStyle(0);
  Mark.SetBorderColor(0x0000FF);
  Mark.SetVisible(false);
  cmdPrint.SetCaption("Print");
  cmdPrint.Move(360, 5325, 735, 285);
  cmdPrint.SetAlignment(2);
  cmdPrint.SetBorderStyle(1);
}

void frmDemeritHistory::LoadGraph() {
  TraceLine(s_, "Start Demerit History Test");
  // A quarter of the free width goes to the left of the form, and 0 is the floor when the form is
  // wider than the screen.
  SetLeft(std::max(0, ScreenWidth() / 4 - Width() / 4));
  using Corner = std::optional<WindowCorner>;
  if (const Corner screen = RunStepOr(s_, s_.ports.recordScreen.recordScreenCorner, Corner())) SetTop(screen->top + 1200);
  HotSpot(s_, 1, [this] { BuildCalendars(); });
  HotSpot(s_, 2, [this] { graph_ = BuildDemeritGraph(s_, student_.record); });
  HotSpot(s_, 3, [this] {
    Surface().Cls();
    if (graph_) DrawDemeritGraph(Surface(), *graph_);
    Refresh();
  });
  if (!graph_) TraceLine(s_, "hotSpot=2");
  TraceLine(s_, "End Demerit History Test");
}

void frmDemeritHistory::BuildCalendars() {
  // The month 14 days back and the month 14 days ahead (the next when both are one).
  const Date today = SchoolToday(s_);
  const Date back = AddDays(today, -kDaysEachSide);
  Date ahead = AddDays(today, kDaysEachSide);
  // Day 28 exists in every month, and seven days later is in the next one. On 15 August both dates
  // fall in August (the 1st and the 29th), so ahead becomes 4 September.
  if (ahead.year == back.year && ahead.month == back.month) ahead = AddDays(Date{back.year, back.month, 28}, 7);
  const Date months[2] = {back, ahead};
  Mark.SetVisible(false);
  for (int m = 0; m < 2; ++m) {
    const MonthRows rows = MonthRowsOf(months[m].year, months[m].month, today);
    MonthFrame(m).SetCaption(rows.caption);
    Week(m * 7).SetCaption(kWeekHeader);
    for (int row = 0; row < 6; ++row)
      Week(m * 7 + 1 + row).SetCaption(rows.weeks[static_cast<std::size_t>(row)]);
    if (rows.todayRow >= 0) {
      const ui::Label& week = Week(m * 7 + 1 + rows.todayRow);
      // A day in column 3 starts 3 * 297 = 891 to the right of the label's edge; taking off 30 and
      // 15 starts the mark slightly left of and above the digits.
      Mark.Move(week.Left() + rows.todayColumn * kDayColumn - 30, week.Top() - 15);
      Mark.SetVisible(true);
      Mark.ZOrder(0);
      Week(m * 7 + 1 + rows.todayRow).ZOrder(0);  // the day stays readable over the mark
    }
  }
}

void frmDemeritHistory::PrintClicked() {
  if (!graph_) return;
  try {
    PrintDemeritGraph(s_, *graph_);
  } catch (const FileError& e) {
    Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, Caption());
  }
}

void ShowDemeritHistory(ProgramState& s, const StudentOnFile& student) {
  // With record number 0 nothing opens, and a window already up keeps its student.
  if (student.recordNo == 0) return;
  auto* w = WindowToOpen<frmDemeritHistory>(s);
  if (!w) return;
  if (w->Loaded()) w->Unload();
  w->ShowFor(student);
  w->Show();
}

}  // namespace kvt
