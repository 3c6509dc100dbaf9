#pragma once
// The notes window: one note of the current student (a history row's,
// the general note, the shared alert, the private note) or an entry line's
// draft. Which note follows from the row it is opened for and the kind
// options; the files
// are recordscreen/notes/.

#include <string>

#include "platform/ui/Ui.h"
#include "recordscreen/notes/NoteWindowLogic.h"

namespace kvt {

struct ProgramState;

class frmComments : public ui::Form {
 public:
  static constexpr const char* kName = "frmComments";

  frmComments(ui::Host& host, ProgramState& s);

  ui::TextBox& EventScript = Add<ui::TextBox>("EventScript");
  ui::TextBox& MyNotePad = Add<ui::TextBox>("MyNotePad");
  ui::OptionButton& OptShared = Add<ui::OptionButton>("OptShared");
  ui::OptionButton& optPrivate = Add<ui::OptionButton>("optPrivate");
  ui::OptionButton& optSharedAlert = Add<ui::OptionButton>("optSharedAlert");
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");  // "PRINT:"
  ui::OptionButton& optNever = Frame1.Add<ui::OptionButton>("optNever");
  ui::OptionButton& optNext = Frame1.Add<ui::OptionButton>("optNext");
  ui::OptionButton& optCurrent = Frame1.Add<ui::OptionButton>("optCurrent");
  ui::OptionButton& optAlways = Frame1.Add<ui::OptionButton>("optAlways");
  ui::Image& tinybutton = Add<ui::Image>("tinybutton");
  ui::Label& CancelAlert = Add<ui::Label>("CancelAlert");  // "Don't Show This Alert"
  ui::Image& GrabTab = Add<ui::Image>("GrabTab");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::Menu& mnuFile = Add<ui::Menu>("mnuFile");
  ui::Menu& mnuClear = mnuFile.Add<ui::Menu>("mnuClear");
  ui::Menu& mnuImport = mnuFile.Add<ui::Menu>("mnuImport");
  ui::Menu& mnuExport = mnuFile.Add<ui::Menu>("mnuExport");
  ui::Menu& mnuFileBar = mnuFile.Add<ui::Menu>("mnuFileBar");
  ui::Menu& mnuPrint = mnuFile.Add<ui::Menu>("mnuPrint");
  ui::Menu& mnuEdit = Add<ui::Menu>("mnuEdit");
  ui::Menu& mnuCopy = mnuEdit.Add<ui::Menu>("mnuCopy");
  ui::Menu& mnuCut = mnuEdit.Add<ui::Menu>("mnuCut");
  ui::Menu& mnuPaste = mnuEdit.Add<ui::Menu>("mnuPaste");
  ui::Menu& mnuDelete = mnuEdit.Add<ui::Menu>("mnuDelete");
  ui::Menu& mnuEditBar = mnuEdit.Add<ui::Menu>("mnuEditBar");
  ui::Menu& mnuSelectAll = mnuEdit.Add<ui::Menu>("mnuSelectAll");
  ui::Menu& mnuDateStamp = mnuEdit.Add<ui::Menu>("mnuDateStamp");

  // The path of the note shown, without extension.
  std::string NotePath;

  // The row a note is opened for: a history row, 0 for the general note
  // and the alert, kDraftRow for an entry line's draft. Set before Load.
  static constexpr int kDraftRow = -1;
  void ForRow(int row) { row_ = row; }
  // Fills the window for the history row (0: the general note) and the
  // selected kind and shows it modal; returns once it is closed (at once
  // while it is already open).
  void FillThisForm(int row);
  // An entry line's draft: shown modal without FillThisForm; returns the
  // draft's path, or "cancel".
  std::string ShowDraft(const std::string& caption, const std::string& eventText, const std::string& studentId,
                 const std::string& noteText);

 private:
  void Design();
  void DesignMenus();
  void Wire();
  void Prepare();
  void Activated();
  void Arrange();
  void CentreOverRecordScreen();
  void SelectSilently(ui::OptionButton& option);
  void KindClicked(ui::OptionButton& option);
  void HideAlert();
  void Save();
  void PrintNote();
  void DeleteKey();
  NoteKind KindSelected() const;
  PrintOption PrintSelected() const;
  void SelectPrint(PrintOption option);
  bool Sharing() const;

  ProgramState& s_;
  std::string studentId_;
  bool saveOnClose_ = true;
  int row_ = 0;
  std::string draftPath_;
};

}  // namespace kvt
