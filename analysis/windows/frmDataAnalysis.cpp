/*
 * Lays out and runs one window of report tabs that share a date window and a grade filter. The
 * constructor builds the controls, hands each report panel a set of callbacks into the window,
 * then attaches the event handlers; Opened fills the filters and shows the first tab. A rank list
 * goes from the option buttons through Options to BuildRankList, and lists_ keeps the rows behind
 * both list boxes for opening a student, printing, export and the bonus award. Changing a filter
 * empties those lists, and settingDates_ marks the moments when code, not the user, writes the
 * date boxes.
 */
#include "analysis/windows/frmDataAnalysis.h"

#include "analysis/BonusAward.h"
#include "analysis/CountLines.h"
#include "analysis/RankReport.h"
#include "analysis/windows/AnalysisHelp.h"
#include "analysis/windows/AnalysisTabs.h"
#include "analysis/windows/PlacedControl.h"
#include "analysis/windows/frmCustomPrompt.h"
#include "core/calendar/DayCode.h"
#include "core/lookup/GradeText.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/windows/WindowNames.h"
#include "platform/fs/FieldInput.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The help label starts at 5280 and is 1035 high, so it ends at 6315: past the normal height of
// 6100 but inside 6800. Ticking Help switches the window between the two heights.
constexpr int kAnalysisHeight = 6100;
constexpr int kAnalysisHelpHeight = 6800;
// The boxes are made before the grade codes are looked at, so this is also the upper limit of
// every loop that pairs a box with a code.
constexpr int kGradeBoxes = 13;
// One rectangle serves all report frames, so they lie on top of each other and ShowFrames has to
// leave just one visible. Its right edge, 2760 + 6495 = 9255, stays inside the tab strip, which
// ends at 9495.
constexpr int kReportLeft = 2760;
constexpr int kReportTop = 840;
constexpr int kReportWidth = 6495;
constexpr int kReportHeight = 4155;

long NumberIn(const ui::TextBox& box) { return static_cast<long>(Val(box.Text())); }

}  // namespace

// Lay must come before Wire: Wire dereferences the rank and award pointers that Lay sets. It also
// means that the starting values set during the layout run none of the handlers attached here.
frmDataAnalysis::frmDataAnalysis(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Lay();
  Wire();
  // Its Close buttons stand on some tabs only: Esc closes it on every tab.
  SetEscapeCloses(true);
}

// Builds the controls from the outside in: filters first, then the report frames, then the panels
// that fill them. A panel is given its frame at construction, so that frame must already be
// placed, and the callbacks it receives read the window when they are called, not now.
void frmDataAnalysis::Lay() {
  SetCaption(kAnalysisCaption);
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  Move(0, 0, 9855, kAnalysisHeight);
  DataTabStrip.Move(240, 240, 9255, 4935);
  for (const AnalysisTab& tab : kAnalysisTabs) DataTabStrip.AddTab(tab.caption);

  Placed(frameRange, "", 480, 840, 2175, 1935);
  const char* ranges[] = {"Whole Year", "Days:", "Starting/Ending:"};
  for (int i = 0; i < 3; ++i) Placed(OptRange.Add(i), ranges[i], 120, 240 + i * 300, 1935, 255);
  // Narrowed so that "Days:" ends at 120 + 735 = 855, clear of the days box that starts at 960 on
  // the same row.
  OptRange(1).SetWidth(735);
  Placed(textDaysBack, "", 960, 510, 735, 285);
  Placed(lblFrom, "from:", 120, 1200, 495, 255);
  Placed(textFrom, "", 720, 1170, 1335, 285);
  Placed(lblTo, "to:", 120, 1560, 495, 255);
  Placed(textTo, "", 720, 1530, 1335, 285);

  Placed(frameGradeIncludes, "Include grades: ", 480, 2880, 2175, 2175);
  for (int i = 0; i < kGradeBoxes; ++i) {
    ui::CheckBox& box = chkGrade.Add(i);
    // Seven boxes go in the left column and six in the right. The right column starts one row
    // lower, so both end level: box 6 at 240 + 6 * 240 = 1680 and box 12 at 480 + 5 * 240 = 1680.
    box.Move(i < 7 ? 120 : 1080, i < 7 ? 240 + i * 240 : 480 + (i - 7) * 240, 975, 240);
    // Stays hidden unless Opened finds a grade code for this index.
    box.SetVisible(false);
  }
  // Takes the same rectangle as the grade filter; ShowFrames must not show both at once.
  Placed(frameStaffIncludes, "Include:", 480, 2880, 2175, 2175);
  Placed(IncludeInfractions, "Infractions", 120, 300, 1935, 255);
  Placed(IncludeAdmins, "Adm. Actions", 120, 600, 1935, 255);
  Placed(IncludeContacts, "Home Contacts", 120, 900, 1935, 255);
  Placed(IncludeTally, "Full Tally Sheets", 120, 1200, 1935, 255);
  // Spans 840 to 5055, the top of the date frame to the bottom of the grade frame, so it can cover
  // both at once.
  Placed(frame9, "", 480, 840, 2175, 4215).SetVisible(false);
  // Not there for the user: it serves as a flag. While it is checked, clicks on the grade boxes do
  // not clear the lists.
  chkprinting.SetVisible(false);
  Placed(chkDataHelp, "Help", 240, 5280, 855, 255);
  Placed(help, "Move pointer over any object to view help.", 1200, 5280, 7215, 1035);
  help.SetWordWrap(true);
  help.SetBorderStyle(1);
  help.SetVisible(false);

  for (int i = 0; i < 3; ++i) Placed(DataFrame.Add(i), "", kReportLeft, kReportTop, kReportWidth, kReportHeight);
  staff_ = std::make_unique<StaffReportPanel>(s_, *this, DataFrame(0), StaffWindowLinks());
  LayRankFrame(DataFrame(1));
  events_ = std::make_unique<EventReportsPanel>(s_, *this, DataFrame(2), chkprinting, EventWindowLinks());
  const std::pair<ui::Frame*, const char*> reports[] = {
      {&FrameFrequent, "Frequent Infractions Report"}, {&frameAdminAssign, "Administrative Assignments"},
      {&frameEthnicity, "Ethnicity and Disproportionality"}, {&frameStuConsReport, "Student/Consequence Report"},
      {&frameStudentSummery, "Individual Student Summaries"}, {&frameConsequenceCount, "Consequence Count"}};
  // Hidden from the start, since they share the rectangle of the three DataFrame frames.
  for (const auto& [frame, caption] : reports)
    Placed(*frame, caption, kReportLeft, kReportTop, kReportWidth, kReportHeight).SetVisible(false);
  adminEthnic_ = std::make_unique<AdminEthnicPanel>(s_, *this, frameAdminAssign, frameEthnicity, AdminEthnicWindowLinks());
  frequent_ = std::make_unique<FrequentPanel>(s_, FrameFrequent, ReportWindowLinks());
  consequenceCount_ = std::make_unique<ConsequenceCountPanel>(s_, *this, frameConsequenceCount, ReportWindowLinks());
  stuCons_ = std::make_unique<StuConsPanel>(s_, frameStuConsReport, ReportWindowLinks());
  summaries_ = std::make_unique<SummaryPanel>(s_, frameStudentSummery);
  Placed(lblNotBuilt, kNotBuiltReport, kReportLeft + 240, kReportTop + 1800, kReportWidth - 480, 495);
  lblNotBuilt.SetWordWrap(true);
  lblNotBuilt.SetVisible(false);
  mnuRank.SetCaption("Rank list");
  mnuRank.SetVisible(false);
  mnuExportRank.SetCaption("Export to CSV...");
}

// Fills the pointers of the rank controls, which are null until this has run; ClearAnalysisLists
// tests RankList for that reason. All of them are set in this one pass, so a non-null RankList
// vouches for the others.
void frmDataAnalysis::LayRankFrame(ui::Frame& f) {
  Frame4 = &Placed(f.Add<ui::Frame>("Frame4"), "List", 120, 120, 1695, 735);
  optAlpha = &Placed(Frame4->Add<ui::OptionButton>("optAlpha"), "alphabetically", 120, 210, 1455, 240);
  optDemerits = &Placed(Frame4->Add<ui::OptionButton>("optDemerits"), "by demerits", 120, 450, 1455, 240);
  Frame5 = &Placed(f.Add<ui::Frame>("Frame5"), "Order", 120, 960, 1695, 735);
  optAscending = &Placed(Frame5->Add<ui::OptionButton>("optAscending"), "ascending", 120, 210, 1455, 240);
  optDescending = &Placed(Frame5->Add<ui::OptionButton>("optDescending"), "descending", 120, 450, 1455, 240);
  Frame6 = &Placed(f.Add<ui::Frame>("Frame6"), "", 120, 1800, 1755, 1335);
  optWhole = &Placed(Frame6->Add<ui::OptionButton>("optWhole"), "Whole List", 120, 240, 1455, 240);
  optTop = &Placed(Frame6->Add<ui::OptionButton>("optTop"), "Top:", 120, 600, 735, 240);
  txtRange = &Placed(Frame6->Add<ui::TextBox>("txtRange"), "", 900, 570, 495, 285);
  optLessThan = &Placed(Frame6->Add<ui::OptionButton>("optLessThan"), "Max:", 120, 960, 735, 240);
  LessThanDemerits = &Placed(Frame6->Add<ui::TextBox>("LessThanDemerits"), "", 840, 930, 435, 285);
  Label9 = &Placed(Frame6->Add<ui::Label>("Label9"), "dmrts", 1290, 975, 435, 240);
  cmdPrintRankOrder = &Placed(f.Add<ui::CommandButton>("cmdPrintRankOrder"), "Print List", 120, 3240, 1695, 315);
  cmdShowAwardFrame = &Placed(f.Add<ui::CommandButton>("cmdShowAwardFrame"), "Show \"Award Bonus\" Frame", 120,
                              3600, 2295, 375);
  RankList = &Placed(f.Add<ui::ListBox>("RankList"), "", 1920, 240, 4335, 2595);
  // Lies exactly on RankList. Ascending order shows the one and descending the other, so changing
  // the direction is a matter of visibility and needs no new scan.
  ReverseList = &Placed(f.Add<ui::ListBox>("ReverseList"), "", 1920, 240, 4335, 2595);
  for (ui::ListBox* list : {RankList, ReverseList}) {
    // Courier gives each character the same width, so text padded with spaces lines up from row to
    // row.
    list->SetFontName("Courier");
    list->SetFontSize(9.75);
  }
  rank = &Placed(f.Add<ui::Label>("rank"), "", 1920, 2880, 1935, 255);
  total = &Placed(f.Add<ui::Label>("total"), "", 1920, 3120, 1935, 255);
  cmdViewList = &Placed(f.Add<ui::CommandButton>("cmdViewList"), "View List", 4080, 2940, 915, 375);
  cmdDefaults = &Placed(f.Add<ui::CommandButton>("cmdDefaults"), "Default Settings", 5040, 2940, 1215, 375);
  SubBravos = &Placed(f.Add<ui::CheckBox>("SubBravos"), "Subtract \"Bravo Points\" ", 4080, 3420, 2295, 255);
  chkBravoOnly = &Placed(f.Add<ui::CheckBox>("chkBravoOnly"), "Show \"Bravo Points\" only", 4080, 3720, 2295, 255);
  txtRange->SetText("20");
  LessThanDemerits->SetText("0");
  optDemerits->SetValue(true);
  optDescending->SetValue(true);
  optWhole->SetValue(true);
  // Both buttons work on a built list, so they wait for ViewList to enable them.
  cmdShowAwardFrame->SetEnabled(false);
  cmdPrintRankOrder->SetEnabled(false);
  LayAwardFrame(f);
}

// The frame fills nearly all of the rank frame: 120 + 6255 = 6375 of 6495 across and 120 + 3975 =
// 4095 of 4155 down. It stays hidden until ShowAwardFrame(true).
void frmDataAnalysis::LayAwardFrame(ui::Frame& f) {
  Frame8 = &Placed(f.Add<ui::Frame>("Frame8"), "Award Bonus Bravo Points", 120, 120, 6255, 3975);
  Frame8->SetVisible(false);
  BonusPoints = &Placed(Frame8->Add<ui::TextBox>("BonusPoints"), "", 120, 435, 315, 285);
  Label10 = &Placed(Frame8->Add<ui::Label>("Label10"), "Bravo pts for <=", 480, 480, 1215, 240);
  BonusNum = &Placed(Frame8->Add<ui::TextBox>("BonusNum"), "", 1680, 435, 375, 285);
  Label11 = &Placed(Frame8->Add<ui::Label>("Label11"), "dmts", 2100, 480, 435, 240);
  Label12 = &Placed(Frame8->Add<ui::Label>("Label12"), "Use this date:", 120, 870, 1035, 240);
  BonusDate = &Placed(Frame8->Add<ui::TextBox>("BonusDate"), "", 1200, 810, 1095, 285);
  cmdViewBonusList = &Placed(Frame8->Add<ui::CommandButton>("cmdViewBonusList"), "View Bonus List", 120, 1320, 2175, 375);
  cmdPrintBonusKids = &Placed(Frame8->Add<ui::CommandButton>("cmdPrintBonusKids"), "Print this List", 120, 1800, 2175, 375);
  cmdAwardBonus = &Placed(Frame8->Add<ui::CommandButton>("cmdAwardBonus"), "Award Bonus Now", 120, 2280, 2175, 375);
  cmdBonusCancel = &Placed(Frame8->Add<ui::CommandButton>("cmdBonusCancel"), "Close \"Award Bonus\" Frame", 120, 3000,
                           2175, 375);
  BonusList = &Placed(Frame8->Add<ui::ListBox>("BonusList"), "", 2640, 240, 3495, 3180);
  BonusCount = &Placed(Frame8->Add<ui::Label>("BonusCount"), "", 2640, 3480, 3495, 255);
  BonusPoints->SetText("1");
  BonusNum->SetText("0");
  // Printing and awarding need candidates, so ViewBonusList enables them once the points and the
  // date have passed its check.
  cmdPrintBonusKids->SetEnabled(false);
  cmdAwardBonus->SetEnabled(false);
}

void frmDataAnalysis::Wire() {
  OnLoad = [this] { Opened(); };
  OnUnload = [this](int&) { StartNetworking(s_); };
  DataTabStrip.OnClick = [this] { TabClicked(); };
  // The chosen index decides which boxes can be typed in: 0 none, 1 the days, 2 the two dates.
  // Index 0 also refills the dates and works out the matching number of days.
  OptRange.Handle(&ui::OptionButton::OnClick, std::function<void(int)>([this](int i) {
    if (i == 0) {
      FillDateWindow();
      // With the flag up, the change of the days box still clears the lists, but DaysBackChanged
      // stops there and does not move the start date just filled in.
      settingDates_ = true;
      textDaysBack.SetText(DaysBackText(s_, textFrom.Text(), textTo.Text()));
      settingDates_ = false;
    }
    textDaysBack.SetEnabled(i == 1);
    textFrom.SetEnabled(i == 2);
    textTo.SetEnabled(i == 2);
  }));
  textFrom.OnChange = [this] { DateBoxChanged(); };
  textTo.OnChange = [this] { DateBoxChanged(); };
  textFrom.OnLostFocus = [this] { DateBoxLeft(textFrom); };
  textTo.OnLostFocus = [this] { DateBoxLeft(textTo); };
  textDaysBack.OnChange = [this] { DaysBackChanged(); };
  // The lists were built for the grades ticked at that time, so a click empties them. Opened ticks
  // many boxes in a row and holds chkprinting checked meanwhile to keep this from running.
  chkGrade.Handle(&ui::CheckBox::OnClick, std::function<void(int)>([this](int) {
    if (chkprinting.Value() != ui::kChecked) ClearAnalysisLists();
  }));
  // The tally box is not in the loop because it is the one being renamed: with any of these three
  // ticked it reads "Full Tally Sheets", with none "Tally Sheets Only".
  for (ui::CheckBox* box : {&IncludeInfractions, &IncludeAdmins, &IncludeContacts}) {
    box->OnClick = [this] {
      const bool any = IncludeInfractions.Value() || IncludeAdmins.Value() || IncludeContacts.Value();
      IncludeTally.SetCaption(any ? "Full Tally Sheets" : "Tally Sheets Only");
    };
  }
  chkDataHelp.OnClick = [this] {
    const bool on = chkDataHelp.Value() == ui::kChecked;
    SetHeight(on ? kAnalysisHelpHeight : kAnalysisHeight);
    help.SetVisible(on);
  };
  frameRange.OnMouseMove = [this](int, int, int, int) {
    StampLastActivity(s_);
    ShowHelp(kRangeHelp);
  };
  frameGradeIncludes.OnMouseMove = [this](int, int, int, int) {
    StampLastActivity(s_);
    ShowHelp(kGradeIncludesHelp);
  };
  textFrom.OnMouseMove = [this](int, int, int, int) { ShowHelp(kFromHelp); };
  DataTabStrip.OnMouseMove = [this](int, int, int, int) { ShowHelp(TabStripHelp(s_)); };
  WireRank();
  WireAward();
}

void frmDataAnalysis::WireRank() {
  for (ui::OptionButton* o : {optAlpha, optDemerits, optAscending, optDescending, optWhole, optTop})
    o->OnClick = [this, o] { RankOptionChosen(*o); };
  cmdViewList->OnClick = [this] { ViewList(); };
  cmdDefaults->OnClick = [this] { ResetRankOptions(); };
  chkBravoOnly->OnClick = [this] { BravoOnlyClicked(); };
  // This list runs upwards, so the rank counts from the bottom: of 30 lines, index 0 has rank 30
  // and index 29 has rank 1.
  RankList->OnClick = [this] {
    if (RankList->ListIndex() >= 0) rank->SetCaption(std::to_string(RankList->ListCount() - RankList->ListIndex()));
  };
  // Here the top line is rank 1, so the rank is the index plus one. The number also goes into the
  // "Top:" box: choosing the line with index 4 puts 5 there, ready for a list cut at that student.
  ReverseList->OnClick = [this] {
    // An index below 0 means that no line is chosen. Rank and "Top:" then keep what they had
    // instead of turning to 0.
    if (ReverseList->ListIndex() < 0) return;
    const std::string n = std::to_string(ReverseList->ListIndex() + 1);
    rank->SetCaption(n);
    txtRange->SetText(n);
  };
  // Each box goes with its own row set: RankList with ranked, ReverseList with shown. Swapping
  // them would open the wrong student, as only the line index links a line to its row.
  RankList->OnDblClick = [this] { OpenStudentOfItem(*RankList, lists_.ranked); };
  ReverseList->OnDblClick = [this] { OpenStudentOfItem(*ReverseList, lists_.shown); };
  // Handled on mouse-up because that event carries the shift keys, which decide between printing
  // and exporting.
  cmdPrintRankOrder->OnMouseUp = [this](int button, int shift, int, int) {
    if (button == ui::kLeftButton) PrintOrExport(shift);
  };
  // The menu item calls PrintOrExport without a check of its own, so the menu opens only while
  // Print List is enabled, that is, while a built list stands.
  const auto menuOnRightButton = [this](int button, int, int, int) {
    if (button == ui::kRightButton && cmdPrintRankOrder->Enabled()) PopupMenu(mnuRank);
  };
  RankList->OnMouseUp = menuOnRightButton;
  ReverseList->OnMouseUp = menuOnRightButton;
  // Passing the Ctrl mask makes PrintOrExport take its export branch, as if the button had been
  // released with Ctrl held.
  mnuExportRank.OnClick = [this] { PrintOrExport(ui::kCtrlMask); };
  cmdShowAwardFrame->OnClick = [this] { ShowAwardFrame(true); };
  for (ui::ListBox* list : {RankList, ReverseList}) list->OnMouseMove = [this](int, int, int, int) { ShowHelp(kListHelp); };
  cmdViewList->OnMouseMove = [this](int, int, int, int) {
    // Print List is disabled whenever the lists have been cleared, so its state tells the help
    // text whether a list still has to be built.
    ShowHelp(ViewListHelp(!cmdPrintRankOrder->Enabled()));
  };
  cmdPrintRankOrder->OnMouseMove = [this](int, int, int, int) { ShowHelp(kPrintListHelp); };
  cmdDefaults->OnMouseMove = [this](int, int, int, int) { ShowHelp(kDefaultsHelp); };
  cmdShowAwardFrame->OnMouseMove = [this](int, int, int, int) { ShowHelp(kShowAwardHelp); };
}

void frmDataAnalysis::WireAward() {
  cmdBonusCancel->OnClick = [this] { ShowAwardFrame(false); };
  cmdViewBonusList->OnClick = [this] { ViewBonusList(); };
  cmdAwardBonus->OnClick = [this] { AwardBonusNow(); };
  cmdPrintBonusKids->OnClick = [this] { PrintBonusKids(); };
  // The line index is used directly as an index into bonus_; ViewBonusList must go on adding one
  // line for each row, in the same order.
  BonusList->OnDblClick = [this] {
    const int i = BonusList->ListIndex();
    if (i < 0 || i >= static_cast<int>(bonus_.size())) return;
    const std::uint32_t n = RecordOfRow(s_, bonus_[static_cast<std::size_t>(i)]);
    if (n == 0) return;
    OpenWindow(s_, s_.ports.recordScreen.video, ReadStudent(s_, n));
  };
  Frame8->OnMouseMove = [this](int, int, int, int) { ShowHelp(kAwardFrameHelp); };
}

// Sets the filters to their starting state, with each known grade and each staff item ticked and
// the whole year chosen, before the first tab is shown, because that tab runs its report at once.
void frmDataAnalysis::Opened() {
  CentreOnScreen();
  TODAY(s_);
  // Held checked over the loop below, so that ticking the grade boxes does not clear the lists
  // once per box.
  chkprinting.SetValue(ui::kChecked);
  const std::string& codes = s_.core.kvt.GradeCodes;
  // Box i stands for the code at position i. With the codes "678", boxes 0 to 2 appear and 3 to 12
  // stay hidden; codes beyond the thirteenth would get no box.
  for (int i = 0; i < kGradeBoxes && i < static_cast<int>(codes.size()); ++i) {
    chkGrade(i).SetVisible(true);
    chkGrade(i).SetValue(ui::kChecked);
    chkGrade(i).SetCaption(GradeTextOf(s_, std::string(1, codes[static_cast<std::size_t>(i)])));
  }
  chkprinting.SetValue(ui::kUnchecked);
  for (ui::CheckBox* box : {&IncludeInfractions, &IncludeAdmins, &IncludeContacts, &IncludeTally})
    box->SetValue(ui::kChecked);
  OptRange(0).SetValue(true);
  textDaysBack.SetEnabled(false);
  textFrom.SetEnabled(false);
  textTo.SetEnabled(false);
  // The first tab's set-up: the window keeps its plain caption until a tab is clicked.
  DataTabStrip.SelectTab(1);
  ShowTab(1);
}

// Tabs count from 1 and the table from 0, so tab 5 takes its name from entry 4. The caption is
// rebuilt whole, which also drops a word that BravoOnlyClicked has changed in it.
void frmDataAnalysis::TabClicked() {
  const int tab = DataTabStrip.SelectedIndex();
  if (tab < 1 || tab > kAnalysisTabCount) return;
  SetCaption(std::string(kAnalysisCaption) + " - " + kAnalysisTabs[static_cast<std::size_t>(tab - 1)].reportName);
  ShowTab(tab);
}

// Closes the award frame before anything else, so a half-prepared award does not outlive a change
// of tab. The frames are switched next, and then the chosen report gets its own set-up.
void frmDataAnalysis::ShowTab(int tab) {
  ShowAwardFrame(false);
  // The custom prompt is a window of its own. Returning before ShowFrames leaves the report shown
  // so far in place behind it.
  if (tab == kCustomTab) {
    if (auto* prompt = WindowToOpen<frmCustomPrompt>(s_)) prompt->Show();
    return;
  }
  ShowFrames(tab);
  if (tab == kEthnicTab || tab == kFlaggedGroupsTab) adminEthnic_->EthnicTabShown(tab == kFlaggedGroupsTab);
  if (tab == 1) {
    // Filled before the report runs, because the staff panel takes its dates from these boxes
    // through StaffWindowLinks.
    FillDateWindow();
    staff_->StaffReport();
  }
  if (tab == kFrequentTab) frequent_->SetUp();
  if (tab == kStuConsTab) stuCons_->Shown();
  if (tab == kConsequenceCountTab) consequenceCount_->Count();
  if (tab == kRankOrderTab) {
    BonusDate->SetText(s_.core.dt);
    ResetRankOptions();
    FillDateWindow();
  }
}

// Picks the frame by position, so the order of this array is the order of the tabs, and the tab
// must lie from 1 to 10. The ethnicity frame stands in it twice, for tabs 4 and 9; hiding all
// frames first and showing one afterwards keeps that harmless.
void frmDataAnalysis::ShowFrames(int tab) {
  ui::Frame* const reportOf[] = {&DataFrame(0), &DataFrame(1), &DataFrame(2), &frameEthnicity, &FrameFrequent,
                                 &frameAdminAssign, &frameStuConsReport, &frameStudentSummery, &frameEthnicity,
                                 &frameConsequenceCount};
  for (ui::Frame* f : reportOf) f->SetVisible(false);
  ui::Frame& shown = *reportOf[tab - 1];
  shown.SetVisible(true);
  lblNotBuilt.SetVisible(!kAnalysisTabs[static_cast<std::size_t>(tab - 1)].built);
  // The label shares its area with the report frames, so it has to be brought to the front to be
  // seen.
  lblNotBuilt.ZOrder(0);
  frameStaffIncludes.SetVisible(tab == 1);
  // Tab 1 puts the staff choices where the grades would be; tab 8 shows neither.
  const bool noGrades = tab == 1 || tab == 8;
  frameGradeIncludes.SetVisible(!noGrades);
  frameRange.SetVisible(tab != 4 && tab != 9);
}

// The dates are written under the flag, the days box after it. That last change therefore runs
// DaysBackChanged in full: it clears the lists and, with "Days:" chosen, works out the start date
// again. When no day count comes back, the box keeps its text.
void frmDataAnalysis::FillDateWindow() {
  const DateWindowFill fill = InitDateWindow(s_);
  settingDates_ = true;
  textFrom.SetText(fill.from);
  textTo.SetText(fill.to);
  settingDates_ = false;
  if (fill.daysBack) textDaysBack.SetText(*fill.daysBack);
}

// Acts only on dates typed under "Starting/Ending:". The new day count sets off DaysBackChanged,
// which clears the lists but goes no further, since "Days:" is not the chosen option; so the two
// handlers cannot chase each other.
void frmDataAnalysis::DateBoxChanged() {
  if (settingDates_ || !OptRange(2).Value()) return;
  textDaysBack.SetText(DaysBackText(s_, textFrom.Text(), textTo.Text()));
}

// Runs on leaving the box, so a half-typed date is not rewritten under the user's hands. Text that
// yields no normalised date stays as typed, and with a data year other than the current one
// nothing is changed.
void frmDataAnalysis::DateBoxLeft(ui::TextBox& box) {
  if (!s_.core.dataYear.IsCurrent()) return;
  if (const auto text = NormalisedDate(s_, box.Text())) box.SetText(*text);
}

// Clearing stands before the guard on purpose of order: a new day count, typed or set by code,
// makes the lists out of date either way. Only a count typed under "Days:" goes on to move the
// start date.
void frmDataAnalysis::DaysBackChanged() {
  ClearAnalysisLists();
  if (settingDates_ || !OptRange(1).Value()) return;
  long days = NumberIn(textDaysBack);
  // Any count below 1 becomes 1: typing 0 puts "1" in the box. The flag makes the change event
  // this causes stop after its clearing.
  if (days < 1) {
    days = 1;
    settingDates_ = true;
    textDaysBack.SetText("1");
    settingDates_ = false;
  }
  // Counts back from the end date, so only the start moves; if no date can be worked out, the
  // start stays as it was.
  if (const auto from = FromForDaysBack(s_, textTo.Text(), days)) {
    settingDates_ = true;
    textFrom.SetText(*from);
    settingDates_ = false;
  }
}

// Empties both list boxes together with the rows behind them, so that no line index can point at a
// row of an earlier list. Print List goes off until ViewList runs again.
void frmDataAnalysis::ClearAnalysisLists() {
  if (!RankList) return;
  RankList->Clear();
  ReverseList->Clear();
  lists_ = {};
  cmdPrintRankOrder->SetEnabled(false);
  rank->SetCaption("");
  bool any = false;
  // Without a single ticked grade there is nothing to list, so View List is disabled too, and the
  // event panel is told the same.
  for (int i = 0; i < kGradeBoxes; ++i) any = any || (chkGrade(i).Visible() && chkGrade(i).Value() == ui::kChecked);
  cmdViewList->SetEnabled(any);
  if (events_) events_->Clear(any);
}

EventPanelWindow frmDataAnalysis::EventWindowLinks() {
  EventPanelWindow links;
  links.datesReady = [this] { return DatesAskedAndReady(); };
  links.filters = [this] {
    const RankOptions o = Options();
    return EventScanOptions{EventTab::Infractions, o.grades, o.fromCode, o.toCode};
  };
  links.headingLines = [this] {
    const std::string grades = Options().grades;
    // The number of ticked grades is compared with the number of codes: 4 of 4 counts as every
    // grade, 3 of 4 does not.
    const bool every = grades.size() == s_.core.kvt.GradeCodes.size();
    return EventPrintTexts{"", RangeLineOf(OptRange(0).Value(), s_.core.dt, textFrom.Text(), textTo.Text()),
                           GradeLineOf(s_, grades, every), ""};
  };
  links.clearLists = [this] { ClearAnalysisLists(); };
  links.showHelp = [this](const std::string& text) { ShowHelp(text); };
  return links;
}

AdminEthnicLinks frmDataAnalysis::AdminEthnicWindowLinks() {
  AdminEthnicLinks links;
  links.datesReady = [this] { return DatesAskedAndReady(); };
  links.request = [this] {
    const RankOptions o = Options();
    AdminReportRequest r;
    r.options = {o.grades, o.fromCode, o.toCode, OptRange(0).Value()};
    r.fromText = textFrom.Text();
    r.toText = textTo.Text();
    return r;
  };
  // Written under the flag, so DateBoxChanged does not answer by rewriting the days box.
  links.setFrom = [this](const std::string& from) {
    settingDates_ = true;
    textFrom.SetText(from);
    settingDates_ = false;
  };
  return links;
}

StaffPanelWindow frmDataAnalysis::StaffWindowLinks() {
  // The values are matched by position alone, so their order here must follow the fields of
  // StaffPanelWindow.
  return {IncludeInfractions,
          IncludeAdmins,
          IncludeContacts,
          IncludeTally,
          chkprinting,
          [this] { return DatesAskedAndReady(); },
          [this](std::string& from, std::string& to) {
            const DayWindow window = DayWindowOf(s_, Boxes());
            from = window.fromCode;
            to = window.toCode;
          },
          [this] { return RangeLineOf(OptRange(0).Value(), s_.core.dt, textFrom.Text(), textTo.Text()); },
          [this](const std::string& text) { ShowHelp(text); }};
}

ReportLinks frmDataAnalysis::ReportWindowLinks() {
  ReportLinks links;
  links.datesReady = [this] { return DatesAskedAndReady(); };
  links.grades = [this] { return Options().grades; };
  links.gradeCaptions = [this] {
    std::vector<std::string> captions;
    // Goes through the boxes in the same order as Options, so the captions line up one to one with
    // the grade codes that links.grades returns.
    for (int i = 0; i < kGradeBoxes; ++i)
      if (chkGrade(i).Visible() && chkGrade(i).Value() == ui::kChecked) captions.push_back(chkGrade(i).Caption());
    return captions;
  };
  links.window = [this] { return DayWindowOf(s_, Boxes()); };
  links.boxes = [this] { return Boxes(); };
  links.help = [this](const std::string& text) { ShowHelp(text); };
  // Unlike links.help, this sets the text even while Help is unticked; the label itself stays
  // hidden until it is ticked.
  links.helpAlways = [this](const std::string& text) { help.SetCaption(text); };
  links.close = [this] { Unload(); };
  return links;
}

// Goes back to the whole list, by demerits, descending. The alphabetical choice disables several
// of these buttons, so they are enabled before being set. The numbers typed beside "Top:" and
// "Max:" and the two Bravo boxes are left alone.
void frmDataAnalysis::ResetRankOptions() {
  rank->SetCaption("");
  total->SetCaption("");
  for (ui::OptionButton* o : {optAscending, optDescending, optDemerits, optAlpha, optWhole}) o->SetEnabled(true);
  optDescending->SetValue(true);
  optDemerits->SetValue(true);
  optWhole->SetValue(true);
}

// Direction is treated apart from the rest: both views are already filled, so ascending or
// descending just swaps the visible box and returns. The other options change which rows belong in
// the list, so they fall through to the clearing at the end.
void frmDataAnalysis::RankOptionChosen(ui::OptionButton& option) {
  if (&option == optAscending || &option == optDescending) {
    const bool ascending = &option == optAscending;
    RankList->SetVisible(ascending);
    ReverseList->SetVisible(!ascending);
    rank->SetCaption("");
    return;
  }
  // An alphabetical list has no direction and no cut by rank, so those buttons are disabled.
  // ViewList shows it in ReverseList, as it does any order but ascending. The rank label stays
  // hidden until then.
  if (&option == optAlpha) {
    for (ui::OptionButton* o : {optAscending, optDescending, optWhole, optTop}) o->SetEnabled(false);
    RankList->SetVisible(false);
    ReverseList->SetVisible(true);
    rank->SetVisible(false);
  } else if (&option == optDemerits) {
    for (ui::OptionButton* o : {optAscending, optDescending, optWhole, optTop}) o->SetEnabled(true);
    RankList->SetVisible(true);
    ReverseList->SetVisible(true);
    rank->SetVisible(false);
  } else if (&option == optWhole) {
    optDescending->SetValue(true);
    for (ui::OptionButton* o : {optAscending, optDescending, optDemerits, optAlpha}) o->SetEnabled(true);
    rank->SetCaption("");
  }
  ClearAnalysisLists();
}

// Subtracting Bravo points makes no sense in a list of nothing else, so that box is unticked and
// disabled. Turning this option off enables it again but does not bring back an earlier tick.
void frmDataAnalysis::BravoOnlyClicked() {
  const bool on = chkBravoOnly->Value() == ui::kChecked;
  SetCaption(on ? CaptionWithWord(Caption(), "Demerit", "Bravos    ") : CaptionWithWord(Caption(), "Bravo", "Demerits"));
  if (on) SubBravos->SetValue(ui::kUnchecked);
  SubBravos->SetEnabled(!on);
}

DateBoxes frmDataAnalysis::Boxes() const { return {textFrom.Text(), textTo.Text(), textDaysBack.Text()}; }

// The days box comes last and outside the flag, so DaysBackChanged still clears the lists built
// for the old dates.
void frmDataAnalysis::SetBoxes(const DateBoxes& boxes) {
  settingDates_ = true;
  textFrom.SetText(boxes.from);
  textTo.SetText(boxes.to);
  settingDates_ = false;
  textDaysBack.SetText(boxes.daysBack);
}

// DatesReady works on a copy and may alter it; the boxes are rewritten only if the start date came
// back different. Callers must ask this before they read Options, or they would work with the
// dates from before that change.
bool frmDataAnalysis::DatesAskedAndReady() {
  DateBoxes boxes = Boxes();
  const bool ready = DatesReady(s_, boxes);
  if (boxes.from != textFrom.Text()) SetBoxes(boxes);
  return ready;
}

// Takes a snapshot of the controls. Alphabetical is tested first, as an ascending or descending
// button may still be set beside it, and whatever is neither alphabetical nor ascending counts as
// descending. The numbers are read whether or not their cut is chosen; o.cut tells which one
// applies.
RankOptions frmDataAnalysis::Options() {
  RankOptions o;
  o.order = optAlpha->Value() ? RankOrder::Alphabetical
                              : (optAscending->Value() ? RankOrder::Ascending : RankOrder::Descending);
  o.cut = optTop->Value() ? RankCut::Top : (optLessThan->Value() ? RankCut::Max : RankCut::Whole);
  o.top = NumberIn(*txtRange);
  o.max = NumberIn(*LessThanDemerits);
  o.subtractBravos = SubBravos->Value() == ui::kChecked;
  o.bravoOnly = chkBravoOnly->Value() == ui::kChecked;
  const std::string& codes = s_.core.kvt.GradeCodes;
  // Builds the filter as a string of codes: with the codes "678" and the first and third boxes
  // ticked, the result is "68".
  for (int i = 0; i < kGradeBoxes && i < static_cast<int>(codes.size()); ++i)
    if (chkGrade(i).Value() == ui::kChecked) o.grades += codes[static_cast<std::size_t>(i)];
  const DayWindow window = DayWindowOf(s_, Boxes());
  o.fromCode = window.fromCode;
  o.toCode = window.toCode;
  o.currentYear = s_.core.dataYear.IsCurrent();
  return o;
}

// Checks the dates, reads the options, and only then builds the rows, replacing lists_ before the
// boxes are refilled from it. Both boxes are filled whatever the order, which lets the direction
// buttons switch views later without another scan.
void frmDataAnalysis::ViewList() {
  if (!DatesAskedAndReady()) return;
  const RankOptions o = Options();
  const std::string& word = s_.core.StudentsWord;
  lists_ = BuildRankList(s_, o, [&] { return AskYes(s_, WithdrawnQuestion(word), WithdrawnTitle(word)); });
  RankList->Clear();
  ReverseList->Clear();
  for (const std::string& item : ItemsOf(lists_.ranked)) RankList->AddItem(item);
  for (const std::string& item : ItemsOf(lists_.shown)) ReverseList->AddItem(item);
  const bool ascending = o.order == RankOrder::Ascending;
  RankList->SetVisible(ascending);
  ReverseList->SetVisible(!ascending);
  total->SetCaption(std::to_string(ReverseList->ListCount()));
  rank->SetCaption("");
  rank->SetVisible(true);
  cmdPrintRankOrder->SetEnabled(true);
  cmdShowAwardFrame->SetEnabled(true);
}

// Turns a line into a row by its index, then into a record number. The bounds check covers both no
// selection and a line without a row; record number 0 ends the call before any student is read.
void frmDataAnalysis::OpenStudentOfItem(const ui::ListBox& list, const RankView& rows) {
  const int i = list.ListIndex();
  if (i < 0 || i >= static_cast<int>(rows.size())) return;
  const std::uint32_t n = RecordOfRow(s_, rows[static_cast<std::size_t>(i)]);
  if (n == 0) return;
  OpenWindow(s_, s_.ports.recordScreen.video, ReadStudent(s_, n));
}

void frmDataAnalysis::PrintOrExport(int shift) {
  // Any one of Shift, Alt or Ctrl is enough to export; a plain click, with shift 0, prints.
  const bool exporting = (shift & (ui::kShiftMask | ui::kAltMask | ui::kCtrlMask)) != 0;
  if (!DatesAskedAndReady()) return;
  std::string path;
  if (exporting) {
    path = OpenWindowOr(s_, s_.ports.groups.showCsv, std::string(), Caption());
    // An empty path means that no file was chosen, and nothing is written or printed.
    if (path.empty()) return;
  }
  // ReverseList wins if both boxes happen to be visible; the flag passed below follows the same
  // test, so source and items come from the same view.
  ui::ListBox& source = ReverseList->Visible() ? *ReverseList : *RankList;
  const std::vector<std::string> items = RankReportSource(ItemsOf(lists_.ranked), ItemsOf(lists_.shown),
                                                          !ReverseList->Visible(), NumberIn(*txtRange),
                                                          optTop->Value());
  const RankReportTexts texts = RankReportTextsOf(chkBravoOnly->Value() == ui::kChecked, textFrom.Text(), textTo.Text());
  if (exporting) {
    ExportRankList(s_, path, texts, items);
  } else {
    PrintRankList(s_, texts, items);
  }
  // The last line read stays selected, as a click on it leaves it.
  if (!items.empty()) source.SetListIndex(static_cast<int>(items.size()) - 1);
}

// Opening starts with an empty candidate list, and awarding is disabled in both directions, so an
// award needs a fresh ViewBonusList each time the frame is opened. The call does nothing before
// the frame exists.
void frmDataAnalysis::ShowAwardFrame(bool on) {
  if (!Frame8) return;
  Frame8->SetVisible(on);
  frame9.SetVisible(on);
  // Brought to the front so that it covers the date and grade filters: they cannot be clicked
  // while candidates drawn from them are on show.
  if (on) frame9.ZOrder(0);
  cmdAwardBonus->SetEnabled(false);
  if (on) {
    BonusList->Clear();
    bonus_.clear();
    BonusCount->SetCaption("");
  } else {
    cmdViewBonusList->SetCaption("View Bonus List");
    cmdPrintBonusKids->SetEnabled(false);
  }
}

// Old candidates go before the input is checked, so after a fault the box and bonus_ are both
// empty rather than showing names for other settings.
void frmDataAnalysis::ViewBonusList() {
  BonusList->Clear();
  bonus_.clear();
  if (const auto fault = BonusInputFault(s_, BonusPoints->Text(), BonusDate->Text())) {
    Tell(s_, *fault);
    return;
  }
  BonusList->SetVisible(true);
  // Chosen from the rows of the last View List without a new scan, so its dates, grades and cut
  // also limit who can get the bonus.
  bonus_ = BonusCandidates(lists_.shown, NumberIn(*BonusNum));
  // Each line is read as a click on it reads it: the last one stays chosen.
  if (ReverseList->ListCount() > 0) ReverseList->SetListIndex(ReverseList->ListCount() - 1);
  for (const RankRow& row : bonus_) BonusList->AddItem(ItemName(row.Item()));
  BonusCount->SetCaption(BonusCountText(bonus_.size()));
  cmdViewBonusList->SetCaption("Refresh Bonus List");
  cmdAwardBonus->SetEnabled(true);
  cmdPrintBonusKids->SetEnabled(true);
}

// The points and date are checked again here, because both boxes can be edited after the list was
// viewed. The award goes to the rows in bonus_, after the local-only warning, if there is one, and
// the final question have both been answered with yes.
void frmDataAnalysis::AwardBonusNow() {
  const std::string points = BonusPoints->Text(), date = BonusDate->Text();
  if (const auto fault = BonusInputFault(s_, points, date)) {
    Tell(s_, *fault);
    return;
  }
  if (const auto warning = LocalOnlyWarning(s_, MainCaption())) {
    if (!AskYes(s_, *warning, "Award Bonus Points")) return;
  }
  const bool yes = AskYes(s_, BonusQuestion(bonus_.size(), points, date), "Award Bonus Points");
  if (yes) {
    // The points are handed over as one character, not as a number: "3" goes in as '3'.
    const BonusOutcome outcome = AwardBonus(s_, bonus_, points[0], DateCode(s_, date));
    // Disabled straight after the award, so a second click cannot give the same list its points
    // again; viewing the list anew enables it.
    cmdAwardBonus->SetEnabled(false);
    // The award counts as whole only if there is no failure text and nobody was left out;
    // otherwise the message carries the exclamation icon.
    const bool whole = outcome.failure.empty() && outcome.notAwarded.empty();
    Tell(s_, BonusOutcomeMessage(outcome), whole ? ui::MsgIcon::None : ui::MsgIcon::Exclamation);
  }
  // Ends with no line chosen in the rank list.
  if (ReverseList->ListCount() > 0) {
    ReverseList->SetListIndex(0);
    ReverseList->SetListIndex(-1);
  }
}

// Prints the names as they stand in the list box, but takes the points and date from their boxes
// at this moment, not from when the list was viewed.
void frmDataAnalysis::PrintBonusKids() {
  std::vector<std::string> names;
  for (int i = 0; i < BonusList->ListCount(); ++i) names.push_back(BonusList->List(i));
  PrintBonusList(s_, names, BonusPoints->Text(), BonusDate->Text());
  if (BonusList->ListCount() > 0) {
    BonusList->SetListIndex(0);
    BonusList->SetListIndex(-1);
  }
  Tell(s_, "Your list has been sent to the printer.");
}

void frmDataAnalysis::ShowHelp(const std::string& text) {
  if (chkDataHelp.Value() == ui::kChecked) help.SetCaption(text);
}

// Gives an empty string when the main window is not open, so LocalOnlyWarning gets a text in
// either case.
std::string frmDataAnalysis::MainCaption() const {
  const ui::Form* main = ExistingWindow(s_, kMainWindowName);
  return main ? main->Caption() : std::string();
}

void ShowDataAnalysis(ProgramState& s) {
  auto* window = WindowToOpen<frmDataAnalysis>(s);
  // Without a window to show, the call ends quietly.
  if (!window) return;
  window->Show();
}

}  // namespace kvt
