/*
 * Runs the window in which one student's history is changed. The grid is filled from
 * CurrentRecord, a click on a cell opens the frame or dialog for that column, and an OK button
 * carries the edit out through Change, which deals with file errors in one place. Two members tie
 * these steps together: grid row r is rows_[r - 1], and the OK handlers act on the event that
 * HighlightRow last left in selected_. Date, staff, consequence and delete edits refill the grid
 * afterwards, while a time or location is written into its row and cell directly. The free
 * functions at the end open the window for editing or as a preview.
 */
#include "recordscreen/historyeditor/frmEditHistory.h"

#include "core/calendar/DayCode.h"
#include "core/calendar/SchoolYear.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/StaffLookup.h"
#include "core/records/RecordsTogether.h"
#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/standing/SynchDates.h"
#include "core/services/PortCalls.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "recordscreen/Video.h"
#include "recordscreen/commands/CloseKeepingStudent.h"
#include "recordscreen/historyeditor/HistoryEdits.h"
#include "recordscreen/historyeditor/frmEditCodeDialogs.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kFillHint =
    "Click any item below to edit.  Click in the first column to delete or un-delete an event.";
constexpr const char* kCancelHint = "Click any item below to edit.  Click in the first column to delete an event.";
// Also serves as a marker: StaffOk compares the box with this text to see that nothing was chosen,
// so the text shown and the text tested must stay the same constant.
constexpr const char* kStaffPrompt = "Enter Staff Here";
// At most the table rows 0 to 273 reach the staff list, even when no end row is met before that.
constexpr std::size_t kStaffListEnd = 274;
constexpr Color kWarningYellow = ui::Rgb(255, 255, 0);
constexpr Color kWarningRed = ui::Rgb(255, 0, 0);
constexpr Color kOkMagenta = ui::Rgb(255, 0, 255);

struct EditorColumn {
  int width;
  const char* heading;
};
// fillGrid puts cells[col] of a row under column col, so the order here must stay the order of the
// cells in EditorRow.
constexpr EditorColumn kEditorGridColumns[kEditorColumns] = {
    {300, ""},           {600, "date"}, {600, "staff"},   {1200, "type"},     {500, "cons."}, {400, "code"},
    {3000, "description"}, {400, "dmts"}, {1000, "time"}, {2000, "location"}, {100, ""}};

// The presence of the file is the whole switch. It is looked up on disk at each call, so the
// answer can change while the editor is open.
bool TimesFeatureOn(ProgramState& s) {
  return s.fs.FileExists(s.core.sharing.SharedFolder() + TnLFolderName(s) + "TnL-Times.txt");
}

}  // namespace

// Only the layout and the handlers are set up here. The name, the staff list and the rows are read
// when the window loads, through OnLoad.
frmEditHistory::frmEditHistory(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Design();
  Wire();
}

void frmEditHistory::Design() {
  SetCaption("Edit History");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetControlBox(false);
  SetMinButton(false);
  SetShowInTaskbar(false);
  Move(0, 0, 10830, 6765);
  kid.Move(120, 120, 4200, 375);
  kid.SetFontSize(13.5);
  warning.Move(4440, 120, 6120, 435);
  warning.SetBackColor(kWarningYellow);
  warning.SetForeColor(kWarningRed);
  warning.SetBorderStyle(1);
  warning.SetWordWrap(true);
  Command1.SetCaption("Done");
  Command1.SetCancel(true);
  Command1.Move(120, 600, 1215, 375);
  DesignFrames();
  // Its given size, at the bottom of the window, so its last row and scroll bar show.
  grdVideoExtra.Move(120, 1575, 10455, 4815);
  grdVideoExtra.SetCols(kEditorColumns);
  grdVideoExtra.SetRows(kEditorMinimumRows);
  grdVideoExtra.SetFixedCols(0);  // the number column is clicked to delete an event
  for (int col = 0; col < kEditorColumns; ++col) {
    grdVideoExtra.SetColWidth(col, kEditorGridColumns[col].width);
    grdVideoExtra.SetCell(0, col, kEditorGridColumns[col].heading);
  }
}

// The three frames share the same top left corner, so no two may be visible together; CellClicked
// hides them all before it shows one.
void frmEditHistory::DesignFrames() {
  frameEditDate.SetCaption("Enter New Date Here:");
  frameEditDate.Move(1560, 600, 4200, 975);
  TextDate.Move(120, 300, 1335, 375);
  Command2.SetCaption("OK");
  Command2.SetBackColor(kOkMagenta);
  Command2.Move(1560, 300, 1095, 375);
  Command3.SetCaption("Cancel");
  Command3.Move(2760, 300, 1095, 375);
  frameEditStaff.SetCaption("Edit Staff Code");
  // It ends above the grid, so its list holds three whole rows and its
  // buttons stand beside the box, clear of the border.
  frameEditStaff.Move(1560, 600, 5400, 975);
  listStaff.Move(120, 240, 1215, 645);
  textStaff.Move(1440, 270, 1335, 315);
  textStaff.SetText(kStaffPrompt);
  Command5.SetCaption("Cancel");
  Command5.Move(2880, 240, 1095, 375);
  Command4.SetCaption("OK");
  Command4.Move(4080, 240, 1095, 375);
  frameEditCons.SetCaption("Enter single character code here");
  frameEditCons.Move(1560, 600, 4200, 975);
  textCons.Move(120, 300, 495, 375);
  // This limits the box to one character but still allows none, which is why ConsOk tests the
  // length again.
  textCons.SetMaxLength(1);
  Command6.SetCaption("Cancel");
  Command6.Move(1560, 300, 1095, 375);
  Command7.SetCaption("OK");
  Command7.Move(2760, 300, 1095, 375);
  for (ui::Frame* f : {&frameEditDate, &frameEditStaff, &frameEditCons}) f->SetVisible(false);
}

void frmEditHistory::Wire() {
  OnLoad = [this] { LoadWindow(); };
  OnUnload = [this](int&) {
    s_.core.WebTimerWasOn = true;
    // Each code dialog holds a row number of this editor, which means nothing once the editor is
    // gone, so an open dialog is closed along with it.
    for (const char* name : {frmEditInfraction::kName, frmEditTimeOut::kName}) {
      if (ui::Form* dialog = ExistingWindow(s_, name)) dialog->Unload();
    }
  };
  Command1.OnClick = [this] { Done(); };
  Command2.OnClick = [this] { DateOk(); };
  Command3.OnClick = [this] { CancelFrame(frameEditDate); };
  Command4.OnClick = [this] { StaffOk(); };
  Command5.OnClick = [this] { CancelFrame(frameEditStaff); };
  Command6.OnClick = [this] { CancelFrame(frameEditCons); };
  Command7.OnClick = [this] { ConsOk(); };
  // A pick is only copied into the text box. StaffOk reads that box alone, so a picked code and a
  // typed one take the same path.
  listStaff.OnClick = [this] { textStaff.SetText(listStaff.Text()); };
  grdVideoExtra.OnClick = [this] { CellClicked(grdVideoExtra.Row(), grdVideoExtra.Col()); };
  grdVideoExtra.OnMouseMove = [this](int, int, int, int) { StampLastActivity(s_); };
}

void frmEditHistory::LoadWindow() {
  CentreOnScreen();
  const std::string name = SwappedNameOrder(s_.core.CurrentRecord.Name());
  SetCaption(name + " - Edit History");
  kid.SetCaption(name);
  listStaff.Clear();
  for (std::size_t i = 0; i < s_.core.StaffTable.size() && i < kStaffListEnd; ++i) {
    const StaffRow& row = s_.core.StaffTable[i];
    if (row.key == kStaffEndKey || row.code == "zzzz") break;
    listStaff.AddItem(row.code);
  }
  fillGrid();
}

// selected_ keeps its old value while the highlight goes off. A caller that wants the event marked
// again calls HighlightRow afterwards, as DateOk and StaffOk do.
void frmEditHistory::fillGrid() {
  warning.SetCaption(kFillHint);
  rows_ = EditorRowsOf(s_, s_.core.CurrentRecord);
  ui::Grid& g = grdVideoExtra;
  g.SetHighLight(false);
  g.SetRows(2);
  for (int col = 0; col < kEditorColumns; ++col) g.SetCell(1, col, "");
  const int n = static_cast<int>(rows_.size());
  // The heading takes row 0, so n entries need n + 1 rows: 40 entries need 41, unless the minimum
  // is larger. Rows past n are blanked below, and CellClicked turns clicks on them away.
  g.SetRows(std::max(kEditorMinimumRows, n + 1));
  for (int row = 1; row < g.Rows(); ++row) {
    for (int col = 0; col < kEditorColumns; ++col) {
      g.SetCell(row, col, row <= n ? rows_[static_cast<std::size_t>(row - 1)].cells[static_cast<std::size_t>(col)] : "");
    }
  }
}

void frmEditHistory::HighlightRow(int row) {
  // A click on any line of an event selects the whole event, from its main row to its last.
  // selected_ is overwritten even when no event is found; its mainRow of 0 then tells the OK
  // handlers that there is nothing to change.
  selected_ = EventOfRow(rows_, row);
  if (selected_.mainRow == 0) return;
  ui::Grid& g = grdVideoExtra;
  g.SetSelStartCol(0);
  g.SetSelEndCol(7);
  g.SetSelStartRow(selected_.mainRow);
  g.SetSelEndRow(std::min(selected_.lastRow, g.Rows() - 1));
  g.SetHighLight(true);
}

// Only the highlight moves here; selected_ is left alone. The heading row and rows beyond the grid
// are ignored.
void frmEditHistory::SelectRowAlone(int row) {
  ui::Grid& g = grdVideoExtra;
  if (row < 1 || row >= g.Rows()) return;
  g.SetSelStartCol(0);
  g.SetSelEndCol(7);
  g.SetSelStartRow(row);
  g.SetSelEndRow(row);
  g.SetHighLight(true);
}

void frmEditHistory::Warn(const std::string& text, bool beep) {
  if (beep) s_.host->Beep();
  warning.SetCaption(text);
  warning.SetVisible(true);
}

void frmEditHistory::HideFrames() {
  for (ui::Frame* f : {&frameEditDate, &frameEditStaff, &frameEditCons}) f->SetVisible(false);
}

// Nothing has been written while a frame is open, so hiding it is all a cancel needs. The event
// stays selected.
void frmEditHistory::CancelFrame(ui::Frame& frame) {
  frame.SetVisible(false);
  warning.SetCaption(kCancelHint);
}

// Returns true only when the change ran without a FileError; other exceptions pass through. On
// false the grid has already been refilled or the window has been unloaded, so a caller must
// return without touching the rows again.
bool frmEditHistory::Change(const std::function<void()>& change) {
  try {
    change();
    return true;
  } catch (const FileError& e) {
    // A change left half in place is finished by the next start; an edit
    // made meanwhile would build on a history that is neither old nor new.
    const bool finishedAtNextStart = s_.fs.FileExists(kRecordsJournal);
    Tell(s_, EditFailedText(s_, e, finishedAtNextStart), ui::MsgIcon::Critical);
    // The next edit and "Done" start from the record as the disk holds it,
    // never from one the failed step changed in memory only.
    bool reread = true;
    // The reading has its own catch because the disk that just failed may fail again, and that
    // second error must not escape from the handler of the first.
    try {
      ReadCurrentRecord(s_, s_.core.CurrentRecordNo);
    } catch (const FileError& again) {
      Tell(s_, "The student's record could not be read again. " + FileErrorMessage(s_, again), ui::MsgIcon::Critical);
      reread = false;
    }
    // In both cases the editor has no dependable record to go on with: either the journal is still
    // waiting, or the buffer could not be refreshed. The window therefore closes.
    if (finishedAtNextStart || !reread) {
      Unload();
      return false;
    }
    fillGrid();
    return false;
  }
}

void frmEditHistory::CellClicked(int row, int col) {
  // A frame left from an earlier click would otherwise stay open, and its OK would act on the
  // event selected now.
  HideFrames();
  const int n = static_cast<int>(rows_.size());
  // After this test row lies between 1 and n, so the handlers called below may index rows_[row -
  // 1] without a check of their own.
  if (row < 1 || row > n) {
    s_.host->Beep();
    return;
  }
  switch (col) {
    case kColTime:
    case kColLocation: TimeOrLocationClicked(row, col); break;
    case kColNumber: ToggleClicked(row); break;
    case kColDate:
      frameEditDate.SetVisible(true);
      HighlightRow(row);
      warning.SetCaption("Enter a date in the box to the right.");
      break;
    case kColStaff:
      frameEditStaff.SetVisible(true);
      HighlightRow(row);
      break;
    case kColType:
      HighlightRow(row);
      Warn("Do not try to change the type of entry.  Instead delete it by clicking the first column here and click "
           "\"done.\" Then enter it again using the correct window.",
           true);
      break;
    case kColCons: ConsClicked(row); break;
    case kColCode:
    case kColDescription: CodeClicked(row); break;
    case kColPoints: Warn("To change the number of demerits use the Site Data Editor.", true); break;
    default: break;
  }
}

void frmEditHistory::TimeOrLocationClicked(int row, int col) {
  if (Trim(s_.core.CurrentRecord.StudentID()).empty() || !TimesFeatureOn(s_)) {
    Tell(s_, "The 'Times and Locations' feature is not currently activated.");
    return;
  }
  const auto answer = AskText(s_, "Change time to:", "", grdVideoExtra.Cell(row, col));
  // A cancelled question and an empty answer both leave the entry as it was, so a time or location
  // cannot be blanked this way.
  if (!answer || answer->empty()) return;
  // The row in memory is changed first because the lambda passes on both time and location from
  // it: the new value together with the one that was not clicked. If the writing fails, Change
  // refills rows_ and the new value disappears from the grid.
  EditorRow& r = rows_[static_cast<std::size_t>(row - 1)];
  r.cells[static_cast<std::size_t>(col)] = *answer;
  grdVideoExtra.SetCell(row, col, *answer);
  Change([&] { UpdateTnL(s_, s_.core.CurrentRecord, r.cells[kColKey], r.cells[kColTime], r.cells[kColLocation]); });
}

void frmEditHistory::ToggleClicked(int row) {
  s_.host->Beep();
  HighlightRow(row);
  const EditorRow& main = rows_[static_cast<std::size_t>(selected_.mainRow - 1)];
  // A kind without a partner has nothing to be switched to, so the event is refused before any
  // question is asked.
  if (!PartnerKind(main.entry.Kind())) {
    Warn("This entry is damaged: it can be neither deleted nor restored here.", true);
    return;
  }
  bool clearOwes = false;
  // Only the lowest bit of the byte counts: 5 (binary 101) has it set, 4 (binary 100) does not.
  // Answering no keeps the flag, but the event is still deleted or restored.
  if ((s_.core.CurrentRecord.ConsequenceByte() & 1) != 0) {
    clearOwes = AskYes(s_, "This record is flagged to print a detention slip. Do you want to clear that flag now?",
                       "Flagged to print slip");
  }
  if (Change([&] { ToggleEvent(s_, static_cast<std::size_t>(selected_.mainRow), clearOwes); })) fillGrid();
}

void frmEditHistory::ConsClicked(int row) {
  frameEditCons.SetVisible(true);
  HighlightRow(row);
  Warn("Any SINGLE character may be entered here.  The standard codes are: \". @ 1 2 3 4 5 6 7\" but you may enter "
       "others. The current code is displayed in the box at the right.",
       true);
  const HistoryEntry& main = rows_[static_cast<std::size_t>(selected_.mainRow - 1)].entry;
  // LiveKind is compared instead of the stored kind, so a deleted entry of this sort is refused
  // like a live one. The frame shown above is hidden again.
  if (LiveKind(main.Kind()) == EntryKind::FreshStartOrForceLevel) {
    frameEditCons.SetVisible(false);
    Warn("This item is a FRESH START and this box must be left empty.", true);
    return;
  }
  // The fifth character of the entry's text is its consequence character, so a text beginning
  // "abcd@" puts "@" in the box.
  const char c5 = main.Text()[4];
  textCons.SetText(std::string(1, c5));
  if (c5 == '@') {
    Warn("This entry is a non-progressive infraction.  The consequence for this item SHOULD be \"@\" Only change "
         "this item if you are also changing the infraction code.",
         true);
  }
}

void frmEditHistory::CodeClicked(int row) {
  // An extra code has a row and a code of its own, so the single row is marked here and not the
  // whole event.
  SelectRowAlone(row);
  const EditorRow& r = rows_[static_cast<std::size_t>(row - 1)];
  const char kind = r.entry.Kind();
  ui::Form* dialog = nullptr;
  // The clicked row's own kind chooses the dialog. It is compared as stored, without LiveKind, so
  // any kind other than these four ends in the advice below.
  if (kind == EntryKind::InfractionEntry || kind == EntryKind::ExtraCodeEntry) {
    dialog = WindowToOpen<frmEditInfraction>(s_);
  } else if (kind == EntryKind::MinorEntry || kind == EntryKind::ExtraMinorCodeEntry) {
    dialog = WindowToOpen<frmEditTimeOut>(s_);
  } else {
    Warn("It would be better to delete this item and re-enter it correctly.", true);
    return;
  }
  if (!dialog) return;
  // Both dialogs derive from CodeEditDialog, so this cast succeeds for either one.
  auto* codes = dynamic_cast<CodeEditDialog*>(dialog);
  codes->EditRow(static_cast<int>(Val(r.cells[kColNumber])));
  dialog->Show();
  codes->currentItem.SetCaption("Current Item: " + r.cells[kColDate] + " " + r.cells[kColStaff] + " " +
                                r.cells[kColDescription] + " ");
}

void frmEditHistory::DateOk() {
  const std::optional<std::string> shortDate = ShortDateText(s_, TextDate.Text());
  if (!shortDate) {
    Warn("Please enter a valid date.", true);
    return;
  }
  const std::string dayCode = DateCode(s_, *shortDate);
  if (selected_.mainRow == 0) return;
  // The lambda fills this in. A true from Change only says that no file error occurred; a refusal
  // by RedateEvent arrives in the outcome and is handled separately.
  RedateResult result;
  if (!Change([&] { result = RedateEvent(s_, rows_, selected_, dayCode); })) return;
  if (result.outcome == RedateOutcome::RestartRefused) {
    Tell(s_, "Please delete this item and use Administrative Assignment to reset the Restart Marker.");
    return;
  }
  if (result.outcome == RedateOutcome::DeletedRefused) {
    Warn("A deleted event cannot be given a new date.  Restore it first by clicking the first column.", true);
    return;
  }
  frameEditDate.SetVisible(false);
  fillGrid();
  // A new date can move the event to another place in the chain, so the row reported by
  // RedateEvent is highlighted and not the old one.
  if (result.newMainRow != 0) HighlightRow(result.newMainRow);
}

void frmEditHistory::StaffOk() {
  if (textStaff.Text() == kStaffPrompt) {
    Warn("Please highlight an item in the staff list box or enter a staff code.", false);
    return;
  }
  if (selected_.mainRow == 0) return;
  const HistoryEntry& main = rows_[static_cast<std::size_t>(selected_.mainRow - 1)].entry;
  if (LiveKind(main.Kind()) == EntryKind::FreshStartOrForceLevel) {
    Warn("A FRESH START or a forced level names no staff member to change.", true);
    return;
  }
  // At most four characters are looked up, so "smithson" is tried as "smit". StaffLookup replaces
  // the code in place, and the first two characters of what it leaves are the key.
  std::string code = textStaff.Text().substr(0, 4);
  StaffLookup(s_, code, kStaffCodeToKey);
  // "error" has five characters and would pass the length test, so it is excluded by name. The
  // frame stays open for another try.
  if (code.size() < 2 || code == "error") return;
  const std::string key = code.substr(0, 2);
  // The span is copied because its main row is needed once more after the refill, when
  // HighlightRow sets selected_ anew.
  const EventSpan span = selected_;
  if (!Change([&] { RestaffEvent(s_, rows_, span, key); })) return;
  frameEditStaff.SetVisible(false);
  fillGrid();
  HighlightRow(span.mainRow);
}

void frmEditHistory::ConsOk() {
  const std::string text = textCons.Text();
  if (text.size() != 1) {
    Warn("This entry MUST be only one character", true);
    return;
  }
  if (selected_.mainRow == 0) return;
  if (!Change([&] { SetConsequenceCharacter(s_, rows_, selected_.mainRow, text[0]); })) return;
  fillGrid();
  frameEditCons.SetVisible(false);
}

void frmEditHistory::Done() {
  // If the final step fails, the record screen is not shown. The editor stays open with the reread
  // rows, unless Change had to close it.
  if (!Change([&] { FinishEditing(s_); })) {
    return;
  }
  Unload();
  Video(s_);
}

void ShowEditHistory(ProgramState& s, const StudentOnFile& student) {
  CoreState& c = s.core;
  if (student.recordNo == 0) return;
  // The editor's routines work on the record buffer.
  FillRecordBuffer(s, student);
  auto* editor = WindowToOpen<frmEditHistory>(s);
  if (!editor) return;
  if (s.recordScreen.ArchiveView || c.RecordBufferReadOnly) {
    Tell(s, "Last year's record cannot be edited here.");
    return;
  }
  // The refusals above come first, so the timers and the record screen are untouched when the
  // record may not be edited.
  StopTimers(s);
  CloseRecordScreenKeepingStudent(s);
  // Zero here means that the student was not found again after the record screen closed.
  if (c.CurrentRecordNo == 0) {
    Tell(s, "The record of " + SwappedNameOrder(c.CurrentRecord.Name()) + " is no longer in the student file.");
    return;
  }
  // The record is read again under its present number before the window shows, because loading the
  // window fills the grid from this buffer.
  ReadCurrentRecord(s, c.CurrentRecordNo);
  editor->Show();
}

void ShowHistoryPreview(ProgramState& s) {
  auto* editor = WindowIfShown<frmEditHistory>(s);
  if (!editor) return;
  editor->Show();
  const std::string name = s.core.CurrentRecord.Name();
  // LoadWindow sets its own captions, so these must follow Show to replace them.
  editor->SetCaption(name);
  editor->kid.SetCaption(name);
  // Loading also fills the grid, but a window that is already loaded needs this call to follow the
  // record now in the buffer.
  editor->fillGrid();
}

void CloseHistoryPreview(ProgramState& s) {
  if (auto* editor = ExistingWindow<frmEditHistory>(s)) editor->Unload();
}

}  // namespace kvt
