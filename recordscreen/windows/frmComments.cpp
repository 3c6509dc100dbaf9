/*
 * Shows one note of a student in a modal window and writes it back when the window closes.
 * FillThisForm takes a row and the selected kind, looks the note up, loads its text and print
 * option into the controls and shows the window; unloading runs Save, which reads the same
 * controls back. row_ and studentId_ carry the note's identity between the two, and saveOnClose_
 * must be cleared before an Unload that is not to write. Clicking another kind runs FillThisForm
 * again in the open window. ShowDraft skips the lookup and gets its result from Save through
 * draftPath_.
 */
#include "recordscreen/windows/frmComments.h"

#include <algorithm>
#include <exception>

#include "core/calendar/DayCode.h"
#include "core/lookup/NameForms.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "core/windows/WindowNames.h"
#include "platform/fs/FieldInput.h"
#include "platform/text/ByteText.h"
#include "recordscreen/Video.h"
#include "recordscreen/windows/frmVideo.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kNoteWindowSize = 5400;
constexpr int kNoteMargin = 120;
constexpr int kTitleDepth = 650;
// Covers the 30 units Arrange leaves under the frame plus the 375 of the button image, so the two
// must change together.
constexpr int kHideRowDepth = 405;
constexpr Color kPaleGreen = ui::Rgb(192, 255, 192);
constexpr Color kAlertRed = ui::Rgb(255, 0, 0);
constexpr Color kNoteBlack = ui::Rgb(0, 0, 0);

frmVideo* RecordScreenOf(ProgramState& s) {
  return ExistingWindow<frmVideo>(s);
}

// Empty while the main window does not exist, which makes both station tests below answer false.
std::string MainWindowCaption(ProgramState& s) {
  const ui::Form* main = ExistingWindow(s, kMainWindowName);
  return main ? main->Caption() : std::string();
}

// The main window's caption names the station's role.
bool ShowsSubscriberNotice(ProgramState& s) { return MainWindowCaption(s).find("Subscriber") != std::string::npos; }
// The search starts at the second character, so "KVT Publisher" matches and a caption that merely
// begins with the word does not.
bool IsPublisherStation(ProgramState& s) {
  const std::string caption = MainWindowCaption(s);
  return caption.size() > 1 && caption.find("Publisher", 1) != std::string::npos;
}

}  // namespace

// Design selects the starting options before Wire attaches the handlers, so these first SetValue
// calls cannot reach KindClicked and start a note lookup.
frmComments::frmComments(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Design();
  DesignMenus();
  Wire();
}

void frmComments::Design() {
  SetMinButton(false);
  Move(0, 0, kNoteWindowSize, kNoteWindowSize);
  EventScript.SetText("Shared Note:");
  EventScript.SetLocked(true);
  EventScript.SetBackColor(kPaleGreen);
  EventScript.SetFontSize(8.25);
  EventScript.SetFontBold(true);
  MyNotePad.SetMultiLine(true);
  MyNotePad.SetScrollBars(2);
  MyNotePad.SetFontSize(9.75);
  MyNotePad.SetFontBold(true);
  const std::pair<ui::OptionButton*, const char*> kinds[] = {
      {&OptShared, "Shared"}, {&optPrivate, "Private"}, {&optSharedAlert, "Shared Alert"}};
  for (const auto& [option, caption] : kinds) {
    option->SetCaption(caption);
    option->SetVisible(false);
    option->SetWidth(1000);
    option->SetHeight(255);
  }
  optSharedAlert.SetForeColor(kAlertRed);
  optSharedAlert.SetWidth(1300);
  OptShared.SetValue(true);
  Frame1.SetCaption("PRINT:");
  Frame1.SetHeight(555);
  Frame1.SetVisible(false);
  const std::pair<ui::OptionButton*, const char*> prints[] = {
      {&optNever, "Never"}, {&optNext, "Next"}, {&optCurrent, "While Current"}, {&optAlways, "Always"}};
  // Lays the options out left to right with a gap of 60: they start at 120, 1080, 2040 and 3400,
  // the third step being 1360 because "While Current" needs the wider control.
  int left = 120;
  for (const auto& [option, caption] : prints) {
    option->SetCaption(caption);
    option->Move(left, 240, option == &optCurrent ? 1300 : 900, 255);
    left += option == &optCurrent ? 1360 : 960;
  }
  optNever.SetValue(true);
  CancelAlert.SetCaption("Don't Show This Alert");
  CancelAlert.SetForeColor(kAlertRed);
  CancelAlert.SetAlignment(ui::kAlignCenter);
  CancelAlert.SetVisible(false);
  tinybutton.SetStretch(true);
  tinybutton.SetVisible(false);
  GrabTab.Move(0, 0, 200, 200);
  // A 15 by 15 button is there for the Esc key rather than the mouse. Its click does not close the
  // window; it restores the standard size and centres it.
  cmdCancel.SetCancel(true);
  cmdCancel.Move(0, 0, 15, 15);
}

void frmComments::DesignMenus() {
  mnuFile.SetCaption("File");
  mnuClear.SetCaption("Clear Comment");
  mnuImport.SetCaption("Import");
  mnuImport.SetShortcut("Ctrl+I");
  mnuExport.SetCaption("Export");
  mnuExport.SetShortcut("Ctrl+E");
  mnuFileBar.SetCaption("-");
  mnuPrint.SetCaption("Print");
  mnuPrint.SetShortcut("Ctrl+P");
  mnuEdit.SetCaption("Edit");
  mnuCopy.SetCaption("Copy");
  mnuCopy.SetShortcut("Ctrl+C");
  mnuCut.SetCaption("Cut");
  mnuCut.SetShortcut("Ctrl+X");
  mnuPaste.SetCaption("Paste");
  mnuPaste.SetShortcut("Ctrl+V");
  mnuDelete.SetCaption("Delete");
  mnuDelete.SetShortcut("Del");
  mnuEditBar.SetCaption("-");
  mnuSelectAll.SetCaption("Select All");
  mnuSelectAll.SetShortcut("Ctrl+A");
  mnuDateStamp.SetCaption("Date Stamp");
}

void frmComments::Wire() {
  OnLoad = [this] { Prepare(); };
  OnActivate = [this] { Activated(); };
  OnResize = [this] { Arrange(); };
  // Saving hangs on the unload itself and not on a button, so closing the window by whatever route
  // reaches Save. A path that must not write has to clear saveOnClose_ first.
  OnUnload = [this](int&) { Save(); };
  OptShared.OnClick = [this] { KindClicked(OptShared); };
  optPrivate.OnClick = [this] { KindClicked(optPrivate); };
  optSharedAlert.OnClick = [this] { KindClicked(optSharedAlert); };
  CancelAlert.OnClick = [this] { HideAlert(); };
  tinybutton.OnClick = [this] { HideAlert(); };
  cmdCancel.OnClick = [this] {
    SetWidth(kNoteWindowSize);
    SetHeight(kNoteWindowSize);
    CentreOverRecordScreen();
  };
  // Empties the pad but not the file: the stored note changes when Save runs at closing.
  mnuClear.OnClick = [this] {
    MyNotePad.SetSelStart(0);
    MyNotePad.SetSelLength(static_cast<int>(MyNotePad.Text().size()));
    MyNotePad.SetSelText("");
    MyNotePad.SetFocus();
  };
  // The menu handlers below capture this lambda by value, because the local is gone once Wire
  // returns.
  const auto notYet = [this](const char* what) {
    Tell(s_, std::string("Comments For KVT is still under developement. The ") + what +
                 " procedures are not yet available. Check " + s_.install.makerWebAddress + "updates" +
                 " to see if a newer version has been released.");
  };
  mnuImport.OnClick = [notYet] { notYet("File Import"); };
  mnuExport.OnClick = [notYet] { notYet("File Export"); };
  mnuPrint.OnClick = [this] { PrintNote(); };
  mnuCopy.OnClick = [this] { host().SetClipboardText(MyNotePad.SelText()); };
  mnuCut.OnClick = [this] {
    host().SetClipboardText(MyNotePad.SelText());
    MyNotePad.SetSelText("");
  };
  mnuPaste.OnClick = [this] { MyNotePad.SetSelText(host().ClipboardText()); };
  mnuDelete.OnClick = [this] { DeleteKey(); };
  mnuSelectAll.OnClick = [this] {
    MyNotePad.SetSelStart(0);
    MyNotePad.SetSelLength(static_cast<int>(MyNotePad.Text().size()));
  };
  // The stamp goes in at the caret and replaces any selected text.
  mnuDateStamp.OnClick = [this] { MyNotePad.SetSelText(s_.dates.ShortDate(SchoolToday(s_)) + " - "); };
}

bool frmComments::Sharing() const { return !s_.core.sharing.SharedFolder().empty(); }

// Shared is the answer when neither of the other two is set, so a window with no kind chosen still
// names a valid one.
NoteKind frmComments::KindSelected() const {
  if (optPrivate.Value()) return NoteKind::Private;
  if (optSharedAlert.Value()) return NoteKind::Alert;
  return NoteKind::Shared;
}

PrintOption frmComments::PrintSelected() const {
  if (optNext.Value()) return PrintOption::Next;
  if (optCurrent.Value()) return PrintOption::WhileCurrent;
  if (optAlways.Value()) return PrintOption::Always;
  return PrintOption::Never;
}

void frmComments::SelectPrint(PrintOption option) {
  switch (option) {
    case PrintOption::Next: optNext.SetValue(true); break;
    case PrintOption::WhileCurrent: optCurrent.SetValue(true); break;
    case PrintOption::Always: optAlways.SetValue(true); break;
    case PrintOption::Never: optNever.SetValue(true); break;
  }
}

void frmComments::CentreOverRecordScreen() {
  const frmVideo* video = RecordScreenOf(s_);
  if (!video || !video->Loaded()) {
    CentreOnScreen();
    return;
  }
  // Half the difference in size goes on either side: a record screen 11655 wide at left 0 puts a
  // window 5400 wide at 3127.
  Move(video->Left() + (video->Width() - Width()) / 2, video->Top() + (video->Height() - Height()) / 2);
}

void frmComments::Prepare() {
  SetWidth(kNoteWindowSize);
  SetHeight(kNoteWindowSize);
  CentreOverRecordScreen();
  // A draft keeps this choice, since ShowDraft does not call SelectPrint; FillThisForm sets the
  // option from the note it loads.
  if (s_.fs.FileExists("AlwaysPrintComments.txt")) optAlways.SetValue(true);
  // Every note this window edits has a print extension, so its option shows.
  Frame1.SetVisible(true);
  // A draft has row -1 and so gets no choice of kind here; nor does a station without a shared
  // folder or with the Subscriber caption.
  if (row_ >= 0 && Sharing() && !ShowsSubscriberNotice(s_)) {
    for (ui::OptionButton* o : {&OptShared, &optPrivate, &optSharedAlert}) o->SetVisible(true);
  }
}

void frmComments::Activated() {
  MyNotePad.SetFocus();
  if (!s_.core.sharing.NetUserID.empty() && Sharing()) {
    for (ui::OptionButton* o : {&OptShared, &optPrivate, &optSharedAlert}) o->SetVisible(true);
  }
  const frmVideo* video = RecordScreenOf(s_);
  // Without a visible record screen the kind stays as it was opened: the options may show but
  // cannot be clicked.
  if (!video || !video->Visible()) {
    for (ui::OptionButton* o : {&OptShared, &optPrivate, &optSharedAlert}) o->SetEnabled(false);
  }
}

// Stacks the title, the pad, the print frame and the optional hide row from top to bottom, the pad
// taking what is left. With a scale height of 5000 the pad gets 5000 - 650 - 360 - 555 = 3435, or
// 3030 with the hide row. A minimized window is left alone, and max keeps sizes from going
// negative in a very small one.
void frmComments::Arrange() {
  if (WindowState() == ui::kMinimized || ScaleHeight() == 0) return;
  const int m = kNoteMargin;
  const int inner = ScaleWidth();
  EventScript.Move(m, m, std::max(0, inner - 2 * m), 315);
  // The alert's "Don't Show" controls take a row of their own under the frame.
  const bool hideRow = CancelAlert.Visible() || tinybutton.Visible();
  const int hideDepth = hideRow ? kHideRowDepth : 0;
  const int padHeight = std::max(0, ScaleHeight() - kTitleDepth - 3 * m - Frame1.Height() - hideDepth);
  MyNotePad.Move(m, kTitleDepth + m, std::max(0, inner - 2 * m), padHeight);
  Frame1.Move(m, MyNotePad.Top() + MyNotePad.Height() + m, std::max(0, inner - 2 * m), Frame1.Height());
  GrabTab.Move(MyNotePad.Left() + MyNotePad.Width() - 100, MyNotePad.Top() + MyNotePad.Height() + Frame1.Height());
  // Placed from the right edge inwards, so optPrivate has to move before OptShared reads its Left.
  // The row at 420 lies inside the title depth of 650.
  optPrivate.Move(inner - 80 - optPrivate.Width(), 420);
  OptShared.Move(optPrivate.Left() - OptShared.Width(), 420);
  optSharedAlert.Move(m, 420);
  const int hideTop = Frame1.Top() + Frame1.Height() + 30;
  // The label lies over the image: 60 down and 255 high, it leaves 60 below it in the image's 375.
  CancelAlert.Move(m, hideTop + 60, 2400, 255);
  tinybutton.Move(m, hideTop, 2400, 375);
}

// KindClicked ignores a hidden option, so hiding it around SetValue keeps the selection from
// clearing the pad and refilling the window. This does not work for optSharedAlert, whose action
// runs even while hidden.
void frmComments::SelectSilently(ui::OptionButton& option) {
  const bool visible = option.Visible();
  option.SetVisible(false);
  option.SetValue(true);
  option.SetVisible(visible);
}

// Switches the open window to the note of another kind. The title is set before FillThisForm
// because the lookup request carries it. Nothing is saved on the way, since Save runs at
// unloading; the pad is cleared and then filled with the other note.
void frmComments::KindClicked(ui::OptionButton& option) {
  // Code selects an option silently by hiding it first; the alert's own
  // opening relies on its action running hidden.
  if (!option.Visible() && &option != &optSharedAlert) return;
  if (&option == &OptShared) {
    MyNotePad.SetText("");
    if (frmVideo* video = RecordScreenOf(s_)) video->NotesButton.SetVisible(true);
    EventScript.SetText("Shared Note:");
  } else if (&option == &optPrivate) {
    MyNotePad.SetText("");
    EventScript.SetText("New Private Note:");
  } else {
    // Hidden means that code and not the user picked the alert, so the explanation is left out and
    // the option is merely made visible.
    if (option.Visible()) {
      Tell(s_, "Shared Alert Comment will open automatically when any KVT user acesses this student's record.");
    }
    option.SetVisible(true);
    MyNotePad.SetText("");
  }
  FillThisForm(row_);
}

// Checks the student first, then looks up, loads and shows the note. Each early exit clears
// saveOnClose_ before Unload, as the controls do not yet hold this note and Save would write their
// contents.
void frmComments::FillThisForm(int row) {
  row_ = row;
  CoreState& c = s_.core;
  studentId_ = Trim(c.CurrentRecord.StudentID());
  frmVideo* video = RecordScreenOf(s_);
  if (studentId_.empty()) {
    const std::string name = video ? video->kidName.Caption() : c.CurrentRecord.NameTrimmed();
    Tell(s_, "KVT uses the student's ID number to store notes and comments. " + name +
                 "'s record does not have a student number. Before you can add a comment you need to edit the "
                 "biographical data for this student and include a unique student number.");
    saveOnClose_ = false;
    Unload();
    return;
  }
  if (!StudentNoteFolder(s_, studentId_)) {  // an ID that cannot name a folder was told
    saveOnClose_ = false;
    Unload();
    return;
  }
  const NoteKind kind = KindSelected();
  const bool alert = kind == NoteKind::Alert;
  MyNotePad.SetForeColor(alert ? kAlertRed : kNoteBlack);
  tinybutton.SetVisible(alert);
  CancelAlert.SetVisible(alert);
  if (auto place = ReadNoteWindowPlace(s_)) {
    const WindowPlace fit = FitOnScreen(*place, host().ScreenWidth(), host().ScreenHeight());
    Move(fit.left, fit.top, fit.width, fit.height);
  }
  try {
    SetCaption(SwappedNameOrder(c.CurrentRecord.Name()) + " : Comments ");
    NoteRequest request;
    // A history row matters to shared notes alone; the alert and the private note are asked for
    // with row 0.
    request.workValue = kind == NoteKind::Shared ? row_ : 0;
    request.kind = kind;
    request.title = EventScript.Text();
    request.studentId = studentId_;
    request.sharing = Sharing();
    if (video) {
      // Grid rows count from 1 and the list from 0: row 3 takes key 2, and row 0 gives -1, which
      // selects nothing.
      video->NotesTable.SetListIndex(request.workValue - 1);
      if (request.workValue > 0) {
        request.rowKey = video->NotesTable.List(request.workValue - 1);
        // Date, staff, type and description, by the column order that frmVideo::SetGridHeading
        // sets up.
        for (int col : {1, 2, 3, 6}) request.rowTitle += video->grdVideoExtra.Cell(request.workValue, col) + " ";
      }
    }
    const NoteLookup found = LookUpNote(s_, request);
    // The lookup may settle on another row or kind than was asked for. Save works from row_ and
    // the options, so both must follow the answer. The option is set silently because an ordinary
    // click would enter FillThisForm again.
    row_ = found.workValue;
    if (found.kind != kind) SelectSilently(OptShared);
    EventScript.SetText(found.title);
    NotePath = found.notePath;
    if (found.restoreOffered && found.workValue == 0) {
      const ui::MsgResult answer = Ask(s_, "Would you like to restore a deleted comment for this item at this time?",
                                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::None, "KVT Notes:");
      if (answer == ui::MsgResult::Cancel) {
        saveOnClose_ = false;
        Unload();
        return;
      }
      // Has to come before LoadNote, which then reads the restored text. Cancel has already left
      // without saving; No goes on with the note as it is.
      if (answer == ui::MsgResult::Yes) RestoreDeletedNote(s_, NotePath);
    }
    const LoadedNote note = LoadNote(s_, NotePath, found.workValue > 0);
    MyNotePad.SetText(note.text);
    SelectPrint(note.option);
    if (video) video->CommentOpen.SetValue(ui::kChecked);
    if (found.workValue < 1 && !Sharing()) EventScript.SetText("General Notes:");
    // An alert without text has nothing to hide. This must precede Arrange, which reserves the
    // hide row by looking at these two controls' visibility.
    if (MyNotePad.Text().empty()) {
      tinybutton.SetVisible(false);
      CancelAlert.SetVisible(false);
    }
    Arrange();
  } catch (const std::exception&) {
    // A note that could not be read is never saved over.
    saveOnClose_ = false;
    Unload();
    return;
  }
  // The window is already modal when a kind click led here, so it is shown only on the first
  // filling.
  if (!Visible()) ShowModal();
}

std::string frmComments::ShowDraft(const std::string& caption, const std::string& eventText, const std::string& studentId,
                            const std::string& noteText) {
  studentId_ = Trim(studentId);
  row_ = kDraftRow;
  // Stays the answer if the window closes without a save, for instance on a Subscriber station,
  // where Save returns early.
  draftPath_ = "cancel";
  Load();
  SetCaption(caption);
  EventScript.SetText(eventText);
  MyNotePad.SetText(noteText);
  // Comes after Load, whose Prepare sets the standard size and would otherwise replace the stored
  // place.
  if (auto place = ReadNoteWindowPlace(s_)) {
    const WindowPlace fit = FitOnScreen(*place, host().ScreenWidth(), host().ScreenHeight());
    Move(fit.left, fit.top, fit.width, fit.height);
  }
  ShowModal();
  // Save fills this in while the window unloads, so the window object has to outlive its modal
  // loop.
  return draftPath_;
}

// Hiding for this computer leaves the text alone and calls HoldAlert on the student's folder.
// Hiding for everybody, offered on a Publisher station alone, empties the pad and lets the Save
// that follows Unload store the empty alert.
void frmComments::HideAlert() {
  if (Ask(s_, "Are you sure you want to stop seeing this alert\ron your this computer?", ui::MsgButtons::YesNo,
          ui::MsgIcon::Question, "Cancel Alert") != ui::MsgResult::Yes) {
    return;
  }
  bool forEverybody = false;
  if (IsPublisherStation(s_)) {
    forEverybody = Ask(s_, "Would you also like to cancel this alert for all other KVT users?", ui::MsgButtons::YesNo,
                       ui::MsgIcon::Question, "Cancel Alert") == ui::MsgResult::Yes;
  }
  if (forEverybody) {
    MyNotePad.SetText("");
  } else {
    HoldAlert(s_, NotesRoot(s_) + studentId_ + "\\");
  }
  Unload();
}

void frmComments::Save() {
  // The flag holds for one closing: it is set again here so that the next note shown in this
  // window is saved.
  if (!saveOnClose_) {
    saveOnClose_ = true;
    return;
  }
  if (ShowsSubscriberNotice(s_)) return;
  if (row_ == kDraftRow) {
    const auto folder = StudentNoteFolder(s_, studentId_);
    // The draft path doubles as the result: a folder that cannot be had, or a draft that was not
    // written, gives "cancel" and leaves the window's place unstored as well.
    draftPath_ = folder ? SaveNoteDraft(s_, *folder, studentId_, PrintSelected(), MyNotePad.Text()) : "cancel";
    if (draftPath_ == "cancel") return;
  } else {
    frmVideo* video = RecordScreenOf(s_);
    const int row = row_;
    const std::string rowKey = video && row > 0 ? video->NotesTable.List(row - 1) : std::string();
    NoteToSave note = NoteToSaveOnClose(s_, KindSelected(), EventScript.Text(), rowKey, studentId_);
    note.option = PrintSelected();
    note.text = MyNotePad.Text();
    SaveNote(s_, note);
    if (video) {
      video->CommentOpen.SetValue(ui::kUnchecked);
      // ShowHistory rebuilds the grid, so the scroll position is kept and put back if that row
      // still exists. It can also unload the record screen when it fails, hence the second Loaded
      // test.
      const int top = video->grdVideoExtra.TopRow();
      if (video->Loaded()) video->ShowHistory();
      if (video->Loaded() && top < video->grdVideoExtra.Rows()) video->grdVideoExtra.SetTopRow(top);
      video->NotesButton.SetVisible(true);
    }
  }
  WriteNoteWindowPlace(s_, {Top(), Left(), Height(), Width()});
}

// Deletes the selection, or else the character after the caret; at the end of the text it does
// nothing. A line end counts as one character: with the caret after the "a" of "a\r\nb" both bytes
// go and "ab" remains, with no lone line feed left behind.
void frmComments::DeleteKey() {
  ui::TextBox& t = MyNotePad;
  const std::string text = t.Text();
  const int at = t.SelStart();
  if (t.SelLength() > 0) {
    t.SetSelText("");
    return;
  }
  if (at >= static_cast<int>(text.size())) return;
  const bool lineEnd = text[static_cast<std::size_t>(at)] == '\r' && at + 1 < static_cast<int>(text.size()) &&
                       text[static_cast<std::size_t>(at) + 1] == '\n';
  t.SetSelLength(lineEnd ? 2 : 1);
  t.SetSelText("");
}

// Prints what the pad holds now, including edits not yet saved.
void frmComments::PrintNote() {
  OpenWindow(s_, s_.ports.printing.printNote, ShownStudent(s_), EventScript.Text(), MyNotePad.Text());
}

}  // namespace kvt
