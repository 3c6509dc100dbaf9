/*
 * Lists the installed printers and hands the user's choice to KeepPrinterChoice. Loading the
 * window fills the list and selects the current printer; OK reads the selected row, closes the
 * window and passes the name on, while Cancel just closes.
 */
#include "printing/printers/windows/frmSelectPrinter.h"

#include "core/services/UserTalk.h"
#include "core/services/PortCalls.h"
#include "platform/print/Printer.h"
#include "printing/printers/KeptPrinter.h"
#include "state/ProgramState.h"

namespace kvt {

frmSelectPrinter::frmSelectPrinter(ui::Host& h, ProgramState& s) : ui::Form(h, kName), s_(s) {
  Design();
  OnLoad = [this] { Loaded(); };
  cmdOK.OnClick = [this] { OkClicked(); };
  cmdCancel.OnClick = [this] { Unload(); };
}

void frmSelectPrinter::Design() {
  SetCaption("KVT Printer Select");
  SetBorderStyle(ui::kBorderFixedDialog);
  Move(0, 0, 5400, 3900);
  Frame1.SetCaption("Select a Printer:");
  Frame1.Move(120, 120, 5040, 2520);
  PrinterList.Move(120, 300, 4800, 2080);
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdOK.Move(1080, 2880, 1215, 405);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(3000, 2880, 1215, 405);
}

void frmSelectPrinter::Loaded() {
  CentreOnScreen();
  const Printer& p = s_.host->printer();
  const std::vector<std::string> names = p.PrinterNames();
  // Emptied first, so loading the window again does not list each printer twice.
  PrinterList.Clear();
  for (const std::string& name : names) PrinterList.AddItem(name);
  if (names.empty()) {
    Tell(s_, "No Printers Were Found");
    // Leaves before a row is selected, as an empty list has none to select.
    return;
  }
  PrinterList.SetListIndex(PrinterRowOf(names, p.DeviceName()));
}

void frmSelectPrinter::OkClicked() {
  const int row = PrinterList.ListIndex();
  // The name is copied out before Unload, since the list belongs to the window. With no row
  // selected the index is negative and an empty name is passed on.
  const std::string chosen = row >= 0 ? PrinterList.List(row) : std::string();
  Unload();
  KeepPrinterChoice(s_, chosen);
}

void ShowSelectPrinter(ProgramState& s) {
  if (auto* w = WindowToOpen<frmSelectPrinter>(s)) w->ShowModal();
}

}  // namespace kvt
