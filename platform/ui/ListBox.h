#pragma once
// List boxes and combo boxes.

#include <string>

#include "platform/ui/ListControl.h"

namespace kvt::ui {

// MultiSelect of a list box.
inline constexpr int kMultiNone = 0, kMultiSimple = 1, kMultiExtended = 2;

class ListBox final : public ListControl {
 public:
  ListBox();
  const char* TypeName() const override { return "ListBox"; }

  // At the end, or before index (0..ListCount; 5 beyond). A sorted list
  // puts the item in case-insensitive text order and ignores the index.
  void AddItem(std::string text, int index = -1);
  void RemoveItem(int index);  // the current item removed leaves none current
  void Clear();

  bool Sorted() const { return sorted_; }
  // Design-time property: set it before adding items.
  void SetSorted(bool on) { sorted_ = on; }
  int Columns() const { return columns_; }  // 0 = one column scrolling down
  void SetColumns(int n);
  int MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(int m);

  // Selection marks (any list; in a single-select list the current item is
  // the one selected). Setting a mark raises Click when it changed.
  bool Selected(int index) const;  // 381 outside the list
  void SetSelected(int index, bool on);
  int SelCount() const;

  // Setting Text makes the first item of that text current (no item when
  // none has it).
  void SetText(const std::string& text);

  // A user click on an item: mouse down, the item current (and, in a
  // multi-select list, its mark toggled), Click when it changed, mouse up.
  void UserClickItem(int index, int shift = 0, int button = 1);
  void UserDblClickItem(int index);
  // Chooses the item of that text, or of that number ("#3").
  bool UserSetValue(const std::string& value) override;
  std::optional<std::string> PropertyText(std::string_view name) const override;

 protected:
  bool MultiSelectList() const override { return multiSelect_ != kMultiNone; }
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;

 private:
  bool sorted_ = false;
  int columns_ = 0, multiSelect_ = kMultiNone;
  struct State {
    bool sorted;
    int columns, multiSelect;
  };
  State design_{};
};

// Style of a combo box.
inline constexpr int kDropDownCombo = 0, kSimpleCombo = 1, kDropDownList = 2;

class ComboBox final : public ListControl {
 public:
  ComboBox();
  const char* TypeName() const override { return "ComboBox"; }

  void AddItem(std::string text, int index = -1);
  void RemoveItem(int index);
  void Clear();  // also clears the text
  bool Sorted() const { return sorted_; }
  void SetSorted(bool on) { sorted_ = on; }
  int Style() const { return style_; }
  void SetStyle(int style);

  // The edit text (editable styles) or the current item's text.
  std::string Text() const override;
  // Editable: sets the edit text (Change when different) and makes the item
  // of the same text current without Click. Drop-down list: makes the item
  // current (Click); 383 when no item has that text.
  void SetText(std::string text);

  // Selection in the edit text.
  int SelStart() const { return selStart_; }
  void SetSelStart(int start);
  int SelLength() const { return selLength_; }
  void SetSelLength(int length);

  // The user picks an item from the drop-down: it becomes current, the
  // text follows, Click.
  void UserChooseItem(int index);
  // Editable: typed over; drop-down list: the item of that text chosen.
  bool UserSetValue(const std::string& value) override;
  std::optional<std::string> PropertyText(std::string_view name) const override;

  Handler OnChange, OnDropDown;

 protected:
  void KeyAction(int keyAscii) override;
  void CurrentItemChanged() override;
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;

 private:
  void ChangeText(std::string text);
  bool sorted_ = false;
  int style_ = kDropDownCombo;
  std::string text_;
  int selStart_ = 0, selLength_ = 0;
  bool keepText_ = false;
  struct State {
    bool sorted;
    int style;
    std::string text;
  };
  State design_{};
};

}  // namespace kvt::ui
