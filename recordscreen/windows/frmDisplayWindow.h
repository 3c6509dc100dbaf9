#pragma once
// The 14-day roll-over window as a calendar of three weeks, modal over the
// record screen; it only reads the current record.

#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmDisplayWindow : public ui::Form {
 public:
  static constexpr const char* kName = "frmDisplayWindow";

  frmDisplayWindow(ui::Host& host, ProgramState& s);

  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::ControlArray<ui::Label>& Label1 = Frame1.AddArray<ui::Label>("Label1");  // weekday heads
  ui::ControlArray<ui::Frame>& Frame2 = Frame1.AddArray<ui::Frame>("Frame2");  // day cells
  // The day of the month, the squares (8 a cell) and the demerits, placed
  // over their cells.
  ui::ControlArray<ui::Label>& Label2 = Frame1.AddArray<ui::Label>("Label2");
  ui::ControlArray<ui::Label>& Label3 = Frame1.AddArray<ui::Label>("Label3");
  ui::ControlArray<ui::Label>& Label4 = Frame1.AddArray<ui::Label>("Label4");
  ui::CommandButton& cmdPrint = Add<ui::CommandButton>("cmdPrint");
  ui::CommandButton& cmdClose = Add<ui::CommandButton>("cmdClose");
  ui::CheckBox& chkhelp = Add<ui::CheckBox>("chkhelp");
  ui::Label& help = Add<ui::Label>("help");

 private:
  void Design();
  void Draw();
  void PrintCalendar();
  void Wire();

  ProgramState& s_;
};

// The record screen's "14 day rollover": the calendar, modal.
void ShowRolloverCalendar(ProgramState& s);

}  // namespace kvt
