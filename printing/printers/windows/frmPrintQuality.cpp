/*
 * Lets the user pick one of four print qualities and try them out. Each button first asks
 * PrinterThere, then runs its printout inside PrintJob, with the page itself made by the functions
 * of PrintQuality. Done also closes the window, while the two tests leave it open for another try.
 */
#include "printing/printers/windows/frmPrintQuality.h"

#include "core/services/PrintJob.h"
#include "core/settings/FullNetworking.h"
#include "core/services/UserTalk.h"
#include "core/services/PortCalls.h"
#include "platform/print/Printer.h"
#include "printing/printers/PrintQuality.h"
#include "state/ProgramState.h"

namespace kvt {

frmPrintQuality::frmPrintQuality(ui::Host& h, ProgramState& s) : ui::Form(h, kName), s_(s) {
  Design();
  OnLoad = [this] { CentreOnScreen(); };
  Command1.OnClick = [this] { Done(); };
  Command2.OnClick = [this] { TestFour(); };
  Command3.OnClick = [this] { ManualTest(); };
}

void frmPrintQuality::Design() {
  SetCaption("Set Printer Quality");
  SetBorderStyle(ui::kBorderFixedDialog);
  Move(0, 0, 4500, 2550);
  const char* captions[] = {"draft", "low", "medium", "high"};
  // The order of this array is the option number, and ChosenOption must list the buttons the same
  // way: draft is 0 and high is 3.
  ui::OptionButton* options[] = {&Option1, &Option2, &Option3, &Option4};
  for (int k = 0; k < 4; ++k) {
    options[k]->SetCaption(captions[k]);
    options[k]->Move(360, 240 + k * 420, 1335, 315);
  }
  Option4.SetValue(true);
  Command2.SetCaption("Test 4 Qualities");
  Command2.Move(2280, 240, 1815, 405);
  Command3.SetCaption("Manual Test");
  Command3.Move(2280, 780, 1815, 405);
  Command1.SetCaption("Done");
  Command1.SetDefault(true);
  Command1.Move(2280, 1380, 1815, 405);
}

int frmPrintQuality::ChosenOption() const {
  const ui::OptionButton* options[] = {&Option1, &Option2, &Option3, &Option4};
  for (int k = 0; k < 4; ++k) {
    if (options[k]->Value()) return k;
  }
  // With no button set, the answer is high, the same option that Design preselects.
  return 3;
}

bool frmPrintQuality::PrinterThere() {
  if (s_.host->printer().Installed()) return true;
  Tell(s_, "No Printers Were Found");
  return false;
}

void frmPrintQuality::Done() {
  // ChosenOption is read while the window is still loaded; Unload comes after the job, and also
  // when no printer was found.
  if (PrinterThere()) PrintJob(s_, PrintTitle{"Print Quality"}, [&] { PrintQualityChosen(s_.host->printer(), QualityOfOption(ChosenOption())); });
  Unload();
}

void frmPrintQuality::TestFour() {
  if (!PrinterThere()) return;
  PrintJob(s_, PrintTitle{"Print Quality Test"}, [&] { PrintFourQualities(s_.host->printer()); });
}

void frmPrintQuality::ManualTest() {
  if (!PrinterThere()) return;
  const auto code =
      AskText(s_, "Enter a print quality code to test on your printer.", SchoolNameShown(s_) + " - printer test");
  if (!code) return;
  // Starts as true so that a job that never reached the test is not reported as a refused quality.
  // The notice needs both a job that succeeded and a test that returned false.
  bool taken = true;
  if (PrintJob(s_, PrintTitle{"Print Quality Test"}, [&] { taken = PrintManualQualityTest(s_.host->printer(), *code); }) && !taken)
    Tell(s_, RefusedQualityNotice(*code));
}

void ShowPrintQuality(ProgramState& s) {
  // When WindowToOpen gives no window, nothing is shown and the caller is not told.
  if (auto* w = WindowToOpen<frmPrintQuality>(s)) w->ShowModal();
}

}  // namespace kvt
