/*
 * Keeps a progress bar's value within its range and a tab strip's selection on an existing tab, or
 * at 0 when there is none. Arguments are checked before anything is stored, so a refused call
 * leaves the state as it was. A user's choice of tab runs from UserSetValue through UserChooseTab
 * to SelectTab, which raises Click; adding, removing or clearing tabs can move the selection
 * without one.
 */
#include "platform/ui/CommonControls.h"

#include <algorithm>

#include "platform/ui/Form.h"
#include "platform/ui/PropertyNames.h"
#include "platform/ui/UiError.h"

namespace kvt::ui {

// ---- ProgressBar

ProgressBar::ProgressBar() = default;

// The new Min is checked against the present Max, so moving 0..100 up to 200..300 needs SetMax
// first; moving below the old range needs SetMin first. A value of 5 becomes 20 when Min is set to
// 20.
void ProgressBar::SetMin(double v) {
  if (v >= s_.max) throw UiError(ErrInvalidValue, Path() + " Min");
  s_.min = v;
  s_.value = std::max(s_.value, v);
  Notify(Prop::Value);
}

void ProgressBar::SetMax(double v) {
  if (v <= s_.min) throw UiError(ErrInvalidValue, Path() + " Max");
  s_.max = v;
  s_.value = std::min(s_.value, v);
  Notify(Prop::Value);
}

void ProgressBar::SetValue(double v) {
  if (v < s_.min || v > s_.max) throw UiError(ErrInvalidValue, Path() + " Value " + NumberText(v));
  if (v == s_.value) return;
  s_.value = v;
  Notify(Prop::Value);
}

std::optional<std::string> ProgressBar::PropertyText(std::string_view name) const {
  if (Is(name, "Min")) return NumberText(s_.min);
  if (Is(name, "Max")) return NumberText(s_.max);
  if (Is(name, "Value")) return NumberText(s_.value);
  return Control::PropertyText(name);
}

void ProgressBar::SaveDesign() {
  Control::SaveDesign();
  design_ = s_;
}

void ProgressBar::RestoreDesign() {
  Control::RestoreDesign();
  s_ = design_;
}

void ProgressBar::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  s_ = static_cast<const ProgressBar&>(other).s_;
}

// ---- TabStrip

TabStrip::TabStrip() = default;

// On an empty strip TabCount is 0, so every index is refused.
void TabStrip::CheckTab(int index) const {
  if (index < 1 || index > TabCount()) throw UiError(ErrInvalidValue, Path() + " tab " + std::to_string(index));
}

int TabStrip::AddTab(std::string caption, int index) {
  if (index == 0) index = TabCount() + 1;
  if (index < 1 || index > TabCount() + 1) throw UiError(ErrInvalidValue, Path() + " tab " + std::to_string(index));
  s_.tabs.insert(s_.tabs.begin() + (index - 1), std::move(caption));
  // Keeps the same tab selected when one is inserted at or before it: with 2 selected, inserting
  // at 1 makes it 3. An empty strip has 0 here and gets 1 on the next line.
  if (s_.selected >= index) ++s_.selected;
  if (s_.selected == 0) s_.selected = 1;
  Notify(Prop::Items);
  return index;
}

void TabStrip::RemoveTab(int index) {
  CheckTab(index);
  s_.tabs.erase(s_.tabs.begin() + (index - 1));
  // With three tabs and 3 selected, removing 1 gives 2, still the same tab, and removing 3 gives
  // 2, the new last one. With 2 selected, removing 2 keeps the number, so the following tab takes
  // its place. Removing the sole tab gives 0.
  if (s_.selected > index || s_.selected > TabCount()) --s_.selected;
  if (s_.selected == 0 && TabCount() > 0) s_.selected = 1;
  Notify(Prop::Items);
}

void TabStrip::ClearTabs() {
  s_.tabs.clear();
  s_.selected = 0;
  Notify(Prop::Items);
}

// The reference points into the tab list, so do not keep it across adding or removing tabs.
const std::string& TabStrip::TabCaption(int index) const {
  CheckTab(index);
  return s_.tabs[static_cast<std::size_t>(index - 1)];
}

void TabStrip::SetTabCaption(int index, std::string caption) {
  CheckTab(index);
  s_.tabs[static_cast<std::size_t>(index - 1)] = std::move(caption);
  Notify(Prop::Items);
}

void TabStrip::SelectTab(int index) {
  CheckTab(index);
  if (index == s_.selected) return;
  s_.selected = index;
  Notify(Prop::ListIndex);
  RaiseClick();
}

void TabStrip::UserChooseTab(int index) {
  // When the user is not accepted the call ends quietly, before the index is checked.
  const UserTurn turn = AcceptsUser("choose tab");
  if (!turn) return;
  CheckTab(index);
  SetFocus();
  // Handlers run in the order mouse down, Click, mouse up. Choosing the tab already selected still
  // gives both mouse events but no Click.
  if (OnMouseDown) OnMouseDown(kLeftButton, 0, 0, 0);
  SelectTab(index);
  if (OnMouseUp) OnMouseUp(kLeftButton, 0, 0, 0);
}

// A number is taken as a position even if some caption reads the same. Otherwise the first tab
// matching by its shown or stored caption wins.
bool TabStrip::UserSetValue(const std::string& value) {
  if (const auto n = ParseIntText(value)) {
    UserChooseTab(*n);
    return true;
  }
  for (int i = 1; i <= TabCount(); ++i)
    if (Is(CaptionShown(TabCaption(i)), value) || Is(TabCaption(i), value)) {
      UserChooseTab(i);
      return true;
    }
  throw UiError(ErrInvalidValue, Path() + " has no tab " + value);
}

std::optional<std::string> TabStrip::PropertyText(std::string_view name) const {
  if (Is(name, "SelectedIndex") || Is(name, "Value")) return std::to_string(s_.selected);
  if (Is(name, "TabCount")) return std::to_string(TabCount());
  if (Is(name, "Caption") || Is(name, "SelectedCaption"))
    return s_.selected ? s_.tabs[static_cast<std::size_t>(s_.selected - 1)] : "";
  // An index outside the strip falls through to Control instead of raising the error TabCaption
  // would.
  if (auto i = IndexesOf(name, "Tab"); i && i->size() == 1 && (*i)[0] >= 1 && (*i)[0] <= TabCount())
    return TabCaption((*i)[0]);
  return Control::PropertyText(name);
}

void TabStrip::SaveDesign() {
  Control::SaveDesign();
  design_ = s_;
}

void TabStrip::RestoreDesign() {
  Control::RestoreDesign();
  s_ = design_;
}

void TabStrip::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  s_ = static_cast<const TabStrip&>(other).s_;
}

}  // namespace kvt::ui
