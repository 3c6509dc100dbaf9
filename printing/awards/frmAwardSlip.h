#pragma once
// "KVT - Award Slip Maker": award slips printed in a batch (grades or
// tracks, levels, an imported member list), one by one, or as a test page.
// The texts and choices are read from maker.dat once, when the window
// loads, and kept there when the window closes after a change.

#include <string>
#include <vector>

#include "platform/clock/Date.h"
#include "platform/ui/Ui.h"
#include "printing/awards/AwardPrint.h"

namespace kvt {

struct ProgramState;

class frmAwardSlip : public ui::Form {
 public:
  static constexpr const char* kName = "frmAwardSlip";

  frmAwardSlip(ui::Host& h, ProgramState& s);

  ui::Frame& fraSort = Add<ui::Frame>("fraSort");  // "Sort by:"
  ui::OptionButton& optRoll = fraSort.Add<ui::OptionButton>("optRoll");
  ui::OptionButton& Option2 = fraSort.Add<ui::OptionButton>("Option2");  // "Advisor"
  ui::Label& lblSmall = Add<ui::Label>("lblSmall");  // "Edit Small Print Here: "
  ui::TextBox& Text1 = Add<ui::TextBox>("Text1");
  ui::Label& lblLarge = Add<ui::Label>("lblLarge");  // "Edit Large Print Here:"
  ui::TextBox& Text2 = Add<ui::TextBox>("Text2");
  ui::Frame& fraLevel = Add<ui::Frame>("fraLevel");  // "Select Quorin Level: "
  ui::ControlArray<ui::CheckBox>& chkQXevel = fraLevel.AddArray<ui::CheckBox>("chkQXevel");
  ui::Frame& fraBatch = Add<ui::Frame>("fraBatch");  // "Select Batch: "
  ui::ControlArray<ui::CheckBox>& chkBatch = fraBatch.AddArray<ui::CheckBox>("chkBatch");
  ui::CheckBox& chkIgnoreRestartMarkers = fraBatch.Add<ui::CheckBox>("chkIgnoreRestartMarkers");
  ui::OptionButton& optByGrade = fraBatch.Add<ui::OptionButton>("optByGrade");
  ui::OptionButton& optByRoll = fraBatch.Add<ui::OptionButton>("optByRoll");
  ui::OptionButton& optByAdvs = fraBatch.Add<ui::OptionButton>("optByAdvs");
  ui::OptionButton& optByFlag = fraBatch.Add<ui::OptionButton>("optByFlag");
  ui::CheckBox& chkImport = Add<ui::CheckBox>("chkImport");  // "Import batch from list"
  ui::Label& lblImportCount = Add<ui::Label>("lblImportCount");
  ui::Label& lblImportTitle = Add<ui::Label>("lblImportTitle");
  ui::Label& imgDelete = Add<ui::Label>("imgDelete");  // the delete picture
  ui::Label& lblDateCap = Add<ui::Label>("lblDateCap");  // "Date on slip: "
  ui::Label& lblSlipDate = Add<ui::Label>("lblSlipDate");
  ui::CommandButton& cmdBack = Add<ui::CommandButton>("cmdBack");
  ui::CommandButton& cmdForward = Add<ui::CommandButton>("cmdForward");
  ui::Frame& fraEconomy = Add<ui::Frame>("fraEconomy");  // "Economy: "
  ui::OptionButton& optSaveTime = fraEconomy.Add<ui::OptionButton>("optSaveTime");
  ui::OptionButton& optSavePaper = fraEconomy.Add<ui::OptionButton>("optSavePaper");
  ui::Frame& fraPreview = Add<ui::Frame>("fraPreview");
  ui::Label& lblPrevName = fraPreview.Add<ui::Label>("lblPrevName");
  ui::Label& lblPrevLevel = fraPreview.Add<ui::Label>("lblPrevLevel");
  ui::Label& lblPrevSmall = fraPreview.Add<ui::Label>("lblPrevSmall");
  ui::Label& lblPrevLarge = fraPreview.Add<ui::Label>("lblPrevLarge");
  ui::Label& lblPrevSchool = fraPreview.Add<ui::Label>("lblPrevSchool");
  ui::Label& lblPrevSort = fraPreview.Add<ui::Label>("lblPrevSort");
  ui::Label& lblPrevDate = fraPreview.Add<ui::Label>("lblPrevDate");
  ui::CommandButton& cmdTest = Add<ui::CommandButton>("cmdTest");      // "Test Print"
  ui::CommandButton& cmdBatch = Add<ui::CommandButton>("cmdBatch");    // "Print Batch"
  ui::CommandButton& cmdSingle = Add<ui::CommandButton>("cmdSingle");  // "Print Single"
  ui::CommandButton& cmdPartial = Add<ui::CommandButton>("cmdPartial");  // "Print Partial"
  ui::CheckBox& chkHelp = Add<ui::CheckBox>("chkHelp");  // "help"
  ui::Label& lblHelp = Add<ui::Label>("lblHelp");
  ui::ProgressBar& ProgressBar1 = Add<ui::ProgressBar>("ProgressBar1");
  ui::Frame& fraSingle = Add<ui::Frame>("fraSingle");  // "Print Single Slips"
  ui::ListBox& lstSingle = fraSingle.Add<ui::ListBox>("lstSingle");
  ui::Label& lblCounter = fraSingle.Add<ui::Label>("lblCounter");
  ui::CommandButton& cmdAddAnother = fraSingle.Add<ui::CommandButton>("cmdAddAnother");
  ui::CommandButton& cmdPrintNow = fraSingle.Add<ui::CommandButton>("cmdPrintNow");
  ui::CommandButton& cmdCancelSingle = fraSingle.Add<ui::CommandButton>("cmdCancelSingle");

  AwardSettings Settings() const;
  bool SettingsChanged() const { return changed_; }
  const Date& SlipDate() const { return slipDate_; }

 private:
  void Design();
  void SlipMakerLoaded();
  void ShowSettings(const AwardSettings& a);
  void Changed();
  void LevelClicked();
  void StepDate(long days);
  AwardRun Run() const;
  void BatchPressed();
  void TestPressed();
  void SinglePressed();
  void AddAnotherPressed();
  void SingleEnded(bool print);
  void DeleteImportClicked();
  void Closing();
  void HelpOver(const std::string& text);
  void CloseRecordWindow();

  ProgramState& s_;
  bool changed_ = false;
  bool loading_ = false;
  Date slipDate_{};
  int singleCount_ = 0;
};

enum class AwardSlipStart { AsSet, ImportedList };
// "Slip Maker": the window, modal; ImportedList checks "Import batch from
// list" when Export.txt is there.
void ShowAwardSlip(ProgramState& s, AwardSlipStart start = AwardSlipStart::AsSet);

}  // namespace kvt
