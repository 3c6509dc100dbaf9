#pragma once
// "Record Parent Contact": in record mode (from the record screen) the user
// picks the kind of contact, its date and the staff member, and OK puts a
// contact entry on the student's history; in list-edit mode (from the site
// editor) a click renames a kind and OK saves the nine kinds into kvt.dat.

#include "data/StudentRecord.h"
#include "data/StudentOnFile.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmParentContacts : public ui::Form {
 public:
  static constexpr const char* kName = "frmParentContacts";

  frmParentContacts(ui::Host& host, ProgramState& s);

  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::ListBox& ListContacts = Frame1.Add<ui::ListBox>("ListContacts");
  ui::Frame& Frame2 = Add<ui::Frame>("Frame2");
  ui::TextBox& TextDate = Frame2.Add<ui::TextBox>("TextDate");
  ui::Frame& Frame4 = Add<ui::Frame>("Frame4");
  ui::ListBox& ListStaff = Frame4.Add<ui::ListBox>("ListStaff");
  ui::TextBox& TextStaff = Add<ui::TextBox>("TextStaff");
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "OK"
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "Cancel"
  ui::Label& EditWarning = Add<ui::Label>("EditWarning");
  ui::Label& warning = Add<ui::Label>("warning");
  ui::Image& Image1 = Add<ui::Image>("Image1");

  // List-edit mode: the date and the staff hidden, the kinds renamed by a click.
  void UseListEditMode();
  bool ListEditMode() const { return !TextDate.Visible(); }
  // Record mode's student, before the window loads.
  void OpenFor(const StudentOnFile& student) { opened_ = student.record; }

 private:
  void Fill();
  void FillKinds(int select);
  void StaffTyped();
  void KindClicked();
  void Ok();
  void SaveKinds();
  void RecordContact();
  void Warn(const char* text);
  ProgramState& s_;
  StudentRecord opened_;
  bool busy_ = false;  // a change made here raises the same event again
};

// Record mode, opened afresh for the student (the record screen's).
void ShowParentContacts(ProgramState& s, const StudentOnFile& student);
// List-edit mode, for the site editor's "Edit Parent Contacts".
void ShowParentContactKinds(ProgramState& s);

}  // namespace kvt
