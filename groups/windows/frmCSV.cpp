/*
 * Asks for the name and place of an export and hands back a full file name; it writes no list
 * itself. ShowCsv runs the whole exchange: Prepare sets the starting values, the modal window lets
 * KindChosen switch between the CSV and web layouts, and Save or Cancel leaves the answer in
 * result_ and hides the window. An empty result_ is the sign for "no export", so it is filled only
 * after every check has passed.
 */
#include "groups/windows/frmCSV.h"

#include "core/services/ExportedFiles.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "groups/export/CsvDialogSave.h"
#include "groups/export/ListExport.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

frmCSV::frmCSV(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("Export to CSV format file");
  SetBorderStyle(ui::kBorderFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  Move(0, 0, 5400, 4440);
  optCSV.SetCaption("Export to CSV file");
  optCSV.Move(120, 120, 2400, 255);
  optHTML.SetCaption("Export to Web Page Engine");
  optHTML.Move(2640, 120, 2520, 255);
  Drive1.SetFileSystem(s.fs);
  Dir1.SetFileSystem(s.fs);
  Drive1.Move(120, 480, 5040, 315);
  Dir1.Move(120, 840, 5040, 2040);
  Label2.SetCaption("Delete in");
  Label2.Move(120, 1200, 840, 255);
  DeleteDays.Move(1020, 1140, 600, 315);
  Label3.SetCaption("days. 0 = Do Not Delete");
  Label3.Move(1740, 1200, 2400, 255);
  Label1.SetCaption("Save As:");
  Label1.Move(120, 3000, 840, 255);
  Text1.Move(1020, 2940, 4140, 315);
  cmdSave.SetCaption("Save");
  cmdSave.Move(2520, 3480, 1200, 420);
  cmdSave.SetDefault(true);
  Command1.SetCaption("Cancel");
  Command1.Move(3960, 3480, 1200, 420);
  Command1.SetCancel(true);

  optCSV.OnClick = [this] { KindChosen(); };
  optHTML.OnClick = [this] { KindChosen(); };
  Drive1.OnChange = [this] { DriveChosen(); };
  cmdSave.OnClick = [this] { Save(); };
  Command1.OnClick = [this] {
    result_.clear();
    Hide();
  };
}

void frmCSV::Prepare(const std::string& title, CsvDialogUse use, const std::string& folder) {
  result_.clear();
  CentreOnScreen();
  // Takes "C:" from "C:\Lists". The drive is set before the folder so that the folder has the last
  // word, should the drive change run DriveChosen.
  Drive1.SetDrive(folder.substr(0, 2));
  Dir1.SetPath(folder);
  DeleteDays.SetText("7");
  optHTML.SetEnabled(use != CsvDialogUse::OtherExport && s_.core.sharing.WebEngineOn);
  Text1.SetText(ProposedListName(title));
  // A request for the web list falls back to CSV when the web engine is off.
  if (use == CsvDialogUse::MemberListWeb && optHTML.Enabled()) {
    optHTML.SetValue(true);
  } else {
    optCSV.SetValue(true);
  }
  // Called directly so that the layout fits the choice whether or not setting an option counts as
  // a click.
  KindChosen();
}

void frmCSV::KindChosen() {
  const bool web = optHTML.Value();
  Drive1.SetVisible(!web);
  Dir1.SetVisible(!web);
  Label2.SetVisible(web);
  DeleteDays.SetVisible(web);
  Label3.SetVisible(web);
  SetCaption(web ? "Export to Web" : "Export to CSV format file");
  if (!web) return;
  // Without a saved number the box keeps what it holds, at first the 7 from Prepare. With one,
  // each change to the web layout puts the saved number back over anything typed.
  if (const std::optional<int> days = SavedDeleteDays(s_)) DeleteDays.SetText(std::to_string(*days));
}

void frmCSV::DriveChosen() {
  // The list points at the drive's current folder; the program's own current folder stays.
  try {
    Dir1.SetPath(s_.fs.CurDir(Drive1.Drive()[0]));
  } catch (const FileError& e) {
    // When the drive's folder cannot be read, Dir1 keeps the path it had.
    Tell(s_, std::string(e.what()) + "! Please correct and try again or try another location/disk.",
         ui::MsgIcon::None, "Error changing drives.");
  }
}

void frmCSV::Save() {
  // Asks until there is a name or the user cancels; a blank answer brings the question back.
  while (Trim(Text1.Text()).empty()) {
    const std::optional<std::string> typed = AskText(s_, "Please enter a file name.", "Missing File Name");
    if (!typed) return;  // back to the dialog
    // Cuts at the first dot, so "list.v2.csv" becomes "list"; a name with no dot is kept whole.
    Text1.SetText(typed->substr(0, typed->find('.')));
  }
  const std::optional<std::string> name = ListFileName(Text1.Text());
  if (!name) {
    Tell(s_, "\"" + Text1.Text() + "\" cannot be a file name: it may not hold \\, /, .., *, ? or the like. " +
                 "Please choose another name.",
         ui::MsgIcon::Exclamation, "Export");
    return;
  }
  std::string full;
  if (optHTML.Value()) {
    try {
      full = SaveWebListName(s_, *name, DeleteDaysIn(DeleteDays.Text()));
    } catch (const FileError& e) {
      Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, "Export to Web");
      return;
    }
  } else {
    full = CsvExportName(Dir1.Path(), *name);
    if (s_.fs.FileExists(full) &&
        Ask(s_, "file " + full + " exists. Replace existing file?", ui::MsgButtons::YesNo, ui::MsgIcon::None,
            "Overwrite file?") != ui::MsgResult::Yes)
      return;
  }
  result_ = full;
  // Hidden and not unloaded, because ShowCsv still has to read the result.
  Hide();
}

std::string ShowCsv(ProgramState& s, const std::string& title, CsvDialogUse use) {
  auto* window = WindowToOpen<frmCSV>(s);
  // No window to use gives the same answer as Cancel, so callers need only one test.
  if (!window) return "";
  const std::optional<std::string> exported = FindExportedFiles(s);
  if (!window->Loaded()) window->Load();
  window->Prepare(title, use, exported.value_or(s.fs.CurDir()));
  window->ShowModal();
  // Copied before Unload, as the string belongs to the window.
  const std::string result = window->Result();
  window->Unload();
  return result;
}

}  // namespace kvt
