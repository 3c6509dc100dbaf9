#pragma once
// "Automatically Flag Group ": one chosen flag put into the registers of
// the members the member list shows, with no prompt, with a prompt for
// each, or only for those with (or, reversed, without) a recent entry;
// also takes a flag group's letter out of every record. The flags stay
// on this station.

#include <cstdint>
#include <string>

#include "data/StudentOnFile.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;
class frmListMembers;

class frmAutoFlag : public ui::Form {
 public:
  static constexpr const char* kName = "frmAutoFlag";

  frmAutoFlag(ui::Host& host, ProgramState& s);

  ui::Label& GroupTitle = Add<ui::Label>("GroupTitle");
  ui::Label& warning = Add<ui::Label>("warning");
  ui::Frame& Frame2 = Add<ui::Frame>("Frame2");
  ui::ListBox& ListFlags = Frame2.Add<ui::ListBox>("ListFlags");
  ui::Frame& PromptFrame = Frame2.Add<ui::Frame>("PromptFrame");
  ui::Shape& Shape1 = PromptFrame.Add<ui::Shape>("Shape1");
  ui::Label& Student = PromptFrame.Add<ui::Label>("Student");
  ui::Label& ID = PromptFrame.Add<ui::Label>("ID");
  ui::Label& GradeLevel = PromptFrame.Add<ui::Label>("GradeLevel");
  ui::Label& Roll = PromptFrame.Add<ui::Label>("Roll");
  ui::ProgressBar& ProgressBar1 = PromptFrame.Add<ui::ProgressBar>("ProgressBar1");
  ui::Label& Label5 = PromptFrame.Add<ui::Label>("Label5");
  ui::CommandButton& cmdAdd = PromptFrame.Add<ui::CommandButton>("cmdAdd");
  ui::CommandButton& cmdSkip = PromptFrame.Add<ui::CommandButton>("cmdSkip");
  ui::CommandButton& cmdView = PromptFrame.Add<ui::CommandButton>("cmdView");
  ui::CommandButton& cmdStop = PromptFrame.Add<ui::CommandButton>("cmdStop");
  ui::CommandButton& cmdFlags = Add<ui::CommandButton>("cmdFlags");
  ui::CommandButton& cmdUnFlag = Add<ui::CommandButton>("cmdUnFlag");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::Frame& fraOptions = Add<ui::Frame>("fraOptions");
  ui::OptionButton& optNoPrompt = fraOptions.Add<ui::OptionButton>("optNoPrompt");
  ui::Label& lblNoPrompt = fraOptions.Add<ui::Label>("lblNoPrompt");
  ui::OptionButton& optAllPrompts = fraOptions.Add<ui::OptionButton>("optAllPrompts");
  ui::Label& lblAllPrompts = fraOptions.Add<ui::Label>("lblAllPrompts");
  ui::OptionButton& optSmartFlagging = fraOptions.Add<ui::OptionButton>("optSmartFlagging");
  ui::Label& lblSmartStart = fraOptions.Add<ui::Label>("lblSmartStart");
  ui::Label& Label4 = fraOptions.Add<ui::Label>("Label4");
  ui::Label& lblSmartMiddle = fraOptions.Add<ui::Label>("lblSmartMiddle");
  ui::Label& SmartyPants = fraOptions.Add<ui::Label>("SmartyPants");
  ui::Label& lblSmartEnd = fraOptions.Add<ui::Label>("lblSmartEnd");
  ui::CommandButton& cmdAddDay = fraOptions.Add<ui::CommandButton>("cmdAddDay");
  ui::CommandButton& cmdSubDay = fraOptions.Add<ui::CommandButton>("cmdSubDay");
  ui::CheckBox& chkSmartPrompt = fraOptions.Add<ui::CheckBox>("chkSmartPrompt");
  ui::CheckBox& chkReverseRule = fraOptions.Add<ui::CheckBox>("chkReverseRule");

  // Open: beside the member list, whose grid the walk reads.
  void OpenFor(frmListMembers& list, bool flagGroup);

 private:
  void Place();
  void Wire();
  void FlagChosen();
  void ChooseSmart();
  void StartFlagging();
  bool KeepRolling();  // false: the walk reached the end without stopping
  void ShowStopped();
  void AddTheFlag();
  void Skip();
  void DoneWithThis();
  void UnflagGroup();
  int Days() const;

  ProgramState& s_;
  frmListMembers* list_ = nullptr;
  char flag_ = ' ';
  int column_ = 3;
  int position_ = 0;
  int count_ = 0;
  StudentOnFile walked_;  // the member being asked about (record number 0: none yet)
};

}  // namespace kvt
