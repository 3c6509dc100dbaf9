/*
 * Holds a menu item's caption, check mark and shortcut, and raises its Click when the user chooses
 * it. The menu tree has no storage of its own here: level and items are worked out from the
 * control's parent and children.
 */
#include "platform/ui/Menu.h"

#include "platform/ui/Form.h"
#include "platform/ui/PropertyNames.h"
#include "platform/ui/UiError.h"

namespace kvt::ui {

Menu::Menu() = default;

void Menu::SetCaption(std::string caption) {
  if (caption == s_.caption) return;
  s_.caption = std::move(caption);
  Notify(Prop::Caption);
}

void Menu::SetChecked(bool on) {
  if (on == s_.checked) return;
  s_.checked = on;
  Notify(Prop::Value);
}

void Menu::SetShortcut(KeyChord k) {
  s_.shortcut = k;
  Notify(Prop::Appearance);
}

void Menu::SetShortcut(std::string_view text) {
  // Parsed before anything is stored, so a text that is no key leaves the old shortcut in place.
  const auto chord = ParseKeyChord(text);
  if (!chord) throw UiError(ErrInvalidValue, Path() + " Shortcut " + std::string(text));
  SetShortcut(*chord);
}

// The cast gives null for a parent that is not a Menu, and also for no parent at all; both count
// as top level.
bool Menu::IsTopLevel() const { return !dynamic_cast<const Menu*>(Parent()); }

std::vector<Menu*> Menu::Items() const {
  std::vector<Menu*> items;
  for (Control* c : Children())
    if (auto* m = dynamic_cast<Menu*>(c)) items.push_back(m);
  return items;
}

void Menu::UserChoose() {
  // Kept in a named variable so that the turn lasts until Click has returned.
  const UserTurn turn = AcceptsUser("choose menu");
  if (!turn) return;
  if (IsSeparator()) return;
  RaiseClick();
}

std::optional<std::string> Menu::PropertyText(std::string_view name) const {
  if (Is(name, "Caption")) return s_.caption;
  if (Is(name, "Checked")) return BoolText(s_.checked);
  if (Is(name, "Shortcut")) return s_.shortcut.Empty() ? "" : KeyChordText(s_.shortcut);
  return Control::PropertyText(name);
}

void Menu::SaveDesign() {
  Control::SaveDesign();
  design_ = s_;
}

void Menu::RestoreDesign() {
  Control::RestoreDesign();
  s_ = design_;
}

void Menu::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  s_ = static_cast<const Menu&>(other).s_;
  s_.shortcut = {};  // a shortcut belongs to one item
}

}  // namespace kvt::ui
