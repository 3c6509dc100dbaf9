/*
 * Lays out one student's history as a column of list boxes with a staff list beside it, sized to
 * their contents and made to fit a window of fixed height. The student has to be given before the
 * load, because the load handler reads it once and builds the lists that both the screen and the
 * print use. Filling sets the heights, stacking and shortening follow from them, and the labels
 * are placed last from the final positions.
 */
#include "analysis/windows/frmStudentSummery.h"

#include <algorithm>

#include "core/services/PortCalls.h"
#include "data/StudentRecord.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kLineHeight = 260;
constexpr int kListTop = 960;
constexpr int kStaffMostHeight = 5100;
constexpr int kSummaryHeight = 6810;

}  // namespace

frmStudentSummery::frmStudentSummery(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Lay();
  OnLoad = [this] { Opened(); };
  cmdPrintSummery.OnClick = [this] {
    if (any_) PrintStudentSummary(s_, lists_);
  };
}

void frmStudentSummery::Lay() {
  SetCaption("Summary for ");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  Move(0, 0, 8505, kSummaryHeight);
  StudentName.Move(240, 120, 6135, 375);
  StudentName.SetFontSize(12);
  InfractionsLabel.SetCaption(kSummaryInfractionsLabel);
  AdminsLabel.SetCaption("Administrative Assignments");
  ConsequenceLabel.SetCaption("Consequences");
  Label2.SetCaption(kSummaryStaffLabel);
  Label2.Move(6240, 720, 2175, 240);
  // The four labels share one spot only until ParkLabels puts each above its own list during the
  // load.
  for (ui::Label* l : {&InfractionsLabel, &MinorsLabel, &AdminsLabel, &ConsequenceLabel}) l->Move(240, 720, 6135, 255);
  for (ui::ListBox* l : {&SummeryInfractionList, &SummeryMinorsList, &SummeryAdmin, &SummeryConsequenceList}) {
    l->Move(240, kListTop, 6135, kLineHeight);
  }
  SummeryStaffList.Move(6600, kListTop, 1695, kLineHeight);
  for (ui::ListBox* l : {&SummeryInfractionList, &SummeryMinorsList, &SummeryAdmin, &SummeryConsequenceList,
                         &SummeryStaffList}) {
    l->SetFontName("Courier New");
    l->SetFontSize(8.25);
  }
  for (ui::Control* c : std::initializer_list<ui::Control*>{&SummeryMinorsList, &MinorsLabel, &SummeryAdmin, &AdminsLabel})
    c->SetVisible(false);
  cmdPrintSummery.SetCaption("Print Summary");
  cmdPrintSummery.SetDefault(true);
  cmdPrintSummery.Move(6600, kListTop + kLineHeight + 200, 1695, 375);
}

void frmStudentSummery::Opened() {
  CentreOnScreen();
  MinorsLabel.SetCaption(SummaryMinorsLabel(s_));
  // Record number 0 means no student was given: the lists stay empty, any_ stays false and Print
  // Summary does nothing.
  if (student_.recordNo != 0) {
    const StudentRecord& r = student_.record;
    lists_ = SummaryListsOf(s_, r, TallyStudent(s_, r));
    any_ = true;
    StudentName.SetCaption(lists_.name);
    SetCaption("Summary for " + lists_.name);
    Fill(SummeryStaffList, lists_.staff);
    // The staff list grows by the line up to a cap: 19 names take 4940, while 20 would need 5200
    // and get 5100.
    SummeryStaffList.SetHeight(std::min(kStaffMostHeight, kLineHeight * std::max<int>(1, SummeryStaffList.ListCount())));
    // Follows the staff list's final height, so it has to come after the cap.
    cmdPrintSummery.SetTop(SummeryStaffList.Top() + SummeryStaffList.Height() + 200);
    Fill(SummeryInfractionList, lists_.infractions);
    // Visibility must be settled before Stack, which skips hidden boxes and closes the gap they
    // would leave.
    SummeryMinorsList.SetVisible(lists_.showMinors);
    SummeryAdmin.SetVisible(lists_.showDirects);
    if (lists_.showMinors) Fill(SummeryMinorsList, lists_.minors);
    if (lists_.showDirects) Fill(SummeryAdmin, lists_.directs);
    Fill(SummeryConsequenceList, lists_.consequences);
    Stack();
    const auto overflows = [this] {
      // The limit is 6810 - 260 = 6550 with one line kept free, so the consequence list may end at
      // 6290 at the lowest.
      return SummeryConsequenceList.Top() + SummeryConsequenceList.Height() + kLineHeight > kSummaryHeight - kLineHeight;
    };
    if (overflows()) ShortenBoxes();
  }
  ParkLabels();
}

void frmStudentSummery::Fill(ui::ListBox& list, const std::vector<std::string>& lines) {
  list.Clear();
  for (const std::string& line : lines) list.AddItem(line);
  // An empty list keeps the height of one line.
  list.SetHeight(kLineHeight * std::max<int>(1, list.ListCount()));
}

void frmStudentSummery::Stack() {
  // With three infractions the first box runs from 960 to 1740 and the next visible one starts at
  // 2000; the gap of 260 is where that box's label goes.
  int top = SummeryInfractionList.Top() + SummeryInfractionList.Height();
  for (ui::ListBox* l : {&SummeryMinorsList, &SummeryAdmin, &SummeryConsequenceList}) {
    if (!l->Visible()) continue;
    l->SetTop(top + kLineHeight);
    top = l->Top() + l->Height();
  }
}

void frmStudentSummery::ShortenBoxes() {
  // Equal heights: the one named last in the order Admin, Consequence, Infractions, Minors.
  ui::ListBox* const byName[] = {&SummeryAdmin, &SummeryConsequenceList, &SummeryInfractionList, &SummeryMinorsList};
  const auto bottom = [this] { return SummeryConsequenceList.Top() + SummeryConsequenceList.Height() + kLineHeight; };
  while (bottom() > kSummaryHeight - kLineHeight) {
    ui::ListBox* tallest = nullptr;
    for (ui::ListBox* l : byName)
      if (l->Visible() && (!tallest || l->Height() >= tallest->Height())) tallest = l;
    // Once the tallest visible box is down to one line there is nothing left to take, and without
    // this break the loop would not end.
    if (!tallest || tallest->Height() <= kLineHeight) break;
    tallest->SetHeight(tallest->Height() - kLineHeight);
    // Restacked after each line taken, since the bottom being tested moves only when the boxes
    // below the shortened one move up.
    Stack();
  }
}

void frmStudentSummery::ParkLabels() {
  const std::pair<ui::Label*, ui::ListBox*> pairs[] = {{&InfractionsLabel, &SummeryInfractionList},
                                                      {&MinorsLabel, &SummeryMinorsList},
                                                      {&AdminsLabel, &SummeryAdmin},
                                                      {&ConsequenceLabel, &SummeryConsequenceList}};
  for (const auto& [label, list] : pairs) {
    label->SetVisible(list->Visible());
    label->SetTop(list->Top() - 220);
  }
}

void ShowStudentSummary(ProgramState& s, const StudentOnFile& student) {
  auto* window = WindowToOpen<frmStudentSummery>(s);
  if (!window) return;
  // Opened reads the student during the load, so it has to be in place before Show.
  if (!window->Loaded()) window->ShowFor(student);
  window->Show();
}

}  // namespace kvt
