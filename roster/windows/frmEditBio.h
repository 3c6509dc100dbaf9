#pragma once
// "<student> - Edit Biographical Data": the biographical fields of the
// student the record screen shows, the consequence mask and the delete.
// Modeless; it keeps the record number and the student it opened for and
// works on that record, whoever the buffer holds by then.

#include <cstdint>
#include <string>
#include <utility>

#include "data/StudentRecord.h"
#include "platform/ui/Ui.h"
#include "roster/StudentBoxes.h"
#include "roster/windows/StudentForm.h"

namespace kvt {

struct ProgramState;

class frmEditBio : public ui::Form {
 public:
  static constexpr const char* kName = "frmEditBio";

  frmEditBio(ui::Host& host, ProgramState& s);

  ui::Label& lblName = Add<ui::Label>("lblName");
  ui::TextBox& StuName = Add<ui::TextBox>("StuName");
  ui::Label& lblPhone = Add<ui::Label>("lblPhone");
  ui::TextBox& StuPhone = Add<ui::TextBox>("StuPhone");
  ui::Label& lblRoll = Add<ui::Label>("lblRoll");
  ui::TextBox& StuRoll = Add<ui::TextBox>("StuRoll");
  ui::Label& lblAdv = Add<ui::Label>("lblAdv");
  ui::TextBox& StuAdv = Add<ui::TextBox>("StuAdv");
  ui::Label& lblGrade = Add<ui::Label>("lblGrade");
  ui::TextBox& StuGrade = Add<ui::TextBox>("StuGrade");
  ui::Label& lblEthnic = Add<ui::Label>("lblEthnic");
  ui::TextBox& StuEthnic = Add<ui::TextBox>("StuEthnic");
  ui::Label& lblFlags = Add<ui::Label>("lblFlags");
  ui::TextBox& StuFlags = Add<ui::TextBox>("StuFlags");
  ui::Label& lblStuNum = Add<ui::Label>("lblStuNum");
  ui::TextBox& TextStuNum = Add<ui::TextBox>("TextStuNum");
  ui::Label& lblDate = Add<ui::Label>("lblDate");
  ui::TextBox& textDate = Add<ui::TextBox>("textDate");
  ui::TextBox& KeepThisRecord = Add<ui::TextBox>("KeepThisRecord");
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::ListBox& ListFlags = Frame1.Add<ui::ListBox>("ListFlags");
  ui::Label& photoBehind = Add<ui::Label>("photoBehind");
  ui::Image& photo = Add<ui::Image>("photo");
  ui::Label& photoFileName = Add<ui::Label>("photoFileName");
  ui::Label& photoHint = Add<ui::Label>("photoHint");
  // "Correct Photo by ...": another photo for this student, or this photo
  // given to the student it shows.
  ui::Frame& Frame3 = Add<ui::Frame>("Frame3");
  ui::OptionButton& optFindPhoto = Frame3.Add<ui::OptionButton>("optFindPhoto");
  ui::Label& Label12 = Frame3.Add<ui::Label>("Label12");
  ui::OptionButton& optIDKid = Frame3.Add<ui::OptionButton>("optIDKid");
  ui::Label& Label13 = Frame3.Add<ui::Label>("Label13");
  ui::CommandButton& cmdCorrectPhoto = Frame3.Add<ui::CommandButton>("cmdCorrectPhoto");
  ui::CommandButton& cmdCancelPhoto = Frame3.Add<ui::CommandButton>("cmdCancelPhoto");
  ui::CommandButton& Command3 = Add<ui::CommandButton>("Command3");  // "Consequence Mask"
  ui::CommandButton& cmdDeleteRecord = Add<ui::CommandButton>("cmdDeleteRecord");
  ui::CheckBox& chkHelp = Add<ui::CheckBox>("chkHelp");
  ui::Label& help = Add<ui::Label>("help");
  ui::Label& warning = Add<ui::Label>("warning");
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "Cancel"
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "OK"

  StudentBoxes Boxes() const;
  std::uint32_t KeptRecordNo() const { return keptNo_; }
  // The field the next load starts on (ShowEditBio's key).
  void StartOn(std::string field) { startField_ = std::move(field); }

 private:
  void Place();
  void Wire();
  void LoadBoxes();
  void FillBoxes(const StudentRecord& r);
  void OkClicked();
  void MaskClicked();
  void DeleteClicked();
  void PlacePhotoCorrection();
  void WirePhotoCorrection();
  void PhotoClicked();
  void CorrectPhoto();
  void IdThisPhoto();
  // The kept record read again, or the student found again; false (told)
  // when gone.
  bool ReadKeptStudent(StudentRecord& kept);
  StudentBoxRows Rows();

  ProgramState& s_;
  std::uint32_t keptNo_ = 0;
  StudentRecord opened_;
  std::string shownName_;  // the name as the boxes show it
  std::string startField_;
  bool photoChanged_ = false;  // the record screen shows the new photo after OK
};

void ShowEditBio(ProgramState& s, const std::string& field);

}  // namespace kvt
