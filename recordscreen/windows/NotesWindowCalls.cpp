/*
 * Gets the notes window and prepares it for a general note, a grid row, the shared alert or an
 * entry line's draft. Each way in stops without effect on the notes when no window can be had. The
 * two ways that start from the record screen disable its grid while FillThisForm runs and enable
 * it again afterwards.
 */
#include "recordscreen/windows/NotesWindowCalls.h"

#include <exception>

#include "core/services/PortCalls.h"
#include "recordscreen/windows/frmComments.h"
#include "recordscreen/windows/frmVideo.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

frmComments* NotesWindow(ProgramState& s) {
  return WindowToOpen<frmComments>(s);
}

constexpr int kNotesColumn = 8;

}  // namespace

void OpenGeneralNote(ProgramState& s, frmVideo& w) {
  frmComments* notes = NotesWindow(s);
  if (!notes) return;
  // Row 0 stands for no history row; it is set before the window loads.
  notes->ForRow(0);
  w.grdVideoExtra.SetEnabled(false);
  notes->Load();
  if (!s.core.sharing.SharedFolder().empty()) {
    notes->EventScript.SetText("Private Note:");
    // The option is hidden only while it is being selected, then gets its former visibility back.
    const bool visible = notes->optPrivate.Visible();
    notes->optPrivate.SetVisible(false);
    notes->optPrivate.SetValue(true);
    notes->optPrivate.SetVisible(visible);
  }
  notes->FillThisForm(0);
  w.grdVideoExtra.SetEnabled(true);
}

void RowNoteReleased(ProgramState& s, frmVideo& w, int x) {
  try {
    ui::Grid& g = w.grdVideoExtra;
    const int row = g.Row();
    // Looks only for a window that already exists, so closing never creates one.
    const auto closeNotes = [&] {
      w.CommentOpen.SetValue(ui::kUnchecked);
      if (ui::Form* open = ExistingWindow(s, frmComments::kName)) open->Unload();
    };
    // With the box checked, or on row 0, a release closes the notes instead of opening one.
    if (w.CommentOpen.Value() == ui::kChecked || row == 0) {
      closeNotes();
      return;
    }
    // Only the notes column opens a note: its left edge as the grid lays
    // its columns out, not a fixed X.
    if (x < g.CellOrigin(row, kNotesColumn).first) return;
    // A row with nothing in column 6 opens no note and loses the highlight.
    if (g.Cell(row, 6).empty()) {
      g.SetHighLight(false);
      return;
    }
    // The highlight runs over columns 0 to 7, up to but not including the notes column.
    g.SetSelStartRow(row);
    g.SetSelEndRow(row);
    g.SetSelStartCol(0);
    g.SetSelEndCol(7);
    g.SetHighLight(true);
    g.SetEnabled(false);
    if (frmComments* notes = NotesWindow(s)) notes->FillThisForm(row);
    g.SetEnabled(true);
  } catch (const std::exception&) {
    // The grid's release ignores its own errors.
  }
}

void ShowEntryNote(ProgramState& s, int gridRow) {
  frmComments* notes = NotesWindow(s);
  if (!notes) return;
  notes->FillThisForm(gridRow);
}

void OpenSharedAlert(ProgramState& s) {
  frmComments* notes = NotesWindow(s);
  if (!notes) return;
  notes->ForRow(0);
  notes->Load();
  notes->optSharedAlert.SetVisible(false);
  notes->optSharedAlert.SetValue(true);
}

// Having no window gives the same answer as a cancelled draft, so the caller needs no separate
// case.
std::string ShowLineNote(ProgramState& s, const RecordScreenPort::LineNote& line) {
  frmComments* notes = NotesWindow(s);
  if (!notes) return "cancel";
  return notes->ShowDraft(line.caption, line.eventText, line.studentId, line.noteText);
}

}  // namespace kvt
