/*
 * Keeps a list's items together with its current, top and newest index in one state struct, so
 * saving, restoring and copying a design is a plain assignment. A new current item chosen by code
 * or by key goes through ChangeListIndex, which stores it, notifies, lets the derived kind react
 * and then raises Click if asked. Inserting, removing, clearing and replacing items adjust the
 * indexes directly instead and raise no Click.
 */
#include "platform/ui/ListControl.h"

#include <algorithm>

#include "platform/fs/FileSystem.h"
#include "platform/ui/PropertyNames.h"
#include "platform/ui/UiError.h"

namespace kvt::ui {
ListControl::ListControl() {
  SetBackColor(kSysWindowBackground);
  SetForeColor(kSysWindowText);
}

std::string ListControl::List(int index) const {
  if (index < 0 || index >= ListCount()) return "";
  return s_.items[static_cast<std::size_t>(index)].text;
}

void ListControl::CheckIndex(int index) const {
  if (index < 0 || index >= ListCount())
    throw UiError(ErrInvalidIndex, Path() + "(" + std::to_string(index) + ")");
}

void ListControl::SetList(int index, std::string text) {
  CheckIndex(index);
  s_.items[static_cast<std::size_t>(index)].text = std::move(text);
  Notify(Prop::Items);
}

long ListControl::ItemData(int index) const {
  CheckIndex(index);
  return s_.items[static_cast<std::size_t>(index)].data;
}

void ListControl::SetItemData(int index, long value) {
  CheckIndex(index);
  s_.items[static_cast<std::size_t>(index)].data = value;
}

void ListControl::SetListIndex(int index) {
  if (index < -1 || index >= ListCount()) throw UiError(ErrInvalidValue, Path() + " ListIndex");
  ChangeListIndex(index, true);
}

// Does no range check of its own: callers pass -1 or a valid index. The new index is stored before
// anything is notified, so a Click handler already reads the new item. Setting the same index
// again ends here, without a second Click.
void ListControl::ChangeListIndex(int index, bool raiseClick) {
  if (index == s_.listIndex) return;
  s_.listIndex = index;
  // In a single-select list the marks mirror the current item: all are cleared, then one is set,
  // so index -1 leaves none marked.
  if (!MultiSelectList()) {
    for (auto& item : s_.items) item.selected = false;
    if (index >= 0) s_.items[static_cast<std::size_t>(index)].selected = true;
  }
  // Keep the current item in view.
  if (index >= 0 && index < s_.topIndex) s_.topIndex = index;
  Notify(Prop::ListIndex);
  CurrentItemChanged();
  if (raiseClick) RaiseClick();
}

void ListControl::SetTopIndex(int index) {
  // The inner max keeps the upper bound at 0 for an empty list; std::clamp must not get an upper
  // bound below its lower one.
  const int top = std::clamp(index, 0, std::max(0, ListCount() - 1));
  if (top == s_.topIndex) return;
  s_.topIndex = top;
  Notify(Prop::Selection);
}

std::string ListControl::Text() const { return List(s_.listIndex); }

void ListControl::InsertItem(std::string text, int index, bool sorted) {
  if (sorted) {
    // Needs the items to be in NameLess order already. The new text lands after its equals, so
    // these stay in the order they were added: "b" put into a, b, b, c gets index 3.
    const auto at = std::upper_bound(s_.items.begin(), s_.items.end(), text,
                                     [](const std::string& t, const Item& i) { return NameLess(t, i.text); });
    index = static_cast<int>(at - s_.items.begin());
  } else if (index < 0) {
    index = ListCount();
  } else if (index > ListCount()) {
    throw UiError(ErrInvalidCall, Path() + " AddItem index " + std::to_string(index));
  }
  s_.items.insert(s_.items.begin() + index, Item{std::move(text), 0, false});
  s_.newIndex = index;
  // Keeps the same item current when it moves down: with item 2 current, an insert at 2 makes it
  // 3. With none current, -1 is below any insert position and stays.
  if (s_.listIndex >= index) ++s_.listIndex;
  Notify(Prop::Items);
}

void ListControl::RemoveItemAt(int index) {
  if (index < 0 || index >= ListCount())
    throw UiError(ErrInvalidCall, Path() + " RemoveItem " + std::to_string(index));
  s_.items.erase(s_.items.begin() + index);
  // Removing item 1 while item 3 is current makes the index 2, still the same item.
  if (s_.listIndex == index) s_.listIndex = -1;
  else if (s_.listIndex > index) --s_.listIndex;
  if (s_.newIndex >= ListCount()) s_.newIndex = -1;
  // Pulls the top item back inside the shorter list: top 4 of five items becomes 3 after a
  // removal, and an emptied list gets 0.
  s_.topIndex = std::min(s_.topIndex, std::max(0, ListCount() - 1));
  Notify(Prop::Items);
}

void ListControl::ClearItems() {
  s_.items.clear();
  s_.listIndex = -1;
  s_.topIndex = 0;
  s_.newIndex = -1;
  Notify(Prop::Items);
}

// The new items start with ItemData 0 and no mark, and the whole exchange sends one notification.
void ListControl::ReplaceItems(std::vector<std::string> texts) {
  s_.items.clear();
  for (auto& t : texts) s_.items.push_back(Item{std::move(t), 0, false});
  s_.listIndex = -1;
  s_.topIndex = 0;
  s_.newIndex = -1;
  Notify(Prop::Items);
}

int ListControl::FindExact(const std::string& text) const {
  for (int i = 0; i < ListCount(); ++i)
    if (Is(s_.items[static_cast<std::size_t>(i)].text, text)) return i;
  return -1;
}

bool ListControl::IsSelected(int index) const {
  CheckIndex(index);
  return s_.items[static_cast<std::size_t>(index)].selected;
}

void ListControl::SetSelectedMark(int index, bool on) {
  CheckIndex(index);
  s_.items[static_cast<std::size_t>(index)].selected = on;
  Notify(Prop::Selection);
}

void ListControl::KeyDownAction(int keyCode, int shift) {
  (void)shift;
  // Without this, Home would make item 0 current in an empty list, and ChangeListIndex would index
  // past the vector.
  if (ListCount() == 0) return;
  const int page = 8;
  // With none current this starts at -1, so Up and Down both lead to item 0. Of ten items with 5
  // current, PageDown gives min(9, 13) = 9; pressed again, the index is unchanged and no Click
  // follows.
  int to = s_.listIndex;
  switch (keyCode) {
    case key::Up: to = std::max(0, to - 1); break;
    case key::Down: to = std::min(ListCount() - 1, to + 1); break;
    case key::Home: to = 0; break;
    case key::End: to = ListCount() - 1; break;
    case key::PageUp: to = std::max(0, to - page); break;
    case key::PageDown: to = std::min(ListCount() - 1, to + page); break;
    default: return;
  }
  ChangeListIndex(to, true);
}

std::optional<std::string> ListControl::PropertyText(std::string_view name) const {
  if (Is(name, "ListCount")) return std::to_string(ListCount());
  if (Is(name, "ListIndex")) return std::to_string(s_.listIndex);
  if (Is(name, "TopIndex")) return std::to_string(s_.topIndex);
  if (Is(name, "NewIndex")) return std::to_string(s_.newIndex);
  if (Is(name, "Text")) return Text();
  if (auto i = IndexesOf(name, "List"); i && i->size() == 1) return List((*i)[0]);
  if (auto i = IndexesOf(name, "ItemData"); i && i->size() == 1) {
    // Tested here because ItemData would throw; a property query answers with no value instead.
    // The same holds for Selected below, while List gives "" by itself.
    if ((*i)[0] < 0 || (*i)[0] >= ListCount()) return std::nullopt;
    return std::to_string(ItemData((*i)[0]));
  }
  if (auto i = IndexesOf(name, "Selected"); i && i->size() == 1) {
    if ((*i)[0] < 0 || (*i)[0] >= ListCount()) return std::nullopt;
    return BoolText(IsSelected((*i)[0]));
  }
  if (Is(name, "Items")) {
    std::string all;
    for (int i = 0; i < ListCount(); ++i) all += (i ? "|" : "") + List(i);
    return all;
  }
  return Control::PropertyText(name);
}

void ListControl::SaveDesign() {
  Control::SaveDesign();
  design_ = s_;
}

void ListControl::RestoreDesign() {
  Control::RestoreDesign();
  s_ = design_;
}

void ListControl::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  // The cast is unchecked, so other must be a ListControl. The saved design is not copied along.
  s_ = static_cast<const ListControl&>(other).s_;
}

}  // namespace kvt::ui
