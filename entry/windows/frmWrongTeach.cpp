/*
 * Runs a modal dialog that turns a staff code missing from the staff table into a staff key.
 * ShowWrongTeach loads the window, has AskAbout fill it, then waits in ShowModal until Finish
 * stores key_ and hides the window. Three buttons work on the code: OK reads the combo box, REDO
 * swaps a text box in over it, and ADD puts code_ into the table. An unknown choice goes back
 * through AskAbout, so the dialog goes round until a key is found.
 */
#include "entry/windows/frmWrongTeach.h"

#include <memory>

#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/lookup/StaffLookup.h"
#include "entry/staff/StaffChoice.h"
#include "core/settings/StaffCodeAdd.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr Color kWrongTeachHighlight = ui::FromBgr(0xFFAAAA);
constexpr Color kWrongTeachWhite = ui::Rgb(255, 255, 255);
constexpr const char* kWrongTeachRetry = "Try Again ...";
constexpr const char* kWrongTeachNotAdded = "Staff Code Not Added";
constexpr const char* kLettersAndDigitsOnly = "A staff code holds only the letters a to z and the digits 0 to 9.";

// Tests one character by the same rule as a whole code, lowercased first, so "A" passes as "a".
// Values from 128 up are refused before the cast to char.
bool IsStaffCodeKey(int keyAscii) {
  if (keyAscii < 32) return true;  // Backspace, Enter and the other control keys
  return keyAscii < 128 && IsStaffCodeText(AsciiLower(std::string(1, static_cast<char>(keyAscii))));
}

}  // namespace

frmWrongTeach::frmWrongTeach(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("Staff Code Not Found");
  SetBorderStyle(ui::kBorderFixedDialog);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  Move(0, 0, 3570, 3930);
  Label1.Move(120, 120, 3210, 480);
  Label1.SetWordWrap(true);
  Combo1.Move(120, 720, 3210, 315);
  again.Move(120, 720, 3210, 315);
  again.SetVisible(false);
  ok.Move(120, 1200, 3210, 420);
  ok.SetCaption("OK");
  redo.Move(120, 1740, 3210, 420);
  redo.SetCaption("REDO");
  ADD.Move(120, 2280, 3210, 420);

  ok.OnClick = [this] { Choose(); };
  redo.OnClick = [this] { Retype(); };
  ADD.OnClick = [this] { AddCode(); };
  // Zeroes a refused key and returns true, so the retype box can stop before a wrong key wipes its
  // text.
  const auto refuseOtherKeys = [this](int& keyAscii) {
    if (IsStaffCodeKey(keyAscii)) return false;
    keyAscii = 0;
    this->host().Beep();
    return true;
  };
  Combo1.OnKeyPress = [refuseOtherKeys](int& keyAscii) { refuseOtherKeys(keyAscii); };
  again.OnKeyPress = [this, refuseOtherKeys](int& keyAscii) {
    if (refuseOtherKeys(keyAscii)) return;
    // The highlight colour doubles as a flag: while it is on, the box still holds the old code put
    // there by Retype. The first accepted key, Backspace included, clears that code and turns the
    // box white, so later keys add to the text.
    if (again.BackColor() == kWrongTeachHighlight) {
      again.SetText("");
      again.SetBackColor(kWrongTeachWhite);
    }
  };
  // A click turns the flag off without clearing, so the old code can be corrected in place.
  again.OnClick = [this] { again.SetBackColor(kWrongTeachWhite); };
  again.OnLostFocus = [this] { TakeRetyped(); };
}

void frmWrongTeach::AskAbout(const std::string& code) {
  host().Beep();
  CentreOnScreen();
  StampLastActivity(s_);
  // The choices below are built from this table, so it has to be loaded first.
  EnsureStaffTableLoaded(s_);
  code_ = code;
  // Drops a key left from an earlier question, so Key() stays empty until Finish runs.
  key_.reset();
  Label1.SetCaption(code + " is not in your staff list");
  ADD.SetCaption("Add: " + code);
  const std::vector<std::string> choices = StaffCodeChoices(s_.core.StaffTable);
  Combo1.Clear();
  for (const std::string& choice : choices) Combo1.AddItem(choice);
  Combo1.SetText(ProposedStaffCode(choices, code));
  Combo1.SetVisible(true);
  again.SetVisible(false);
  // Enter starts a retype at first; Retype then hands the default to OK.
  redo.SetDefault(true);
}

void frmWrongTeach::Choose() {
  // Enter in the retype box presses OK before the box loses the focus:
  // what was typed is the choice.
  TakeRetyped();
  const StaffChoice choice = ReadStaffChoice(s_.core.StaffTable, Combo1.Text());
  switch (choice.end) {
    case StaffChoiceEnd::NoChoice:
      Tell(s_, "Please enter or select a valid staff code", ui::MsgIcon::Question, kWrongTeachRetry);
      return;
    case StaffChoiceEnd::NotLettersAndDigits:
      Tell(s_, kLettersAndDigitsOnly, ui::MsgIcon::Exclamation, kWrongTeachRetry);
      return;
    case StaffChoiceEnd::Listed:
      Finish(choice.key);
      return;
    case StaffChoiceEnd::Unknown:
      // Asks again about the newly typed code in the open window: the label, the ADD caption and
      // code_ all change to it.
      AskAbout(choice.code);
      return;
  }
}

// Shows the retype box in the combo box's place, both at 120, 720, filled with code_ and
// highlighted.
void frmWrongTeach::Retype() {
  Combo1.SetVisible(false);
  again.SetText(code_);
  again.SetBackColor(kWrongTeachHighlight);
  again.SetVisible(true);
  again.SetFocus();
  ok.SetDefault(true);
}

void frmWrongTeach::TakeRetyped() {
  // Hiding the focused box raises its LostFocus, which comes back here.
  if (!again.Visible() || takingRetyped_) return;
  // Set before the box is hidden, so the nested LostFocus call returns at once.
  takingRetyped_ = true;
  Combo1.SetText(again.Text());
  Combo1.SetVisible(true);
  again.SetVisible(false);
  takingRetyped_ = false;
}

// Adds code_, the code being asked about, not the text in the combo box. A refusal or a file error
// leaves the window open with no key.
void frmWrongTeach::AddCode() {
  StaffAdd added{StaffAddEnd::Empty, "", ""};
  try {
    added = AddStaffCode(s_, code_);
  } catch (const FileError& e) {
    Tell(s_, "The staff code " + code_ + " was not added. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical,
         kWrongTeachNotAdded);
    return;
  }
  switch (added.end) {
    case StaffAddEnd::Empty:
      host().Beep();
      return;
    case StaffAddEnd::NotLettersAndDigits:
      Tell(s_, "The staff code " + code_ + " was not added. " + kLettersAndDigitsOnly, ui::MsgIcon::Exclamation,
           kWrongTeachNotAdded);
      return;
    case StaffAddEnd::TooLong:
      Tell(s_, "The staff code " + code_ + " was not added. " + StaffCodeTooLongText(code_), ui::MsgIcon::Exclamation,
           kWrongTeachNotAdded);
      return;
    case StaffAddEnd::NoKeyLeft:
      Tell(s_,
           "The staff code " + code_ + " was not added: every staff key of the letter \"" + code_.substr(0, 1) +
               "\" is in use. Please choose a listed code or type another one.",
           ui::MsgIcon::Exclamation, kWrongTeachNotAdded);
      return;
    case StaffAddEnd::AlreadyListed:
      // The existing key serves as the answer, and no share request is written.
      Finish(added.key);
      return;
    case StaffAddEnd::Added:
      break;
  }
  // The code is already in the table here, so a failed share request is only reported and the
  // dialog still finishes with the new key.
  try {
    ShareStaffCode(s_, added.code);
  } catch (const FileError& e) {
    Tell(s_,
         "The staff code " + code_ + " was added on this station, but the request for the Publisher could not be "
         "written. " + FileErrorMessage(s_, e),
         ui::MsgIcon::Exclamation, "Network Sharing");
  }
  Finish(added.key);
}

void frmWrongTeach::Finish(const std::string& key) {
  // Stored before Hide, because ShowWrongTeach reads the key once ShowModal returns.
  key_ = key;
  Hide();
}

std::optional<std::string> ShowWrongTeach(ProgramState& s, const std::string& code) {
  auto* window = WindowMadeOnUse<frmWrongTeach>(s);
  if (!window) return std::nullopt;
  window->Unload();
  window->Load();
  window->AskAbout(code);
  window->ShowModal();
  // Copied before Unload, since Key() returns a reference to a member of the window.
  const std::optional<std::string> key = window->Key();
  window->Unload();
  return key;
}

}  // namespace kvt
