#pragma once
// Menus: the form's top menus are its Menu children; each menu holds its
// items (Menu children again). A caption of "-" is a separator.

#include <string>

#include "platform/ui/Container.h"
#include "platform/ui/Keys.h"

namespace kvt::ui {

class Menu final : public Container {
 public:
  Menu();
  const char* TypeName() const override { return "Menu"; }

  const std::string& Caption() const { return s_.caption; }
  void SetCaption(std::string caption);
  bool IsSeparator() const { return s_.caption == "-"; }
  bool Checked() const { return s_.checked; }
  void SetChecked(bool on);
  // Ctrl+I, Del, F1 ...: the key runs Click from anywhere on the form.
  const KeyChord& Shortcut() const { return s_.shortcut; }
  void SetShortcut(KeyChord k);
  void SetShortcut(std::string_view text);  // "Ctrl+I"; 380 for a non-key
  bool IsTopLevel() const;
  // Items below this menu, in order.
  std::vector<Menu*> Items() const;

  // The user picks the menu item (its parents must be enabled and shown).
  // Click runs; a menu with items gets Click before they drop down.
  void UserChoose();
  std::optional<std::string> PropertyText(std::string_view name) const override;

 protected:
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;

 private:
  struct State {
    std::string caption;
    bool checked = false;
    KeyChord shortcut;
  };
  State s_, design_;
};

}  // namespace kvt::ui
