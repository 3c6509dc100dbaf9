#pragma once
// "KVT Data Analysis": the tab strip of the analysis reports with the date
// window and the grade filter they share, and the rank order with its
// views, printing, export and the bonus Bravo award. The window holds no
// data of its own: each report reads the student file afresh. Its scans
// pause the main window's timers until it closes.

#include <memory>
#include <string>
#include <vector>

#include "analysis/DateWindow.h"
#include "analysis/RankList.h"
#include "analysis/windows/AdminEthnicPanel.h"
#include "analysis/windows/ConsequenceCountPanel.h"
#include "analysis/windows/EventReportsPanel.h"
#include "analysis/windows/FrequentPanel.h"
#include "analysis/windows/StaffReportPanel.h"
#include "analysis/windows/StuConsPanel.h"
#include "analysis/windows/SummaryPanel.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmDataAnalysis : public ui::Form {
 public:
  static constexpr const char* kName = "frmDataAnalysis";

  frmDataAnalysis(ui::Host& host, ProgramState& s);

  ui::TabStrip& DataTabStrip = Add<ui::TabStrip>("DataTabStrip");
  ui::Frame& frameRange = Add<ui::Frame>("frameRange");
  ui::ControlArray<ui::OptionButton>& OptRange = frameRange.AddArray<ui::OptionButton>("OptRange");
  ui::Label& lblFrom = frameRange.Add<ui::Label>("lblFrom");
  ui::TextBox& textFrom = frameRange.Add<ui::TextBox>("textFrom");
  ui::Label& lblTo = frameRange.Add<ui::Label>("lblTo");
  ui::TextBox& textTo = frameRange.Add<ui::TextBox>("textTo");
  ui::TextBox& textDaysBack = frameRange.Add<ui::TextBox>("textDaysBack");
  ui::Frame& frameGradeIncludes = Add<ui::Frame>("frameGradeIncludes");
  ui::ControlArray<ui::CheckBox>& chkGrade = frameGradeIncludes.AddArray<ui::CheckBox>("chkGrade");
  ui::Frame& frameStaffIncludes = Add<ui::Frame>("frameStaffIncludes");
  ui::CheckBox& IncludeInfractions = frameStaffIncludes.Add<ui::CheckBox>("IncludeInfractions");
  ui::CheckBox& IncludeAdmins = frameStaffIncludes.Add<ui::CheckBox>("IncludeAdmins");
  ui::CheckBox& IncludeContacts = frameStaffIncludes.Add<ui::CheckBox>("IncludeContacts");
  ui::CheckBox& IncludeTally = frameStaffIncludes.Add<ui::CheckBox>("IncludeTally");
  ui::Frame& frame9 = Add<ui::Frame>("frame9");  // covers the filters while the award frame is shown
  ui::CheckBox& chkprinting = Add<ui::CheckBox>("chkprinting");
  ui::CheckBox& chkDataHelp = Add<ui::CheckBox>("chkDataHelp");
  ui::Label& help = Add<ui::Label>("help");

  // The report frames; those of reports not built yet say so.
  ui::ControlArray<ui::Frame>& DataFrame = AddArray<ui::Frame>("DataFrame");
  ui::Frame& FrameFrequent = Add<ui::Frame>("FrameFrequent");
  ui::Frame& frameAdminAssign = Add<ui::Frame>("frameAdminAssign");
  ui::Frame& frameEthnicity = Add<ui::Frame>("frameEthnicity");
  ui::Frame& frameStuConsReport = Add<ui::Frame>("frameStuConsReport");
  ui::Frame& frameStudentSummery = Add<ui::Frame>("frameStudentSummery");
  ui::Frame& frameConsequenceCount = Add<ui::Frame>("frameConsequenceCount");
  ui::Label& lblNotBuilt = Add<ui::Label>("lblNotBuilt");

  // The rank order, inside DataFrame(1).
  ui::Frame* Frame4 = nullptr;
  ui::OptionButton* optAlpha = nullptr;
  ui::OptionButton* optDemerits = nullptr;
  ui::Frame* Frame5 = nullptr;
  ui::OptionButton* optAscending = nullptr;
  ui::OptionButton* optDescending = nullptr;
  ui::Frame* Frame6 = nullptr;
  ui::OptionButton* optWhole = nullptr;
  ui::OptionButton* optTop = nullptr;
  ui::TextBox* txtRange = nullptr;
  ui::OptionButton* optLessThan = nullptr;
  ui::TextBox* LessThanDemerits = nullptr;
  ui::Label* Label9 = nullptr;
  ui::CommandButton* cmdPrintRankOrder = nullptr;
  ui::CommandButton* cmdShowAwardFrame = nullptr;
  ui::ListBox* RankList = nullptr;
  ui::ListBox* ReverseList = nullptr;
  ui::Label* rank = nullptr;
  ui::Label* total = nullptr;
  ui::CommandButton* cmdViewList = nullptr;
  ui::CommandButton* cmdDefaults = nullptr;
  ui::CheckBox* SubBravos = nullptr;
  ui::CheckBox* chkBravoOnly = nullptr;
  // The award frame, inside DataFrame(1) over the rank controls.
  ui::Frame* Frame8 = nullptr;
  ui::TextBox* BonusPoints = nullptr;
  ui::Label* Label10 = nullptr;
  ui::TextBox* BonusNum = nullptr;
  ui::Label* Label11 = nullptr;
  ui::Label* Label12 = nullptr;
  ui::TextBox* BonusDate = nullptr;
  ui::CommandButton* cmdViewBonusList = nullptr;
  ui::CommandButton* cmdPrintBonusKids = nullptr;
  ui::CommandButton* cmdAwardBonus = nullptr;
  ui::CommandButton* cmdBonusCancel = nullptr;
  ui::ListBox* BonusList = nullptr;
  ui::Label* BonusCount = nullptr;
  // The export, also from the lists' context menu (Alt-click is often the
  // window manager's).
  ui::Menu& mnuRank = Add<ui::Menu>("mnuRank");
  ui::Menu& mnuExportRank = mnuRank.Add<ui::Menu>("mnuExportRank");

  // The "Staff Member Rprt" tab, inside DataFrame(0).
  StaffReportPanel& StaffTab() { return *staff_; }
  // The "Event Rpts" tab, inside DataFrame(2).
  EventReportsPanel& Events() { return *events_; }
  // The "View Data" buttons of the administrative and ethnicity frames.
  AdminEthnicPanel& AdminEthnic() { return *adminEthnic_; }
  // The tabs of the frequent infractions, the consequence count, the
  // student/consequence report and the student summaries, in their frames.
  FrequentPanel& Frequent() { return *frequent_; }
  ConsequenceCountPanel& ConsequenceTable() { return *consequenceCount_; }
  StuConsPanel& StudentConsequences() { return *stuCons_; }
  SummaryPanel& Summaries() { return *summaries_; }

  // The rows behind the two views, as last built.
  const RankLists& Lists() const { return lists_; }
  const std::vector<RankRow>& BonusRows() const { return bonus_; }
  // Print List as released with these shift keys (Shift, Alt or Ctrl export).
  void PrintOrExport(int shift);

 private:
  void Lay();
  void LayRankFrame(ui::Frame& f);
  void LayAwardFrame(ui::Frame& f);
  void Wire();
  void WireRank();
  void WireAward();
  EventPanelWindow EventWindowLinks();
  AdminEthnicLinks AdminEthnicWindowLinks();
  ReportLinks ReportWindowLinks();
  StaffPanelWindow StaffWindowLinks();
  void Opened();
  void TabClicked();
  void ShowTab(int tab);
  void ShowFrames(int tab);
  void FillDateWindow();
  void ClearAnalysisLists();
  void ResetRankOptions();
  void ViewList();
  void RankOptionChosen(ui::OptionButton& option);
  void BravoOnlyClicked();
  void OpenStudentOfItem(const ui::ListBox& list, const RankView& rows);
  void ShowAwardFrame(bool on);
  void ViewBonusList();
  void AwardBonusNow();
  void PrintBonusKids();
  void DaysBackChanged();
  void DateBoxChanged();
  void DateBoxLeft(ui::TextBox& box);
  void ShowHelp(const std::string& text);
  DateBoxes Boxes() const;
  void SetBoxes(const DateBoxes& boxes);
  bool DatesAskedAndReady();
  RankOptions Options();
  std::string MainCaption() const;

  ProgramState& s_;
  RankLists lists_;
  std::vector<RankRow> bonus_;
  std::unique_ptr<EventReportsPanel> events_;
  std::unique_ptr<AdminEthnicPanel> adminEthnic_;
  std::unique_ptr<FrequentPanel> frequent_;
  std::unique_ptr<ConsequenceCountPanel> consequenceCount_;
  std::unique_ptr<StuConsPanel> stuCons_;
  std::unique_ptr<SummaryPanel> summaries_;
  std::unique_ptr<StaffReportPanel> staff_;
  bool settingDates_ = false;  // the boxes are being filled: their Change events wait
};

void ShowDataAnalysis(ProgramState& s);

}  // namespace kvt
