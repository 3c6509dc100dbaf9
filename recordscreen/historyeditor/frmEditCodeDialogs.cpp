/*
 * Lets the user pick a new code for one history entry, with one form class serving both
 * infractions and minor codes through minor_. Loading fills the list and hides the editor's
 * warning, and unloading shows it again. OK passes the chosen letter to SetItemCode with the open
 * editor's rows, then has the editor rebuild its grid. The dialog looks the editor window up each
 * time it needs it and copes with its absence.
 */
#include "recordscreen/historyeditor/frmEditCodeDialogs.h"

#include "core/records/EntryDescription.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/services/PortCalls.h"
#include "platform/fs/FileError.h"
#include "recordscreen/historyeditor/CodeLists.h"
#include "recordscreen/historyeditor/HistoryEdits.h"
#include "recordscreen/historyeditor/frmEditHistory.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr Color kCurrentItemYellow = ui::Rgb(255, 255, 0);

frmEditHistory* OpenHistoryEditor(ProgramState& s) {
  return ExistingWindow<frmEditHistory>(s);
}

}  // namespace

CodeEditDialog::CodeEditDialog(ui::Host& host, ProgramState& s, const char* name, bool minor)
    : Form(host, name), s_(s), minor_(minor) {
  Design();
  Wire();
}

void CodeEditDialog::Design() {
  SetCaption(minor_ ? "Edit Timeouts/Minor Infractions" : "Edit Infraction");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetShowInTaskbar(false);
  if (minor_) {
    Move(0, 0, 6915, 4995);
  } else {
    Move(0, 0, 6945, 5010);
  }
  currentItem.SetCaption("Current Item: ");
  currentItem.SetBackColor(kCurrentItemYellow);
  currentItem.SetBorderStyle(minor_ ? 0 : 1);
  if (!minor_) currentItem.SetAlignment(ui::kAlignCenter);
  currentItem.Move(120, 120, 6555, 495);
  frameEditInfraction.SetCaption("Change to:");
  frameEditInfraction.Move(120, 720, 6555, 3135);
  // The list reorders its items, so Ok reads the chosen item's text and does not use its index to
  // find the code.
  listInfraction.SetSorted(true);
  listInfraction.SetFontName("Courier New");
  listInfraction.SetFontSize(8.25);
  listInfraction.Move(120, 240, 6315, 2760);
  Command9.SetCaption("OK");
  Command9.Move(3600, 3960, 1335, 495);
  Command8.SetCaption("Cancel");
  Command8.SetCancel(true);
  Command8.Move(5160, 3960, 1335, 495);
}

void CodeEditDialog::Wire() {
  OnLoad = [this] {
    CentreOnScreen();
    if (frmEditHistory* editor = OpenHistoryEditor(s_)) editor->warning.SetVisible(false);
    Fill();
  };
  OnUnload = [this](int&) {
    if (frmEditHistory* editor = OpenHistoryEditor(s_)) editor->warning.SetVisible(true);
  };
  Command9.OnClick = [this] { Ok(); };
  Command8.OnClick = [this] { Unload(); };
  if (!minor_) listInfraction.OnMouseMove = [this](int, int, int, int) { StampLastActivity(s_); };
}

void CodeEditDialog::Fill() {
  listInfraction.Clear();
  for (const std::string& item : minor_ ? MinorCodeItems(s_) : InfractionCodeItems(s_)) listInfraction.AddItem(item);
}

void CodeEditDialog::Ok() {
  const std::string item = listInfraction.Text();
  // Without a selection the dialog beeps and stays open for another try.
  if (listInfraction.ListIndex() < 0 || item.empty()) {
    s_.host->Beep();
    return;
  }
  frmEditHistory* editor = OpenHistoryEditor(s_);
  const int row = row_;
  // The row must still exist in the editor's present list; otherwise the dialog closes without
  // changing anything.
  if (!editor || row < 1 || row > static_cast<int>(editor->Rows().size())) {
    Unload();
    return;
  }
  try {
    // Each item begins with its code letter, so the first character is the new code.
    SetItemCode(s_, editor->Rows(), row, item[0]);
  } catch (const FileError& e) {
    Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Critical);
  }
  // The grid is refilled after a failure too, since SetItemCode can throw after the change has
  // already been written.
  editor->fillGrid();
  editor->SelectRowAlone(row);
  Unload();
}

}  // namespace kvt
