#pragma once
// Text boxes: a line edit, or a plain text edit when multi-line. Typing
// goes through window code (KeyPress may change or swallow a character,
// MaxLength limits it, Change fires per key); what only Qt edits (paste,
// cut, undo, selecting with the mouse) comes back as the new text and
// selection.

#include <memory>

#include "platform/qt/Binding.h"

namespace kvt::ui {
class Form;
class TextBox;
}  // namespace kvt::ui

namespace kvt::qt {

std::unique_ptr<Binding> BindTextBox(FormWindow& window, ui::TextBox& box);

// Keys window code edits with itself (characters, Backspace, Delete and the
// caret keys without Shift or Ctrl), and so takes from Qt.
bool ModelEditsKey(const ui::KeyChord& chord, char ch);
// A menu item of the form whose shortcut this key is.
bool IsMenuShortcut(const ui::Form& form, const ui::KeyChord& chord);

}  // namespace kvt::qt
