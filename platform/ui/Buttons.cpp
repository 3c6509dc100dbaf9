/*
 * Applies changes to push buttons, check boxes and option buttons, whether code or a user makes
 * them. Each control keeps its own settings in the struct s_; setters store there first and notify
 * afterwards, so whoever is told reads the new state. User input arrives through the click, key
 * and UserSetValue paths and ends in a Click event where it takes effect. SaveDesign and
 * RestoreDesign copy the struct whole to and from design_, and names PropertyText does not know go
 * on to Control.
 */
#include "platform/ui/Buttons.h"

#include "platform/ui/Container.h"
#include "platform/ui/Form.h"
#include "platform/ui/PropertyNames.h"
#include "platform/ui/UiError.h"

namespace kvt::ui {

// ---- CommandButton

CommandButton::CommandButton() = default;

void CommandButton::SetCaption(std::string caption) {
  if (caption == s_.caption) return;
  s_.caption = std::move(caption);
  Notify(Prop::Caption);
}

// Only switching on touches the form's other buttons; switching off can leave the form with no
// default button. The second argument of ClearOtherDefault picks the role: false for default, true
// for cancel.
void CommandButton::SetDefault(bool on) {
  if (on == s_.isDefault) return;
  s_.isDefault = on;
  if (on) form().ClearOtherDefault(*this, false);
  Notify(Prop::Appearance);
}

void CommandButton::SetCancel(bool on) {
  if (on == s_.isCancel) return;
  s_.isCancel = on;
  if (on) form().ClearOtherDefault(*this, true);
  Notify(Prop::Appearance);
}

void CommandButton::SetStyle(int style) {
  s_.style = style;
  Notify(Prop::Appearance);
}

void CommandButton::SetPicture(Picture p) {
  s_.picture = std::move(p);
  Notify(Prop::Picture);
}

// A press is an event and is not stored, so false does nothing and the value reads False again
// straight after true.
void CommandButton::SetValue(bool press) {
  if (press) RaiseClick();
}

void CommandButton::KeyAction(int keyAscii) {
  if (keyAscii == key::Return || keyAscii == key::Space) RaiseClick();
}

void CommandButton::DblClickAction() { UserClickAction(0); }

// Text that is not a boolean counts as False here: no press, no error, and the result is still
// true.
bool CommandButton::UserSetValue(const std::string& value) {
  if (ParseBoolText(value).value_or(false)) UserClick();
  return true;
}

std::optional<std::string> CommandButton::PropertyText(std::string_view name) const {
  if (Is(name, "Caption")) return s_.caption;
  if (Is(name, "Default")) return BoolText(s_.isDefault);
  if (Is(name, "Cancel")) return BoolText(s_.isCancel);
  if (Is(name, "Value")) return BoolText(false);
  if (Is(name, "Style")) return std::to_string(s_.style);
  if (Is(name, "Picture")) return s_.picture.file.string();
  return Control::PropertyText(name);
}

void CommandButton::SaveDesign() {
  Control::SaveDesign();
  design_ = s_;
}

// Assigns s_ directly, so this step raises no Click. Without an earlier SaveDesign, design_ still
// holds the defaults of State.
void CommandButton::RestoreDesign() {
  Control::RestoreDesign();
  s_ = design_;
}

void CommandButton::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  // The cast is unchecked: other must be a CommandButton.
  s_ = static_cast<const CommandButton&>(other).s_;
  s_.isDefault = s_.isCancel = false;  // one of each on a form
}

// ---- CheckBox

CheckBox::CheckBox() = default;

void CheckBox::SetCaption(std::string caption) {
  if (caption == s_.caption) return;
  s_.caption = std::move(caption);
  Notify(Prop::Caption);
}

// The range is checked before the comparison, and the value is stored before Click, so a handler
// reads the new one. Setting the same value raises nothing, which also lets a Click handler set
// the value it already sees without running again.
void CheckBox::SetValue(int value) {
  if (value < kUnchecked || value > kGrayed) throw UiError(ErrInvalidValue, Path() + " Value");
  if (value == s_.value) return;
  s_.value = value;
  Notify(Prop::Value);
  RaiseClick();
}

void CheckBox::SetAlignment(int a) {
  s_.alignment = a;
  Notify(Prop::Appearance);
}

void CheckBox::UserClickAction(int shift) {
  (void)shift;
  // SetValue raises the Click, so none is raised here. Grey (2) and clear (0) both become 1, and 1
  // becomes 0.
  SetValue(s_.value == kChecked ? kUnchecked : kChecked);
}

void CheckBox::KeyAction(int keyAscii) {
  if (keyAscii == key::Space) UserClickAction(0);
}

// Numbers are tried before booleans: "1" is taken as a number, while "True" fails that and is read
// as a boolean. A number outside 0 to 2 is passed on to the boolean parser, and text neither
// accepts is an error.
bool CheckBox::UserSetValue(const std::string& value) {
  int wanted;
  if (const auto n = ParseIntText(value); n && *n >= 0 && *n <= 2) wanted = *n;
  else if (const auto b = ParseBoolText(value)) wanted = *b ? kChecked : kUnchecked;
  else throw UiError(ErrInvalidValue, Path() + ": " + value);
  // A user reaches grey only from code; clicks toggle ticked and clear.
  if (wanted == kGrayed) throw UiError(ErrInvalidValue, Path() + ": a user cannot make it grey");
  // A click toggles, so a ticked box asked for True must not be clicked: that would clear it.
  if (s_.value != wanted) UserClick();
  return true;
}

std::optional<std::string> CheckBox::PropertyText(std::string_view name) const {
  if (Is(name, "Caption")) return s_.caption;
  if (Is(name, "Value")) return std::to_string(s_.value);
  if (Is(name, "Alignment")) return std::to_string(s_.alignment);
  return Control::PropertyText(name);
}

void CheckBox::SaveDesign() {
  Control::SaveDesign();
  design_ = s_;
}

void CheckBox::RestoreDesign() {
  Control::RestoreDesign();
  s_ = design_;
}

void CheckBox::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  s_ = static_cast<const CheckBox&>(other).s_;
}

// ---- OptionButton

OptionButton::OptionButton() = default;

void OptionButton::SetCaption(std::string caption) {
  if (caption == s_.caption) return;
  s_.caption = std::move(caption);
  Notify(Prop::Caption);
}

// Clears the chosen siblings first and sets this one last, so two options of a group are not on
// together when a notification goes out. Only buttons that change are notified. No Click is raised
// here, for the siblings or for this one; the callers raise it. A button without a parent just
// sets itself.
void OptionButton::ChooseInGroup() {
  if (Container* group = Parent())
    for (Control* c : group->Children())
      if (auto* o = dynamic_cast<OptionButton*>(c); o && o != this && o->s_.value) {
        o->s_.value = false;
        o->Notify(Prop::Value);
      }
  if (!s_.value) {
    s_.value = true;
    Notify(Prop::Value);
  }
}

void OptionButton::SetValue(bool on) {
  if (!on) {
    if (!s_.value) return;
    s_.value = false;
    Notify(Prop::Value);
    return;
  }
  // Code choosing an option already on gets no Click, whereas UserClickAction raises one each
  // time.
  if (s_.value) return;
  ChooseInGroup();
  RaiseClick();
}

void OptionButton::UserClickAction(int shift) {
  (void)shift;
  // The group is settled before Click, so a handler finds this option on and its siblings off.
  ChooseInGroup();
  RaiseClick();
}

bool OptionButton::UserSetValue(const std::string& value) {
  const auto on = ParseBoolText(value);
  if (!on) throw UiError(ErrInvalidValue, Path() + ": " + value);
  // A user cannot clear an option except by choosing another.
  if (!*on) throw UiError(ErrInvalidValue, Path() + ": a user clears an option by choosing another");
  UserClick();
  return true;
}

std::optional<std::string> OptionButton::PropertyText(std::string_view name) const {
  if (Is(name, "Caption")) return s_.caption;
  if (Is(name, "Value")) return BoolText(s_.value);
  return Control::PropertyText(name);
}

void OptionButton::SaveDesign() {
  Control::SaveDesign();
  design_ = s_;
}

void OptionButton::RestoreDesign() {
  Control::RestoreDesign();
  s_ = design_;
}

void OptionButton::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  s_ = static_cast<const OptionButton&>(other).s_;
  s_.value = false;  // a copy does not take its group's choice
}

}  // namespace kvt::ui
