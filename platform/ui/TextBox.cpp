/*
 * Edits text around a selection kept as a start and a length in bytes. Typed keys become a
 * replacement of the selection, and both that and SetText end in ChangeText, which stores the
 * text, trims the selection to it and raises OnChange. RestoreDesign and CopyFrom assign the state
 * directly and raise nothing. UserSetValue does not touch the text itself but sends keys through
 * the form.
 */
#include "platform/ui/TextBox.h"

#include <algorithm>

#include "platform/ui/Form.h"
#include "platform/ui/PropertyNames.h"
#include "platform/ui/UiError.h"

namespace kvt::ui {
namespace {

// A Change handler that keeps changing the text would recurse for ever.
constexpr int kMaxChangeDepth = 64;

// Signed, so that lengths can be subtracted from each other and compared with the int selection
// fields without wrapping.
int Size(const std::string& s) { return static_cast<int>(s.size()); }

}  // namespace

TextBox::TextBox() {
  SetBackColor(kSysWindowBackground);
  SetForeColor(kSysWindowText);
}

// The new text and a valid selection are in place before Notify and OnChange run, because the
// handler may read them or set the text again.
void TextBox::ChangeText(std::string text) {
  if (text == s_.text) return;
  if (changeDepth_ >= kMaxChangeDepth) throw UiError(ErrInvalidCall, Path() + ": Change recurses");
  s_.text = std::move(text);
  // The start is cut first because the limit of the length depends on it. With start 8 and length
  // 3, a new text of 5 bytes gives start 5 and length 0.
  s_.selStart = std::min(s_.selStart, Size(s_.text));
  s_.selLength = std::min(s_.selLength, Size(s_.text) - s_.selStart);
  Notify(Prop::Text);
  ++changeDepth_;
  // Lowers the depth again even when the handler throws; otherwise failed handlers would use up
  // the limit.
  struct Depth {
    int& d;
    ~Depth() { --d; }
  } depth{changeDepth_};
  if (OnChange) OnChange();
}

void TextBox::SetText(std::string text) {
  if (text == s_.text) return;
  // The caret is reset before the change, so a position that the handler chooses is not
  // overwritten afterwards.
  s_.selStart = 0;
  s_.selLength = 0;
  ChangeText(std::move(text));
}

void TextBox::SetLocked(bool on) {
  s_.locked = on;
  Notify(Prop::Appearance);
}

void TextBox::SetMultiLine(bool on) {
  s_.multiLine = on;
  Notify(Prop::Appearance);
}

void TextBox::SetScrollBars(int s) {
  s_.scrollBars = s;
  Notify(Prop::Appearance);
}

void TextBox::SetPasswordChar(char c) {
  s_.passwordChar = c;
  Notify(Prop::Appearance);
}

void TextBox::SetMaxLength(int n) {
  // A text already longer than the new limit is not cut.
  if (n < 0) throw UiError(ErrInvalidValue, Path() + " MaxLength");
  s_.maxLength = n;
}

void TextBox::SetAlignment(int a) {
  s_.alignment = a;
  Notify(Prop::Appearance);
}

void TextBox::SetBorderStyle(int b) {
  s_.borderStyle = b;
  Notify(Prop::Appearance);
}

void TextBox::SetSelStart(int start) {
  if (start < 0) throw UiError(ErrInvalidValue, Path() + " SelStart");
  s_.selStart = std::min(start, Size(s_.text));
  s_.selLength = 0;
  Notify(Prop::Selection);
}

void TextBox::SetSelLength(int length) {
  if (length < 0) throw UiError(ErrInvalidValue, Path() + " SelLength");
  s_.selLength = std::min(length, Size(s_.text) - s_.selStart);
  Notify(Prop::Selection);
}

std::string TextBox::SelText() const {
  return s_.text.substr(static_cast<std::size_t>(s_.selStart), static_cast<std::size_t>(s_.selLength));
}

void TextBox::SetSelText(const std::string& text) { ReplaceSelection(text); }

void TextBox::ReplaceSelection(const std::string& text) {
  std::string changed = s_.text;
  const auto at = static_cast<std::size_t>(s_.selStart);
  changed.replace(at, static_cast<std::size_t>(s_.selLength), text);
  // The caret is placed ahead of ChangeText so that the handler sees it behind the new text.
  // Replacing 2 bytes at 1 in "abcd" with "XYZ" gives "aXYZd" and caret 4.
  s_.selStart += Size(text);
  s_.selLength = 0;
  // Replacing a selection with the same text moves the caret but is no Change.
  if (changed == s_.text) {
    Notify(Prop::Selection);
    return;
  }
  ChangeText(std::move(changed));
}

void TextBox::KeyAction(int keyAscii) {
  if (s_.locked) return;
  if (keyAscii == key::Back) {
    // With nothing selected, the byte before the caret becomes the selection: caret 3 turns into
    // start 2, length 1. At caret 0 nothing is deleted.
    if (s_.selLength == 0 && s_.selStart > 0) {
      --s_.selStart;
      s_.selLength = 1;
    }
    ReplaceSelection("");
    return;
  }
  std::string insert;
  if (keyAscii == key::Return) {
    if (!s_.multiLine) return;
    insert = "\r\n";
  } else if (keyAscii < 32 || keyAscii > 255) {
    return;  // control keys (Ctrl+letter) type nothing
  } else {
    insert = std::string(1, static_cast<char>(keyAscii));
  }
  // Selected bytes make room for the new ones. With a limit of 5 and a full text, a key is dropped
  // unless something is selected. A line break needs two bytes.
  if (s_.maxLength > 0 && Size(s_.text) - s_.selLength + Size(insert) > s_.maxLength) return;
  ReplaceSelection(insert);
}

void TextBox::KeyDownAction(int keyCode, int shift) {
  (void)shift;
  const int size = Size(s_.text);
  switch (keyCode) {
    case key::Delete:
      if (s_.locked) return;
      if (s_.selLength == 0 && s_.selStart < size) s_.selLength = 1;
      ReplaceSelection("");
      return;
    case key::Home: SetSelStart(0); return;
    case key::End: SetSelStart(size); return;
    case key::Left: SetSelStart(std::max(0, s_.selStart - 1)); return;
    // Right counts from the end of the selection and Left from its start. With bytes 1 and 2 of
    // "abcdef" selected, Right goes to 4 and Left to 0; both drop the selection.
    case key::Right: SetSelStart(std::min(size, s_.selStart + s_.selLength + 1)); return;
    default: return;
  }
}

bool TextBox::UserSetValue(const std::string& value) {
  const UserTurn turn = AcceptsUser("type into");
  if (!turn) return true;
  if (!HasFocus() && !SetFocus()) return true;
  s_.selStart = 0;
  s_.selLength = Size(s_.text);
  Notify(Prop::Selection);
  Form& f = form();
  // An empty value has no first character to overwrite the selected text, so the Delete key
  // removes it.
  if (value.empty()) {
    f.UserKeyTo(this, {key::Delete, 0});
    return true;
  }
  // A handler run by a key may unload the form or move the focus, so both are tested before each
  // character and the rest is then left untyped.
  for (std::size_t i = 0; i < value.size() && f.Loaded() && HasFocus(); ++i) {
    // The '\r' already makes KeyAction insert the whole pair; sending the '\n' too would be a
    // second key for one line break.
    if (value[i] == '\n' && i > 0 && value[i - 1] == '\r') continue;
    f.UserCharTo(this, value[i]);
  }
  return true;
}

std::optional<std::string> TextBox::PropertyText(std::string_view name) const {
  if (Is(name, "Text")) return s_.text;
  if (Is(name, "Locked")) return BoolText(s_.locked);
  if (Is(name, "MultiLine")) return BoolText(s_.multiLine);
  if (Is(name, "ScrollBars")) return std::to_string(s_.scrollBars);
  if (Is(name, "PasswordChar")) return s_.passwordChar ? std::string(1, s_.passwordChar) : "";
  if (Is(name, "MaxLength")) return std::to_string(s_.maxLength);
  if (Is(name, "Alignment")) return std::to_string(s_.alignment);
  if (Is(name, "SelStart")) return std::to_string(s_.selStart);
  if (Is(name, "SelLength")) return std::to_string(s_.selLength);
  if (Is(name, "SelText")) return SelText();
  return Control::PropertyText(name);
}

void TextBox::SaveDesign() {
  Control::SaveDesign();
  design_ = s_;
}

void TextBox::RestoreDesign() {
  Control::RestoreDesign();
  s_ = design_;
}

void TextBox::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  s_ = static_cast<const TextBox&>(other).s_;
}

}  // namespace kvt::ui
