#pragma once
// The list shared by list boxes, combo boxes and the file-system lists:
// items with their ItemData and selection marks, the current item
// (ListIndex, -1 for none), and the top item shown. A list works the same
// whether or not it is visible (hidden lists serve as work lists).

#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace kvt::ui {

class ListControl : public Control {
 public:
  bool CanHoldFocus() const override { return true; }

  int ListCount() const { return static_cast<int>(s_.items.size()); }
  // The item's text; "" for an index outside the list.
  virtual std::string List(int index) const;
  // Replaces an item's text (381 outside the list); the list is not re-sorted.
  void SetList(int index, std::string text);
  long ItemData(int index) const;          // 381 outside the list
  void SetItemData(int index, long value);  // 381 outside the list
  // Index of the item last added (-1 when none).
  int NewIndex() const { return s_.newIndex; }

  int ListIndex() const { return s_.listIndex; }
  // Makes an item current (-1 for none); a different index raises Click.
  // 380 outside -1 .. ListCount-1.
  void SetListIndex(int index);

  int TopIndex() const { return s_.topIndex; }
  void SetTopIndex(int index);  // kept inside the list

  // The text of the current item ("" for none).
  virtual std::string Text() const;

  std::optional<std::string> PropertyText(std::string_view name) const override;

 protected:
  ListControl();
  // Item operations the kinds expose as they need.
  void InsertItem(std::string text, int index, bool sorted);
  void RemoveItemAt(int index);
  void ClearItems();
  void ReplaceItems(std::vector<std::string> texts);
  // The first item equal to text without regard to case; -1 when none.
  int FindExact(const std::string& text) const;
  // Sets the current item; raises Click when it changed and raiseClick.
  void ChangeListIndex(int index, bool raiseClick);
  bool IsSelected(int index) const;
  void SetSelectedMark(int index, bool on);
  // Multi-select lists keep their marks apart from the current item.
  virtual bool MultiSelectList() const { return false; }
  // After the current item changed, before Click (a combo's text follows).
  virtual void CurrentItemChanged() {}

  // Up, Down, Home, End, PageUp and PageDown move the current item.
  void KeyDownAction(int keyCode, int shift) override;
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;

  struct Item {
    std::string text;
    long data = 0;
    bool selected = false;
  };
  void CheckIndex(int index) const;  // 381 outside the list

 private:
  struct State {
    std::vector<Item> items;
    int listIndex = -1, topIndex = 0, newIndex = -1;
  };
  State s_, design_;

 protected:
  const std::vector<Item>& Items() const { return s_.items; }
};

}  // namespace kvt::ui
