#pragma once
// Command buttons, check boxes and option buttons.

#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Picture.h"

namespace kvt::ui {

class CommandButton final : public Control {
 public:
  CommandButton();
  const char* TypeName() const override { return "CommandButton"; }
  bool CanHoldFocus() const override { return true; }

  const std::string& Caption() const { return s_.caption; }
  void SetCaption(std::string caption);
  // Enter presses the default button, Esc the cancel button; one of each on
  // a form, so setting one clears the form's other.
  bool Default() const { return s_.isDefault; }
  void SetDefault(bool on);
  bool Cancel() const { return s_.isCancel; }
  void SetCancel(bool on);
  int Style() const { return s_.style; }  // 0 standard, 1 graphical (colours shown)
  void SetStyle(int style);
  const Picture& GetPicture() const { return s_.picture; }
  void SetPicture(Picture p);

  // Value = True presses the button in code: Click runs. Always False.
  bool Value() const { return false; }
  void SetValue(bool press);
  void Press() { SetValue(true); }

  bool UserSetValue(const std::string& value) override;
  std::optional<std::string> PropertyText(std::string_view name) const override;

 protected:
  void KeyAction(int keyAscii) override;
  bool WantsEnter() const override { return true; }
  // A double click is two clicks.
  void DblClickAction() override;
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;

 private:
  struct State {
    std::string caption;
    bool isDefault = false, isCancel = false;
    int style = 0;
    Picture picture;
  };
  State s_, design_;
};

// Values of a check box.
inline constexpr int kUnchecked = 0, kChecked = 1, kGrayed = 2;

class CheckBox final : public Control {
 public:
  CheckBox();
  const char* TypeName() const override { return "CheckBox"; }
  bool CanHoldFocus() const override { return true; }

  const std::string& Caption() const { return s_.caption; }
  void SetCaption(std::string caption);
  int Value() const { return s_.value; }
  // Setting a different value raises Click; 380 outside 0..2.
  void SetValue(int value);
  int Alignment() const { return s_.alignment; }  // 0 box left, 1 box right
  void SetAlignment(int a);

  // "1"/"0"/"2", "True"/"False", "checked"/"unchecked".
  bool UserSetValue(const std::string& value) override;
  std::optional<std::string> PropertyText(std::string_view name) const override;

 protected:
  // A user click ticks an unticked or grey box and clears a ticked one;
  // Click then MouseUp see the new value.
  void UserClickAction(int shift) override;
  void KeyAction(int keyAscii) override;
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;

 private:
  struct State {
    std::string caption;
    int value = kUnchecked;
    int alignment = 0;
  };
  State s_, design_;
};

// Option buttons in one container form one group: choosing one clears the
// others.
class OptionButton final : public Control {
 public:
  OptionButton();
  const char* TypeName() const override { return "OptionButton"; }
  bool CanHoldFocus() const override { return true; }

  const std::string& Caption() const { return s_.caption; }
  void SetCaption(std::string caption);
  bool Value() const { return s_.value; }
  // True clears the others of the group and raises Click when it was
  // False; False clears this one only, without an event.
  void SetValue(bool on);

  bool UserSetValue(const std::string& value) override;
  std::optional<std::string> PropertyText(std::string_view name) const override;

 protected:
  // A user click chooses the option and raises Click, also when it was
  // already chosen.
  void UserClickAction(int shift) override;
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;

 private:
  void ChooseInGroup();
  struct State {
    std::string caption;
    bool value = false;
  };
  State s_, design_;
};

}  // namespace kvt::ui
