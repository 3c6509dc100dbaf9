#pragma once
// "Summary for ...": one student's whole history by kind, as it stood when
// the window loaded, and its print. The window is given its student and
// never writes a record.

#include "analysis/summary/StudentSummary.h"
#include "data/StudentOnFile.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmStudentSummery : public ui::Form {
 public:
  static constexpr const char* kName = "frmStudentSummery";

  frmStudentSummery(ui::Host& host, ProgramState& s);

  ui::Label& StudentName = Add<ui::Label>("StudentName");
  ui::Label& InfractionsLabel = Add<ui::Label>("InfractionsLabel");
  ui::ListBox& SummeryInfractionList = Add<ui::ListBox>("SummeryInfractionList");
  ui::Label& MinorsLabel = Add<ui::Label>("MinorsLabel");
  ui::ListBox& SummeryMinorsList = Add<ui::ListBox>("SummeryMinorsList");
  ui::Label& AdminsLabel = Add<ui::Label>("AdminsLabel");
  ui::ListBox& SummeryAdmin = Add<ui::ListBox>("SummeryAdmin");
  ui::Label& ConsequenceLabel = Add<ui::Label>("ConsequenceLabel");
  ui::ListBox& SummeryConsequenceList = Add<ui::ListBox>("SummeryConsequenceList");
  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::ListBox& SummeryStaffList = Add<ui::ListBox>("SummeryStaffList");
  ui::CommandButton& cmdPrintSummery = Add<ui::CommandButton>("cmdPrintSummery");

  const SummaryLists& Shown() const { return lists_; }
  // The student the window shows at its next load.
  void ShowFor(const StudentOnFile& student) { student_ = student; }

 private:
  void Lay();
  void Opened();
  void Fill(ui::ListBox& list, const std::vector<std::string>& lines);
  void Stack();
  void ShortenBoxes();
  void ParkLabels();

  ProgramState& s_;
  StudentOnFile student_;
  SummaryLists lists_;
  bool any_ = false;  // a student was read
};

// The record screen's "Print Summary" and "Enter a Student": the window for
// the given student, brought forward unchanged when open.
void ShowStudentSummary(ProgramState& s, const StudentOnFile& student);

}  // namespace kvt
