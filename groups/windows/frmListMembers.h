#pragma once
// The member list: the students of the group chosen in the groups window,
// one grid row each, with the count and the group's rating. A double
// click opens the student's record. Other windows read the grid: rows
// from 1 until the first empty name, the name in column 1, the ID in 3.

#include "groups/MemberChanges.h"
#include "groups/MemberList.h"
#include "groups/export/ListRequest.h"
#include "groups/windows/frmCSV.h"
#include "state/ports/PhotoGallery.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmListMembers : public ui::Form {
 public:
  static constexpr const char* kName = "frmListMembers";

  frmListMembers(ui::Host& host, ProgramState& s);

  ui::Grid& gridMembers = Add<ui::Grid>("gridMembers");
  ui::Label& Label5 = Add<ui::Label>("Label5");
  ui::CheckBox& Check1 = Add<ui::CheckBox>("Check1");
  ui::CheckBox& Check8 = Add<ui::CheckBox>("Check8");
  ui::CheckBox& Check2 = Add<ui::CheckBox>("Check2");
  ui::CheckBox& Check3 = Add<ui::CheckBox>("Check3");
  ui::CheckBox& Check4 = Add<ui::CheckBox>("Check4");
  ui::CheckBox& Check5 = Add<ui::CheckBox>("Check5");
  ui::CheckBox& Check6 = Add<ui::CheckBox>("Check6");
  ui::CheckBox& Check10 = Add<ui::CheckBox>("Check10");
  ui::CheckBox& Check7 = Add<ui::CheckBox>("Check7");
  ui::Frame& Frame4 = Add<ui::Frame>("Frame4");
  ui::Label& Label2 = Frame4.Add<ui::Label>("Label2");
  ui::Label& Label1 = Frame4.Add<ui::Label>("Label1");
  ui::Label& Label4 = Frame4.Add<ui::Label>("Label4");
  ui::Label& Label3 = Add<ui::Label>("Label3");
  ui::Label& Label6 = Add<ui::Label>("Label6");
  ui::CheckBox& chkWithdrawn = Add<ui::CheckBox>("chkWithdrawn");
  ui::Frame& Frame7 = Add<ui::Frame>("Frame7");
  ui::CheckBox& chkAll = Frame7.Add<ui::CheckBox>("chkAll");
  ui::CheckBox& chkHelp = Add<ui::CheckBox>("chkHelp");
  ui::Label& help = Add<ui::Label>("help");
  // Printing, the exports and the hand-overs (frmListMembersExports.cpp).
  ui::CommandButton& Command3 = Add<ui::CommandButton>("Command3");  // "List"
  ui::CommandButton& cmdExport = Add<ui::CommandButton>("cmdExport");  // "Slip Maker"
  ui::CommandButton& cmdExportWeb = Add<ui::CommandButton>("cmdExportWeb");  // "Web Engine"
  ui::CommandButton& cmdPhoneDialer = Add<ui::CommandButton>("cmdPhoneDialer");  // "Phone Dialer"
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "Reports"
  ui::CommandButton& cmdSummeries = Add<ui::CommandButton>("cmdSummeries");  // "Summaries"
  ui::CommandButton& cmdPhotos = Add<ui::CommandButton>("cmdPhotos");  // "View": the members' photos
  ui::Frame& exportFrame = Add<ui::Frame>("exportFrame");
  ui::ControlArray<ui::Image>& Image1 = exportFrame.AddArray<ui::Image>("Image1");
  ui::ControlArray<ui::Label>& exportLabel = exportFrame.AddArray<ui::Label>("exportLabel");
  // Changing the members (frmListMembersChanges.cpp).
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Add Members" or "Auto Fill"
  ui::CommandButton& cmdRemove = Add<ui::CommandButton>("cmdRemove");
  ui::CommandButton& cmdRemoveAll = Add<ui::CommandButton>("cmdRemoveAll");
  ui::CommandButton& cmdRemoveWithdawn = Add<ui::CommandButton>("cmdRemoveWithdawn");
  ui::CommandButton& cmdAutoFlag = Add<ui::CommandButton>("cmdAutoFlag");
  ui::CommandButton& Command4 = Add<ui::CommandButton>("Command4");  // "Close"; with Shift or Alt the hidden delete
  ui::Label& warning = Add<ui::Label>("warning");

  // SetGrid: the list of this choice built into the grid, the window shown.
  void SetGrid(const GroupChoice& choice);
  // IsMember: the student as the next row, counted.
  void AppendStudent(StudentOnFile student);
  std::size_t Count() const { return count_; }
  // The list as the grid shows it, with the columns checked.
  ListToExport ListShown() const;
  const GroupChoice& Choice() const { return choice_; }
  // The list of the same choice built again.
  void Rebuild() { SetGrid(choice_); }

 private:
  void PlaceColumns();
  void ShowRows(const MemberList& list);
  void GridClicked();
  void OpenClickedStudent();
  void PlaceExportControls();
  void ShowExportIcons();  // drawn into the program folder on first use
  void ExportIconClicked(int index);
  void ListButtonReleased(int shift);
  void SlipMakerClicked();
  void PrintSummaries();
  void ExportToFile(CsvDialogUse use);
  void PlaceChangeButtons();
  void WireChanges();
  void ShowChangeButtons();
  // The Remove button names the first name of a listed "Last, First".
  void ShowRemoveFor(const std::string& shownName);
  void AddMembersReleased(int shift);
  bool AddToList();  // false: the user cancelled the name prompt
  void AutoFill();
  void RemoveSelected();
  void RemoveAll();
  void RemoveWithdrawn();
  void AutoFlagGroup();
  void CloseReleased(int shift);
  void DeleteListed();
  void ClearThresholdsOnUnload();
  void SelectStudentRow(const std::string& storedName);
  std::vector<ListedStudent> ListedRows() const;
  std::vector<GalleryPhoto> ListedPhotos() const;

  ProgramState& s_;
  GroupChoice choice_;
  std::size_t count_ = 0;
  std::string clickedId_;
};

// View Group: the member list of the choice, built afresh also when the
// window is open already.
void ShowListMembersFor(ProgramState& s, const GroupChoice& choice);

}  // namespace kvt
