#pragma once
// "Print Report Options": the report of the student shown in the record
// window, full, short or over a date range. Taken off the screen (not
// unloaded) after Print and Cancel, so its next activation refills the
// name and the dates.

#include "data/StudentOnFile.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmReportOptions : public ui::Form {
 public:
  static constexpr const char* kName = "frmReportOptions";

  frmReportOptions(ui::Host& h, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");  // "Print Discipline History for:"
  ui::Label& Label2 = Add<ui::Label>("Label2");  // the student's name
  ui::OptionButton& optFull = Add<ui::OptionButton>("optFull");
  ui::OptionButton& optShort = Add<ui::OptionButton>("optShort");
  ui::OptionButton& optFromTo = Add<ui::OptionButton>("optFromTo");
  ui::TextBox& StartDate = Add<ui::TextBox>("StartDate");
  ui::Label& Label3 = Add<ui::Label>("Label3");  // "to"
  ui::TextBox& EndDate = Add<ui::TextBox>("EndDate");
  ui::OptionButton& optIndivid = Add<ui::OptionButton>("optIndivid");
  ui::CommandButton& cmdPrint = Add<ui::CommandButton>("cmdPrint");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");

  // The student the window prints for, before it shows.
  void OpenFor(const StudentOnFile& student) { student_ = student; }

 private:
  void Design();
  void Activated();
  void OptionChosen();
  void PrintChosen();

  ProgramState& s_;
  StudentOnFile student_;
};

// The record window's "Print Reports": shows the window modeless.
void ShowReportOptions(ProgramState& s, const StudentOnFile& student);
// Takes the record window's "Print Reports" (cmdReports) from its seam.
void ConnectReportOptions(ProgramState& s);

}  // namespace kvt
