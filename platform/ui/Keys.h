#pragma once
// Key codes, shift states and mouse buttons with the values window code
// compares against (vbKeyReturn = 13, vbShiftMask = 1, vbLeftButton = 1).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt::ui {

// Shift state bits of key and mouse events.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

// Mouse buttons.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

// Key codes of KeyDown/KeyUp. Letters and digits are their capital ASCII
// codes ('A' = 65, '0' = 48).
namespace key {
inline constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18,
                     Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36,
                     Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46,
                     F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118,
                     F8 = 119, F9 = 120, F10 = 121, F11 = 122, F12 = 123;
}  // namespace key

// A key with its shift state: a menu shortcut, or one key of a typed
// sequence. keyCode 0 is "no key".
struct KeyChord {
  int keyCode = 0;
  int shift = 0;
  bool operator==(const KeyChord&) const = default;
  bool Empty() const { return keyCode == 0; }
};

// "Ctrl+I", "Del", "Shift+F3", "F1", "Alt+Bksp", "Enter", "Esc", "A".
// Case-insensitive; nullopt when not a key.
std::optional<KeyChord> ParseKeyChord(std::string_view text);
// The text ParseKeyChord reads back ("Ctrl+I", "Del").
std::string KeyChordText(const KeyChord& chord);

// The access key of a caption: the character after a single "&", upper
// case ("&Save" -> 'S', "Fish && Chips" -> none). 0 when none.
char AccessKeyOf(std::string_view caption);
// The caption as shown: "&&" -> "&", a single "&" dropped.
std::string CaptionShown(std::string_view caption);

// One key of a typed sequence: a character, or a key without one.
struct Keystroke {
  char ch = 0;      // a character typed (CR for Enter is a chord, not a char)
  KeyChord chord;   // when ch is 0
};
// Text as typed: characters stand for themselves; "{Enter}", "{Tab}",
// "{Esc}", "{Del}", "{BS}", "{F1}", "{Ctrl+I}", "{Up}" are keys; "{{}" and
// "{}}" the braces. Empty when a key name is unknown (and text non-empty).
std::vector<Keystroke> ParseKeystrokes(std::string_view keys);

}  // namespace kvt::ui
