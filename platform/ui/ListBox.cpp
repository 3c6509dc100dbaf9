/*
 * Two list controls over the items of ListControl: ListBox with single or multiple selection, and
 * ComboBox with an edit text beside its list. Program calls such as SetSelected and SetText change
 * the state directly, while user actions ask AcceptsUser, take the focus and raise the events that
 * go with them. Both paths meet in ChangeListIndex, and ComboBox's CurrentItemChanged copies the
 * chosen item into the edit text. Typing goes through KeyAction, which edits a copy of the text
 * and hands it to ChangeText.
 */
#include "platform/ui/ListBox.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Form.h"
#include "platform/ui/PropertyNames.h"
#include "platform/ui/UiError.h"

namespace kvt::ui {
namespace {

int LineHeightOf(const Control& c) {
  return static_cast<int>(std::ceil(c.host().Metrics()->LineHeight(c.Font())));
}

// "#3" names an item by number, anything else by its text.
int ItemNamed(const ListControl& list, const std::string& value, int found) {
  // A number in range wins over an item with that same text; "#" alone, or "#9" in a list of 5,
  // falls back on the index found by text.
  if (value.size() > 1 && value[0] == '#') {
    const auto n = ParseIntText(value.substr(1));
    if (n && *n >= 0 && *n < list.ListCount()) return *n;
  }
  if (found < 0) throw UiError(ErrInvalidValue, list.Path() + " has no item " + value);
  return found;
}

}  // namespace

// ---- ListBox

ListBox::ListBox() = default;

void ListBox::AddItem(std::string text, int index) { InsertItem(std::move(text), index, sorted_); }

void ListBox::RemoveItem(int index) { RemoveItemAt(index); }

void ListBox::Clear() { ClearItems(); }

void ListBox::SetColumns(int n) {
  if (n < 0) throw UiError(ErrInvalidValue, Path() + " Columns");
  columns_ = n;
  Notify(Prop::Appearance);
}

void ListBox::SetMultiSelect(int m) {
  if (m < kMultiNone || m > kMultiExtended) throw UiError(ErrInvalidValue, Path() + " MultiSelect");
  multiSelect_ = m;
  Notify(Prop::Appearance);
}

bool ListBox::Selected(int index) const { return IsSelected(index); }

void ListBox::SetSelected(int index, bool on) {
  CheckIndex(index);
  // Without multiple selection the current item is the selection, so switching off any other item
  // changes nothing.
  if (multiSelect_ == kMultiNone) {
    if (on) ChangeListIndex(index, true);
    else if (ListIndex() == index) ChangeListIndex(-1, true);
    return;
  }
  if (IsSelected(index) == on) return;
  SetSelectedMark(index, on);
  ChangeListIndex(index, false);
  RaiseClick();
}

int ListBox::SelCount() const {
  return static_cast<int>(std::count_if(Items().begin(), Items().end(), [](const Item& i) { return i.selected; }));
}

void ListBox::SetText(const std::string& text) { ChangeListIndex(FindExact(text), true); }

void ListBox::UserClickItem(int index, int shift, int button) {
  // The turn lives until the method returns, so the host's end-of-action call comes after MouseUp.
  const UserTurn turn = AcceptsUser("click");
  if (!turn) return;
  CheckIndex(index);
  SetFocus();
  const int line = LineHeightOf(*this);
  // The pointer is put in the middle of the row: item 5 with TopIndex 2 and a line height of 200
  // gives y = 3 * 200 + 100 = 700.
  const int x = Width() / 2, y = (index - TopIndex()) * line + line / 2;
  if (OnMouseDown) OnMouseDown(button, shift, x, y);
  if (button == kLeftButton) {
    if (multiSelect_ == kMultiNone) {
      // Compared before the move, as ListIndex is the clicked item afterwards; clicking the
      // current item again raises no Click.
      const bool changed = ListIndex() != index;
      ChangeListIndex(index, false);
      if (changed) RaiseClick();
    } else {
      // Shift in extended mode marks the range from the current item, so a click on 2 with 5
      // current marks 2 to 5 and clears the rest. A plain click in extended mode marks that item
      // alone. Anything else, such as Ctrl alone or Shift with no current item, toggles the
      // clicked one.
      const bool extendedPlain = multiSelect_ == kMultiExtended && !(shift & (kCtrlMask | kShiftMask));
      if (multiSelect_ == kMultiExtended && (shift & kShiftMask) && ListIndex() >= 0) {
        const int from = std::min(ListIndex(), index), to = std::max(ListIndex(), index);
        for (int i = 0; i < ListCount(); ++i) SetSelectedMark(i, i >= from && i <= to);
      } else if (extendedPlain) {
        for (int i = 0; i < ListCount(); ++i) SetSelectedMark(i, i == index);
      } else {
        SetSelectedMark(index, !IsSelected(index));
      }
      ChangeListIndex(index, false);
      RaiseClick();
    }
  }
  if (OnMouseUp) OnMouseUp(button, shift, x, y);
}

void ListBox::UserDblClickItem(int index) {
  UserClickItem(index);
  // Asked again because handlers of the first click may have hidden or disabled the list. DblClick
  // follows the first MouseUp, without a second MouseDown.
  const UserTurn turn = AcceptsUser("double-click");
  if (!turn) return;
  RaiseDblClick();
  if (OnMouseUp) OnMouseUp(kLeftButton, 0, Width() / 2, (index - TopIndex()) * LineHeightOf(*this));
}

bool ListBox::UserSetValue(const std::string& value) {
  UserClickItem(ItemNamed(*this, value, FindExact(value)));
  return true;
}

std::optional<std::string> ListBox::PropertyText(std::string_view name) const {
  if (Is(name, "Sorted")) return BoolText(sorted_);
  if (Is(name, "Columns")) return std::to_string(columns_);
  if (Is(name, "MultiSelect")) return std::to_string(multiSelect_);
  if (Is(name, "SelCount")) return std::to_string(SelCount());
  return ListControl::PropertyText(name);
}

void ListBox::SaveDesign() {
  ListControl::SaveDesign();
  design_ = {sorted_, columns_, multiSelect_};
}

void ListBox::RestoreDesign() {
  ListControl::RestoreDesign();
  sorted_ = design_.sorted;
  columns_ = design_.columns;
  multiSelect_ = design_.multiSelect;
}

void ListBox::CopyFrom(const Control& other) {
  ListControl::CopyFrom(other);
  const auto& o = static_cast<const ListBox&>(other);
  sorted_ = o.sorted_;
  columns_ = o.columns_;
  multiSelect_ = o.multiSelect_;
}

// ---- ComboBox

ComboBox::ComboBox() = default;

void ComboBox::AddItem(std::string text, int index) { InsertItem(std::move(text), index, sorted_); }

void ComboBox::RemoveItem(int index) { RemoveItemAt(index); }

void ComboBox::Clear() {
  ClearItems();
  // text_ is emptied here and not through ChangeText, so this step raises no Change.
  text_.clear();
  selStart_ = selLength_ = 0;
  Notify(Prop::Text);
}

void ComboBox::SetStyle(int style) {
  if (style < kDropDownCombo || style > kDropDownList) throw UiError(ErrInvalidValue, Path() + " Style");
  style_ = style;
  Notify(Prop::Appearance);
}

std::string ComboBox::Text() const { return style_ == kDropDownList ? List(ListIndex()) : text_; }

void ComboBox::ChangeText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // The selection is cut to the new text: start 8 and length 4 on a text of 6 become 6 and 0.
  selStart_ = std::min(selStart_, static_cast<int>(text_.size()));
  selLength_ = std::min(selLength_, static_cast<int>(text_.size()) - selStart_);
  Notify(Prop::Text);
  if (OnChange) OnChange();
}

void ComboBox::SetText(std::string text) {
  if (style_ == kDropDownList) {
    const int i = FindExact(text);
    // An empty text that matches no item clears the choice; other text must name an item in this
    // style.
    if (i < 0 && !text.empty()) throw UiError(ErrReadOnly, Path() + " Text " + text);
    ChangeListIndex(i, true);
    return;
  }
  const int match = FindExact(text);
  selStart_ = selLength_ = 0;
  ChangeText(std::move(text));
  keepText_ = true;  // the item matches the text as set, in whatever case
  ChangeListIndex(match, false);
  keepText_ = false;
}

void ComboBox::SetSelStart(int start) {
  if (start < 0) throw UiError(ErrInvalidValue, Path() + " SelStart");
  selStart_ = std::min(start, static_cast<int>(Text().size()));
  selLength_ = 0;
  Notify(Prop::Selection);
}

void ComboBox::SetSelLength(int length) {
  if (length < 0) throw UiError(ErrInvalidValue, Path() + " SelLength");
  // Only what lies after the start can be selected: start 3 and length 10 in a text of 5 give 2.
  // Set the start first, since SetSelStart zeroes the length.
  selLength_ = std::min(length, static_cast<int>(Text().size()) - selStart_);
  Notify(Prop::Selection);
}

// With no current item the text stays, which lets KeyAction drop the list choice and keep what was
// typed.
void ComboBox::CurrentItemChanged() {
  // Choosing from the list sets the edit text without Change.
  if (style_ == kDropDownList || ListIndex() < 0 || keepText_) return;
  text_ = List(ListIndex());
  selStart_ = 0;
  selLength_ = static_cast<int>(text_.size());
  Notify(Prop::Text);
}

void ComboBox::UserChooseItem(int index) {
  const UserTurn turn = AcceptsUser("choose in");
  if (!turn) return;
  CheckIndex(index);
  SetFocus();
  if (OnDropDown) OnDropDown();
  ChangeListIndex(index, false);
  RaiseClick();
}

void ComboBox::KeyAction(int keyAscii) {
  if (style_ == kDropDownList) {
    // A letter moves to the next item starting with it.
    for (int step = 1; step <= ListCount(); ++step) {
      // The search starts after the current item and wraps round to it last: with 4 items and 3
      // current, step 1 tests (3 + 1) % 4 = 0. An index of -1 makes step 1 test item 0.
      const int i = (ListIndex() + step) % ListCount();
      const std::string item = List(i);
      if (!item.empty() && Is(item.substr(0, 1), std::string(1, static_cast<char>(keyAscii)))) {
        ChangeListIndex(i, true);
        return;
      }
    }
    return;
  }
  std::string changed = text_;
  const auto at = static_cast<std::size_t>(selStart_);
  if (keyAscii == key::Back) {
    // Backspace removes the character before the caret, or the selection if there is one; at
    // position 0 with no selection, erasing 0 characters leaves the text as it was.
    if (selLength_ == 0 && selStart_ > 0) {
      changed.erase(at - 1, 1);
      --selStart_;
    } else {
      changed.erase(at, static_cast<std::size_t>(selLength_));
    }
  } else if (keyAscii >= 32 && keyAscii <= 255) {
    // "abcd" with start 1 and length 2 becomes "axd" when x is typed, and the caret moves to 2.
    changed.replace(at, static_cast<std::size_t>(selLength_), 1, static_cast<char>(keyAscii));
    ++selStart_;
  } else {
    return;
  }
  selLength_ = 0;
  ChangeText(std::move(changed));
  ChangeListIndex(-1, false);  // typed text is no list item
}

bool ComboBox::UserSetValue(const std::string& value) {
  if (style_ == kDropDownList) {
    UserChooseItem(ItemNamed(*this, value, FindExact(value)));
    return true;
  }
  const UserTurn turn = AcceptsUser("type into");
  if (!turn) return true;
  SetFocus();
  // The whole text is selected so that the first character typed replaces it. An empty value has
  // no character to type, so the text is cleared directly below.
  selStart_ = 0;
  selLength_ = static_cast<int>(text_.size());
  if (value.empty()) {
    ChangeText("");
    return true;
  }
  for (char c : value) form().UserCharTo(this, c);
  return true;
}

std::optional<std::string> ComboBox::PropertyText(std::string_view name) const {
  if (Is(name, "Style")) return std::to_string(style_);
  if (Is(name, "Sorted")) return BoolText(sorted_);
  if (Is(name, "SelStart")) return std::to_string(selStart_);
  if (Is(name, "SelLength")) return std::to_string(selLength_);
  return ListControl::PropertyText(name);
}

void ComboBox::SaveDesign() {
  ListControl::SaveDesign();
  design_ = {sorted_, style_, text_};
}

void ComboBox::RestoreDesign() {
  ListControl::RestoreDesign();
  sorted_ = design_.sorted;
  style_ = design_.style;
  text_ = design_.text;
  selStart_ = selLength_ = 0;
}

void ComboBox::CopyFrom(const Control& other) {
  ListControl::CopyFrom(other);
  const auto& o = static_cast<const ComboBox&>(other);
  sorted_ = o.sorted_;
  style_ = o.style_;
  text_ = o.text_;
}

}  // namespace kvt::ui
