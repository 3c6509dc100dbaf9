#include "core/windows/frmSpellCheck.h"

#include <string>

#include "core/lookup/NameForms.h"
#include "core/lookup/NameSearchChoices.h"
#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/services/SchoolMode.h"
#include "core/services/Text.h"
#include "state/ProgramState.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"

namespace kvt {
namespace {

constexpr const char* kCheckPrefix = "Check the Spelling of ";

}  // namespace

frmSpellCheck::frmSpellCheck(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("Check Spelling");
  SetBorderStyle(ui::kBorderFixedDialog);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  Move(0, 0, 6000, 3900);
  Label1.Move(120, 120, 5700, 480);
  Combo1.Move(120, 720, 3840, 315);
  cmdOK.Move(4200, 480, 1560, 420);
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdReEnter.Move(4200, 1080, 1560, 420);
  cmdReEnter.SetCaption("Re-Enter");
  // Under cmdCancel until import mode moves that up.
  cmdImprtCancel.Move(4200, 1680, 1560, 420);
  cmdImprtCancel.SetCaption("Cancel");
  cmdCancel.Move(4200, 1680, 1560, 420);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdTryHard.Move(4200, 2280, 1560, 420);
  cmdTryHard.SetCaption("Try Harder");
  update.Move(120, 2880, 5700, 315);

  OnLoad = [this] { Loaded(); };
  cmdOK.OnClick = [this] { ChooseName(); };
  cmdReEnter.OnClick = [this] { ReEnter(); };
  cmdCancel.OnClick = [this] {
    s_.core.registers.StudentName = kNoStudent;
    s_.core.registers.AskAnswer = kNoStudent;
    Hide();
    s_.core.CurrentRecordNo = 0;
  };
  cmdImprtCancel.OnClick = [this] {
    Unload();
    s_.core.registers.StudentName = "cancel";
    s_.core.CurrentRecordNo = 0;
  };
  cmdTryHard.OnClick = [this] {
    s_.core.registers.StudentName = kNoStudent;
    s_.core.registers.AskAnswer = kNoStudent;
    s_.core.CurrentRecordNo = 0;
    Unload();
    OpenWindow(s_, s_.ports.maintenance.showLostRecordSearch);
  };
}

void frmSpellCheck::Loaded() {
  CoreState& core = s_.core;
  host().Beep();
  CentreOnScreen();
  if (InImportMode(s_)) {
    SetCaption("The Wizard couldn't find this student:");
    cmdCancel.SetCaption("Skip");
    cmdCancel.SetTop(1080);
    cmdImprtCancel.SetCancel(true);
    cmdReEnter.SetVisible(false);
    update.SetVisible(false);
    SetHeight(3190);
  }
  Combo1.Clear();
  const std::string searched = core.registers.StudentName;
  NameLastComma(s_);
  core.LastSearchedName = core.registers.StudentName;
  Label1.SetCaption(kCheckPrefix + core.registers.StudentName);
  update.SetCaption("Update the spelling to: " + core.registers.StudentName);
  for (const std::string& name : SpellingChoices(s_)) Combo1.AddItem(name);
  Combo1.SetText(ProposedSpelling(s_, searched));
}

void frmSpellCheck::ChooseName() {
  CoreState& core = s_.core;
  const bool correcting = update.Value() == ui::kChecked;
  const std::string newSpelling = core.LastSearchedName;
  const std::string chosen = RTrim(Combo1.Text());
  if (correcting) {
    const ui::MsgResult sure = Ask(s_,
                                   "You are about to change the spelling of: " + chosen + " to " + newSpelling +
                                       ". Are you sure this is what you want to do?",
                                   ui::MsgButtons::OKCancel, ui::MsgIcon::Question, "ARE YOU SURE?");
    if (sure != ui::MsgResult::OK) {
      update.SetValue(ui::kUnchecked);
      return;
    }
  }
  core.registers.StudentName = chosen.find(',') != std::string::npos ? WithoutFirstComma(chosen) : SwappedNameOrder(chosen);
  // Unloaded, not only hidden: the nested search may open this window
  // afresh for its own name.
  Unload();
  FindStudent(s_);
  if (correcting && core.CurrentRecordNo != 0) CorrectSpelling(s_, newSpelling);
  SwapNameOrder(s_, core.registers.StudentName);
}

void frmSpellCheck::ReEnter() {
  CoreState& core = s_.core;
  std::string name = Label1.Caption();
  if (name.starts_with(kCheckPrefix)) name.erase(0, std::string(kCheckPrefix).size());
  name = WithoutFirstComma(name);
  Unload();
  std::string title = "Re-enter the name for  " + name;
  AskForStudent(s_, title);
  if (core.registers.AskAnswer != kNoStudent && core.CurrentRecordNo != 0) {
    // The new ask settled on its student (any same-name choice made): the
    // calling search goes on with it.
    core.registers.StudentName = RTrim(core.CurrentRecord.Name());
    core.DuplicateCheckOn = true;
  } else {
    core.registers.StudentName = kNoStudent;
    core.registers.AskAnswer = kNoStudent;
    core.CurrentRecordNo = 0;
  }
}

}  // namespace kvt
