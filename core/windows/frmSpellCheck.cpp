/*
 * Settles what to do when a searched name has no exact match. AskAbout must come before the window
 * loads, because Loaded builds the label, the proposals and the correction text from the name kept
 * there. The buttons record their outcome in name_ and chosen_, and Choice turns that pair into a
 * result. Both OK and Re-Enter unload the window before starting another lookup, so whatever they
 * need from its controls is read first.
 */
#include "core/windows/frmSpellCheck.h"

#include <string>
#include <string_view>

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
    ChooseNobody(kNoStudent);
    Hide();
  };
  cmdImprtCancel.OnClick = [this] {
    Unload();
    ChooseNobody("cancel");
  };
  cmdTryHard.OnClick = [this] {
    // The refusal is recorded before the other window opens, so this search ends with nobody
    // chosen.
    ChooseNobody(kNoStudent);
    Unload();
    OpenWindow(s_, s_.ports.maintenance.showLostRecordSearch);
  };
}

void frmSpellCheck::AskAbout(const std::string& searched) {
  searched_ = searched;
  name_ = searched;
  chosen_.reset();
}

SpellingChoice frmSpellCheck::Choice() const {
  // Tested first: a stopped import has no student either and would otherwise pass for nothing
  // chosen.
  if (name_ == "cancel") return {SpellCheckResult::ImportStopped, std::nullopt, name_};
  if (!chosen_ || name_ == kNoStudent) return {SpellCheckResult::NothingChosen, std::nullopt, name_};
  return {SpellCheckResult::StudentCurrent, chosen_, name_};
}

// Name and student change together, so a student picked earlier cannot remain behind a refusal.
void frmSpellCheck::ChooseNobody(std::string_view name) {
  name_ = std::string(name);
  chosen_.reset();
}

void frmSpellCheck::Loaded() {
  CoreState& core = s_.core;
  host().Beep();
  CentreOnScreen();
  if (InImportMode(s_)) {
    SetCaption("The Wizard couldn't find this student:");
    cmdCancel.SetCaption("Skip");
    // Skip moves up to the place of the hidden Re-Enter, which uncovers the import's Cancel at
    // 1680; Esc is then given to that button.
    cmdCancel.SetTop(1080);
    cmdImprtCancel.SetCancel(true);
    cmdReEnter.SetVisible(false);
    update.SetVisible(false);
    SetHeight(3190);
  }
  Combo1.Clear();
  const std::string comma = CommaForm(searched_);
  // ChooseName takes the corrected spelling from here, not from the label.
  core.LastSearchedName = comma;
  Label1.SetCaption(kCheckPrefix + comma);
  update.SetCaption("Update the spelling to: " + comma);
  for (const std::string& name : SpellingChoices(s_)) Combo1.AddItem(name);
  Combo1.SetText(ProposedSpelling(s_, searched_));
}

void frmSpellCheck::ChooseName() {
  CoreState& core = s_.core;
  const bool correcting = update.Value() == ui::kChecked;
  // Copied now, because a nested search that loads this window again overwrites LastSearchedName.
  const std::string newSpelling = core.LastSearchedName;
  const std::string chosen = RTrim(Combo1.Text());
  if (correcting) {
    const ui::MsgResult sure = Ask(s_,
                                   "You are about to change the spelling of: " + chosen + " to " + newSpelling +
                                       ". Are you sure this is what you want to do?",
                                   ui::MsgButtons::OKCancel, ui::MsgIcon::Question, "ARE YOU SURE?");
    if (sure != ui::MsgResult::OK) {
      // Declining clears the tick and keeps the window open; a second OK then searches without
      // correcting.
      update.SetValue(ui::kUnchecked);
      return;
    }
  }
  // Either way of typing reaches the search family name first: "Smith, Ann" loses its comma, "Ann
  // Smith" is turned round.
  const std::string wanted = chosen.find(',') != std::string::npos ? WithoutFirstComma(chosen) : SwappedNameOrder(chosen);
  // Unloaded, not only hidden: the nested search may open this window
  // afresh for its own name.
  Unload();
  const StudentSearch found = LookUpStudent(s_, wanted, {});
  std::string name = found.name;
  chosen_ = found.student;
  // The stored name is changed only when the search came back with a student.
  if (correcting && chosen_) {
    chosen_ = CorrectSpelling(s_, *chosen_, newSpelling);
    // Turned round here because the last line turns it again, which leaves name_ in the stored
    // order.
    name = SwappedNameOrder(chosen_->record.Name());
  }
  name_ = SwappedNameOrder(name);
}

void frmSpellCheck::ReEnter() {
  CoreState& core = s_.core;
  // The name is recovered from the label, so this must precede Unload: "Check the Spelling of
  // Smith, Ann" is cut to "Smith, Ann", then loses its comma.
  std::string name = Label1.Caption();
  if (name.starts_with(kCheckPrefix)) name.erase(0, std::string(kCheckPrefix).size());
  name = WithoutFirstComma(name);
  Unload();
  std::string title = "Re-enter the name for  " + name;
  const StudentAsk asked = AskStudent(s_, title);
  if (asked.answer != kNoStudent && asked.student) {
    // The new ask settled on its student (any same-name choice made): the
    // calling search goes on with it.
    chosen_ = asked.student;
    name_ = RTrim(chosen_->record.Name());
    core.DuplicateCheckOn = true;
  } else {
    ChooseNobody(kNoStudent);
  }
}

}  // namespace kvt
