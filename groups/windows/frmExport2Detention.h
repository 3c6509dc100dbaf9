#pragma once
// "Automatic Detentions": one consequence assigned to the marked students
// of a member list through the confirmation-slip queue. Names start
// marked ("•"); a click toggles one; the filters unmark students who
// already owe a consequence.

#include <string>
#include <vector>

#include "groups/MemberList.h"
#include "groups/export/DetentionExport.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmExport2Detention : public ui::Form {
 public:
  static constexpr const char* kName = "frmExport2Detention";

  frmExport2Detention(ui::Host& host, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");  // "Automatic Detentions"
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");  // "Assign Group To:"
  ui::ControlArray<ui::OptionButton>& ThisDetention = Frame1.AddArray<ui::OptionButton>("ThisDetention");
  ui::Frame& Frame2 = Add<ui::Frame>("Frame2");  // "Filter Double Dips"
  ui::Label& Label2 = Frame2.Add<ui::Label>("Label2");
  ui::OptionButton& optSkipAny = Frame2.Add<ui::OptionButton>("optSkipAny");
  ui::OptionButton& optSkipLess = Frame2.Add<ui::OptionButton>("optSkipLess");
  ui::OptionButton& optDoubleScoop = Frame2.Add<ui::OptionButton>("optDoubleScoop");
  ui::Frame& Frame3 = Add<ui::Frame>("Frame3");  // "Filter Report:"
  ui::Label& FilterCount = Frame3.Add<ui::Label>("FilterCount");
  ui::Label& Label3 = Add<ui::Label>("Label3");  // "Click names on right to toggle on and off. "
  ui::ListBox& MyList = Add<ui::ListBox>("MyList");
  ui::ListBox& IDlist = Add<ui::ListBox>("IDlist");
  ui::Label& counter = Add<ui::Label>("counter");
  ui::Label& Label4 = Add<ui::Label>("Label4");  // "marked."
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Mark All"
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "Clear All"
  ui::CommandButton& cmdAssignNow = Add<ui::CommandButton>("cmdAssignNow");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");

  // The member list's students (rows with an ID), all marked.
  void Fill(const std::string& listCaption, const std::vector<MemberRow>& rows);
  int Marked() const { return marked_; }

 private:
  void PrepareChoices();
  void NameClicked();
  void MarkAll();
  void ClearAll();
  void RunFilter(DetentionFilter filter);
  void ConsequenceChosen();
  void AssignNow();
  int ChosenConsequence() const;
  DetentionFilter ChosenFilter() const;
  void ShowMarked(int n);

  ProgramState& s_;
  std::string listCaption_;
  int members_ = 0;
  int marked_ = 0;
  bool busy_ = false;
};

// The member list's detention icon: the window for these rows, or the STOP
// message for an empty list.
void OpenExport2Detention(ProgramState& s, const std::string& listCaption, const std::vector<MemberRow>& rows);

}  // namespace kvt
