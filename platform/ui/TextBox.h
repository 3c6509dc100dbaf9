#pragma once
// A text box. Change fires on every change of the text: typed, or set by
// code, also from inside a Change handler (which fires Change again).

#include <string>

#include "platform/ui/Control.h"

namespace kvt::ui {

// Scroll bars of text boxes and grids.
inline constexpr int kScrollNone = 0, kScrollHorizontal = 1, kScrollVertical = 2, kScrollBoth = 3;

class TextBox final : public Control {
 public:
  TextBox();
  const char* TypeName() const override { return "TextBox"; }
  bool CanHoldFocus() const override { return true; }

  const std::string& Text() const { return s_.text; }
  // A different text raises Change; the caret goes to the start (as the
  // original's). Longer than MaxLength is allowed from code.
  void SetText(std::string text);

  bool Locked() const { return s_.locked; }      // the user cannot edit
  void SetLocked(bool on);
  bool MultiLine() const { return s_.multiLine; }
  void SetMultiLine(bool on);
  int ScrollBars() const { return s_.scrollBars; }
  void SetScrollBars(int s);
  char PasswordChar() const { return s_.passwordChar; }  // 0 = none
  void SetPasswordChar(char c);
  int MaxLength() const { return s_.maxLength; }  // 0 = no limit; limits typing
  void SetMaxLength(int n);
  int Alignment() const { return s_.alignment; }
  void SetAlignment(int a);
  int BorderStyle() const { return s_.borderStyle; }
  void SetBorderStyle(int b);

  // Selection, in bytes from 0. SelStart beyond the text goes to its end;
  // SelLength is cut at the end; SelText replaces the selection (Change)
  // and leaves the caret after it.
  int SelStart() const { return s_.selStart; }
  void SetSelStart(int start);
  int SelLength() const { return s_.selLength; }
  void SetSelLength(int length);
  std::string SelText() const;
  void SetSelText(const std::string& text);

  // Replaces the whole text as a user typing over it (the text box takes
  // the focus and each character is a key).
  bool UserSetValue(const std::string& value) override;
  std::optional<std::string> PropertyText(std::string_view name) const override;

 protected:
  // Characters typed (Backspace deletes; Enter only in a multi-line box).
  void KeyAction(int keyAscii) override;
  // Delete, Home, End, Left, Right move or delete.
  void KeyDownAction(int keyCode, int shift) override;
  bool WantsEnter() const override { return s_.multiLine; }
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;

 private:
  void ReplaceSelection(const std::string& text);
  void ChangeText(std::string text);
  struct State {
    std::string text;
    bool locked = false, multiLine = false;
    int scrollBars = kScrollNone;
    char passwordChar = 0;
    int maxLength = 0, alignment = 0, borderStyle = 1;
    int selStart = 0, selLength = 0;
  };
  State s_, design_;
  int changeDepth_ = 0;

 public:
  Handler OnChange;
};

}  // namespace kvt::ui
