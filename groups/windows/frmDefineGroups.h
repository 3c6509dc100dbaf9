#pragma once
// "Define a Custom Group": rules picked from the groups window's sources
// (add, limit, exclude), saved as "<name>.cdg", sampled over every
// student, and listed through the member list. The sample's group marks
// stay in memory, so every record keeps its own ChangeMark throughout.

#include <string>
#include <vector>

#include "groups/CustomGroups.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmDefineGroups : public ui::Form {
 public:
  static constexpr const char* kName = "frmDefineGroups";

  frmDefineGroups(ui::Host& host, ProgramState& s);

  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::ListBox& ListFlags = Frame1.Add<ui::ListBox>("ListFlags");
  ui::Frame& fraSelect = Add<ui::Frame>("fraSelect");
  ui::OptionButton& optRoll = fraSelect.Add<ui::OptionButton>("optRoll");
  ui::OptionButton& optAdv = fraSelect.Add<ui::OptionButton>("optAdv");
  ui::OptionButton& optGrade = fraSelect.Add<ui::OptionButton>("optGrade");
  ui::OptionButton& optFlags = fraSelect.Add<ui::OptionButton>("optFlags");
  ui::OptionButton& optEthnic = fraSelect.Add<ui::OptionButton>("optEthnic");
  ui::OptionButton& optCons = fraSelect.Add<ui::OptionButton>("optCons");
  ui::OptionButton& optAssigned = fraSelect.Add<ui::OptionButton>("optAssigned");
  ui::OptionButton& optQX = fraSelect.Add<ui::OptionButton>("optQX");
  ui::OptionButton& optDefinedGroups = fraSelect.Add<ui::OptionButton>("optDefinedGroups");
  ui::Label& lblGray = Add<ui::Label>("lblGray");
  ui::Frame& fraRules = Add<ui::Frame>("fraRules");
  ui::ListBox& GroupRules = fraRules.Add<ui::ListBox>("GroupRules");
  ui::CommandButton& cmdAddGroup = Add<ui::CommandButton>("cmdAddGroup");
  ui::CommandButton& cmdLimitGroup = Add<ui::CommandButton>("cmdLimitGroup");
  ui::CommandButton& cmdExcludeGroup = Add<ui::CommandButton>("cmdExcludeGroup");
  ui::CommandButton& cmdMoveUp = Add<ui::CommandButton>("cmdMoveUp");
  ui::CommandButton& cmdMoveRuleDown = Add<ui::CommandButton>("cmdMoveRuleDown");
  ui::CommandButton& cmdRemoveRule = Add<ui::CommandButton>("cmdRemoveRule");
  ui::CommandButton& cmdDeleteDefinition = Add<ui::CommandButton>("cmdDeleteDefinition");
  ui::Label& lblSample = Add<ui::Label>("lblSample");
  ui::ListBox& GroupSample = Add<ui::ListBox>("GroupSample");
  ui::Label& NumberInGroup = Add<ui::Label>("NumberInGroup");
  ui::CommandButton& cmdSampleGroup = Add<ui::CommandButton>("cmdSampleGroup");
  ui::CommandButton& cmdSaveDefinition = Add<ui::CommandButton>("cmdSaveDefinition");
  ui::CommandButton& cmdViewDefinedGroup = Add<ui::CommandButton>("cmdViewDefinedGroup");

 private:
  enum class Source { Roll, Advisor, Grade, Flags, Ethnic, Status, Assigned, Level, Defined };
  void Place();
  void Wire();
  void Choose(Source source);
  void SourceClicked();
  void AppendRule(RuleVerb verb);
  void HideRuleButtons();
  void ShowRuleButtons();
  void MoveRule(int by);
  void RemoveRule();
  void SaveDefinitionAsked();
  void DeleteDefinitionAsked();
  void SampleGroup();
  void ViewDefinedGroup();
  std::vector<std::string> Rules() const;
  std::string ListTitle() const;

  ProgramState& s_;
  Source source_ = Source::Defined;
  bool addRuleMade_ = false;
  // The rules as last saved and their name: a list of exactly those rules is
  // the saved group and bears its name.
  std::string savedName_;
  std::vector<std::string> savedRules_;
};

// The member list of a custom group: its rules sampled, the list built
// from the members found and captioned with title. False, with the user
// told, when the sample could not be made.
bool ViewCustomGroup(ProgramState& s, const std::vector<std::string>& rules, const std::string& title);

// Define a New Group: the window, modal.
void ShowDefineGroups(ProgramState& s);

}  // namespace kvt
