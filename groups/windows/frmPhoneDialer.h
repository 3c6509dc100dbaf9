#pragma once
// "Export to Phone Dialer": a phone list built from the member list beside
// it (optionally only those who owe a detention), edited, and written in
// the school's dialer profile into the PhoneDialer folder, remembered in
// LastList.txt and optionally printed. The work is in groups/export.

#include <string>
#include <vector>

#include "groups/export/DialerExport.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmPhoneDialer : public ui::Form {
 public:
  static constexpr const char* kName = "frmPhoneDialer";

  frmPhoneDialer(ui::Host& host, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");  // "Step 1 - Filter the list :"
  ui::CheckBox& chkOnlyOwes = Add<ui::CheckBox>("chkOnlyOwes");
  ui::Label& Label2 = Add<ui::Label>("Label2");  // "Step 2 - Build the list :"
  ui::CommandButton& cmdViewPhoneList = Add<ui::CommandButton>("cmdViewPhoneList");
  ui::CommandButton& cmdAppendLastList = Add<ui::CommandButton>("cmdAppendLastList");
  ui::Label& Label3 = Add<ui::Label>("Label3");  // "Step 3 - Edit the list :"
  ui::Label& phoneCount = Add<ui::Label>("phoneCount");
  ui::ListBox& PhoneList = Add<ui::ListBox>("PhoneList");
  ui::CommandButton& cmdRemoveName = Add<ui::CommandButton>("cmdRemoveName");
  ui::Label& Label7 = Add<ui::Label>("Label7");  // "(or double click name)"
  ui::CommandButton& cmdAddStudent = Add<ui::CommandButton>("cmdAddStudent");
  ui::CommandButton& cmdSortList = Add<ui::CommandButton>("cmdSortList");
  ui::CommandButton& cmdViewRecord = Add<ui::CommandButton>("cmdViewRecord");
  ui::Label& Label4 = Add<ui::Label>("Label4");  // "Step 4 - File Header :"
  ui::CheckBox& chkNoHeader = Add<ui::CheckBox>("chkNoHeader");
  ui::TextBox& FileHeader = Add<ui::TextBox>("FileHeader");
  ui::Label& Label5 = Add<ui::Label>("Label5");  // "Step 5 - File Name :"
  ui::TextBox& exportFileName = Add<ui::TextBox>("exportFileName");
  ui::Label& Label6 = Add<ui::Label>("Label6");  // "Step 6 :"
  ui::CheckBox& chkHardCopy = Add<ui::CheckBox>("chkHardCopy");
  ui::CommandButton& cmdBuildPhoneList = Add<ui::CommandButton>("cmdBuildPhoneList");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");

  std::vector<std::string> Lines() const;

 private:
  void Layout();
  void LoadLastList();
  void Activated();
  void ViewPhoneList();
  void AppendLastList();
  void AddStudent();
  void LineClicked();
  void RemoveSelected();
  void SortList();
  void ViewRecord();
  void Export();
  void AddLines(const std::vector<std::string>& lines);
  void ListChanged();
  void HeaderChoiceChanged();

  ProgramState& s_;
  bool lastListFound_ = false;
};

// The member list's "Phone Dialer" button and icon: the window beside it.
void OpenPhoneDialer(ProgramState& s);

}  // namespace kvt
