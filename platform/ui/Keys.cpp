/*
 * Turns text into keys and back: shortcut texts such as "Ctrl+I" into codes with shift bits, typed
 * sequences into keystrokes, and captions into their access key and shown form. ParseKeyChord
 * strips the modifiers and leaves the rest to KeyCodeOf, and ParseKeystrokes hands it the key
 * names that stand between braces. KeyChordText writes names from the same table that KeyCodeOf
 * reads. Nothing here keeps state between calls.
 */
#include "platform/ui/Keys.h"

#include <array>
#include <cctype>
#include <utility>

#include "platform/fs/FileSystem.h"

namespace kvt::ui {
namespace {

struct NamedKey {
  const char* name;
  int code;
};

// Names accepted and written (the first of a code is the one written).
constexpr std::array<NamedKey, 26> kNamedKeys{{
    {"Bksp", key::Back},     {"Backspace", key::Back}, {"BS", key::Back},
    {"Tab", key::Tab},       {"Enter", key::Return},   {"Return", key::Return},
    {"Esc", key::Escape},    {"Escape", key::Escape},  {"Space", key::Space},
    {"PgUp", key::PageUp},   {"PageUp", key::PageUp},  {"PgDn", key::PageDown},
    {"PageDown", key::PageDown}, {"End", key::End},    {"Home", key::Home},
    {"Left", key::Left},     {"Up", key::Up},          {"Right", key::Right},
    {"Down", key::Down},     {"Ins", key::Insert},     {"Insert", key::Insert},
    {"Del", key::Delete},    {"Delete", key::Delete},  {"Shift", key::Shift},
    {"Ctrl", key::Control},  {"Alt", key::Menu},
}};

bool SameText(std::string_view a, std::string_view b) { return NamesEqual(std::string(a), std::string(b)); }

std::optional<int> KeyCodeOf(std::string_view name) {
  if (name.size() == 1) {
    const auto c = static_cast<unsigned char>(name[0]);
    if (std::isalnum(c)) return std::toupper(c);
    return std::nullopt;
  }
  for (const auto& k : kNamedKeys)
    if (SameText(name, k.name)) return k.code;
  // A lone F was taken as a letter above. "F10" gives n = 10 and 112 + 10 - 1 = 121, while "F0"
  // and "F13" are no keys.
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    int n = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
      n = n * 10 + (name[i] - '0');
    }
    if (n >= 1 && n <= 12) return key::F1 + n - 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyChord> ParseKeyChord(std::string_view text) {
  KeyChord chord;
  while (true) {
    const auto plus = text.find('+');
    // A plus at the very end is no separator, so what is left goes to KeyCodeOf as a key name.
    // "Ctrl+Shift+F3" collects 2 and 1, leaves "F3" and yields code 114 with shift 3.
    if (plus == std::string_view::npos || plus + 1 >= text.size()) break;
    const auto mod = text.substr(0, plus);
    if (SameText(mod, "Ctrl") || SameText(mod, "Control")) chord.shift |= kCtrlMask;
    else if (SameText(mod, "Shift")) chord.shift |= kShiftMask;
    else if (SameText(mod, "Alt")) chord.shift |= kAltMask;
    else return std::nullopt;
    text.remove_prefix(plus + 1);
  }
  const auto code = KeyCodeOf(text);
  if (!code) return std::nullopt;
  chord.keyCode = *code;
  return chord;
}

std::string KeyChordText(const KeyChord& chord) {
  std::string text;
  if (chord.shift & kCtrlMask) text += "Ctrl+";
  if (chord.shift & kShiftMask) text += "Shift+";
  if (chord.shift & kAltMask) text += "Alt+";
  // Function keys go first because their codes overlap small letters: F1 is 112, which is also 'p'
  // and would pass the isalnum test below.
  if (chord.keyCode >= key::F1 && chord.keyCode <= key::F12)
    return text + "F" + std::to_string(chord.keyCode - key::F1 + 1);
  for (const auto& k : kNamedKeys)
    if (k.code == chord.keyCode) return text + k.name;
  if (std::isalnum(chord.keyCode)) return text + static_cast<char>(chord.keyCode);
  return text + "#" + std::to_string(chord.keyCode);
}

char AccessKeyOf(std::string_view caption) {
  // The loop stops before the last character, so an ampersand there gives no key; "Fish && &Chips"
  // skips the pair and gives 'C'.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

std::string CaptionShown(std::string_view caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') ++i;
      else continue;
    }
    shown += caption[i];
  }
  return shown;
}

std::vector<Keystroke> ParseKeystrokes(std::string_view keys) {
  std::vector<Keystroke> out;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == '{') {
      // Searching from i + 2 lets the character inside be a closing brace itself; when no closing
      // brace is found, the opening one is typed as it stands.
      const auto close = keys.find('}', i + 2);  // "{}}" is a literal brace
      if (close != std::string_view::npos) {
        const auto inside = keys.substr(i + 1, close - i - 1);
        if (inside.size() == 1) {
          out.push_back(Keystroke{inside[0], {}});
        } else {
          const auto chord = ParseKeyChord(inside);
          // One unknown name drops the keys read so far as well, so the caller gets no half
          // sequence.
          if (!chord) return {};
          out.push_back(Keystroke{0, *chord});
        }
        i = close;
        continue;
      }
    }
    out.push_back(Keystroke{keys[i], {}});
  }
  return out;
}

}  // namespace kvt::ui
