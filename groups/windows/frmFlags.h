#pragma once
// "KVT Groups": the user picks a kind of group and one group of it; View
// Group opens the member list, which reads the choice from here. The
// window also adds and removes flags, adds staff codes and merges ethnic
// codes. The Flag Register and Thresholds views pause the main window's
// timers; they run again as soon as the view or the window is left.

#include <string>
#include <vector>

#include "groups/MemberList.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmFlags : public ui::Form {
 public:
  static constexpr const char* kName = "frmFlags";

  frmFlags(ui::Host& host, ProgramState& s);

  ui::Frame& fraSelect = Add<ui::Frame>("fraSelect");
  ui::OptionButton& optRoll = fraSelect.Add<ui::OptionButton>("optRoll");
  ui::OptionButton& optAllRoll = fraSelect.Add<ui::OptionButton>("optAllRoll");
  ui::OptionButton& optAdv = fraSelect.Add<ui::OptionButton>("optAdv");
  ui::OptionButton& optAllAdv = fraSelect.Add<ui::OptionButton>("optAllAdv");
  ui::OptionButton& optGrade = fraSelect.Add<ui::OptionButton>("optGrade");
  ui::OptionButton& optFlags = fraSelect.Add<ui::OptionButton>("optFlags");
  ui::OptionButton& optEthnic = fraSelect.Add<ui::OptionButton>("optEthnic");
  ui::OptionButton& optCons = fraSelect.Add<ui::OptionButton>("optCons");
  ui::OptionButton& optAssigned = fraSelect.Add<ui::OptionButton>("optAssigned");
  ui::OptionButton& optQX = fraSelect.Add<ui::OptionButton>("optQX");
  ui::OptionButton& optDefinedGroups = fraSelect.Add<ui::OptionButton>("optDefinedGroups");
  ui::OptionButton& optThresholds = fraSelect.Add<ui::OptionButton>("optThresholds");
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::ListBox& ListFlags = Frame1.Add<ui::ListBox>("ListFlags");
  ui::CommandButton& cmdView = Add<ui::CommandButton>("cmdView");
  ui::CommandButton& cmdViewWholeSchool = Add<ui::CommandButton>("cmdViewWholeSchool");
  ui::CommandButton& cmdDefineGroup = Add<ui::CommandButton>("cmdDefineGroup");
  ui::CommandButton& cmdAddFlag = Add<ui::CommandButton>("cmdAddFlag");
  ui::CommandButton& cmdRemove = Add<ui::CommandButton>("cmdRemove");
  ui::Frame& fraComplement = Add<ui::Frame>("fraComplement");
  ui::CheckBox& chkShowComplement = fraComplement.Add<ui::CheckBox>("chkShowComplement");
  ui::CommandButton& cmdWhat = fraComplement.Add<ui::CommandButton>("cmdWhat");
  ui::CheckBox& chkHelp = Add<ui::CheckBox>("chkHelp");
  ui::CommandButton& cmdConsolodate = Add<ui::CommandButton>("cmdConsolodate");
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Close"
  ui::Label& help = Add<ui::Label>("help");
  // Says that a change made here stays on this station.
  ui::Label& warning = Add<ui::Label>("warning");

  // The kind and item chosen, as the member list builds from them.
  GroupChoice Choice() const;
  // The analysis export's group: the Flag Register view with this one item, viewed.
  void ViewSingleFlag(const std::string& item);

 private:
  enum class View { Roll, AllRolls, Advisor, AllAdvisors, Grade, Flags, Ethnic, Status, Assigned, Level, Defined, Thresholds };
  void Wire();
  void Choose(View view);
  void FillList(const std::vector<std::string>& items);
  void GrayButtons();
  void ListClicked();
  void ViewGroup();
  void ViewDefinedGroup();
  void ViewWholeSchool();
  void AddPressed();
  void AddFlag();
  void RemoveFlag();
  void NewStaffMember();
  void Consolidate();
  void ShowHelp(const std::string& text);
  void PauseTimers();
  void ResumeTimers();
  void SayLocalOnly(const std::string& what);
  std::vector<std::string> Items() const;
  std::string Selected() const;

  ProgramState& s_;
  View view_ = View::Roll;
  bool timersPaused_ = false;
  bool skipClick_ = false;  // the list is being changed in code
};

// The Groups window, modeless.
void ShowFlags(ProgramState& s);

}  // namespace kvt
