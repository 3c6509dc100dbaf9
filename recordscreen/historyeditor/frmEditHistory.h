#pragma once
// "Edit History": the student's whole chain, deleted entries included,
// one row an entry. A click on a cell deletes or restores an event or opens
// the frame or dialog that changes its date, staff member, consequence
// character, item code, time or location (HistoryEdits.h does the work);
// "Done" re-sorts, tidies the confirmation queue and shows the record
// screen again.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Ui.h"
#include "recordscreen/historyeditor/EditorRows.h"

namespace kvt {

struct ProgramState;
struct StudentOnFile;

class frmEditHistory : public ui::Form {
 public:
  static constexpr const char* kName = "frmEditHistory";

  frmEditHistory(ui::Host& host, ProgramState& s);

  ui::Label& kid = Add<ui::Label>("kid");
  ui::Label& warning = Add<ui::Label>("warning");
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Done"
  ui::Frame& frameEditDate = Add<ui::Frame>("frameEditDate");
  ui::TextBox& TextDate = frameEditDate.Add<ui::TextBox>("TextDate");
  ui::CommandButton& Command2 = frameEditDate.Add<ui::CommandButton>("Command2");  // "OK"
  ui::CommandButton& Command3 = frameEditDate.Add<ui::CommandButton>("Command3");  // "Cancel"
  ui::Frame& frameEditStaff = Add<ui::Frame>("frameEditStaff");
  ui::ListBox& listStaff = frameEditStaff.Add<ui::ListBox>("listStaff");
  ui::TextBox& textStaff = frameEditStaff.Add<ui::TextBox>("textStaff");
  ui::CommandButton& Command5 = frameEditStaff.Add<ui::CommandButton>("Command5");  // "Cancel"
  ui::CommandButton& Command4 = frameEditStaff.Add<ui::CommandButton>("Command4");  // "OK"
  ui::Frame& frameEditCons = Add<ui::Frame>("frameEditCons");
  ui::TextBox& textCons = frameEditCons.Add<ui::TextBox>("textCons");
  ui::CommandButton& Command6 = frameEditCons.Add<ui::CommandButton>("Command6");  // "Cancel"
  ui::CommandButton& Command7 = frameEditCons.Add<ui::CommandButton>("Command7");  // "OK"
  ui::Grid& grdVideoExtra = Add<ui::Grid>("grdVideoExtra");

  // Refills the grid from CurrentRecord and extend.dat.
  void fillGrid();
  // Selects the event holding row.
  void HighlightRow(int row);
  // The rows fillGrid last made.
  const std::vector<EditorRow>& Rows() const { return rows_; }
  // The main row of the selected event and its last row.
  EventSpan Selected() const { return selected_; }
  // Re-selects columns 0 to 7 of one row (after a code dialog's change).
  void SelectRowAlone(int row);

 private:
  void Design();
  void DesignFrames();
  void Wire();
  void LoadWindow();
  void CellClicked(int row, int col);
  void ToggleClicked(int row);
  void TimeOrLocationClicked(int row, int col);
  void ConsClicked(int row);
  void CodeClicked(int row);
  void DateOk();
  void StaffOk();
  void ConsOk();
  void Done();
  void HideFrames();
  void CancelFrame(ui::Frame& frame);
  void Warn(const std::string& text, bool beep);
  // Runs one change; a file error is told and the grid shows what is on file.
  bool Change(const std::function<void()>& change);

  ProgramState& s_;
  std::vector<EditorRow> rows_;
  EventSpan selected_;
};

// The record screen's "Edit History" for the student it shows: the record
// screen closes (the student found again afterwards) and the editor opens
// modeless on that student.
void ShowEditHistory(ProgramState& s, const StudentOnFile& student);
// A repair offered for CurrentRecord: the editor shows it, captioned with
// the Name, and nothing else changes; closed by CloseHistoryPreview.
void ShowHistoryPreview(ProgramState& s);
void CloseHistoryPreview(ProgramState& s);

}  // namespace kvt
