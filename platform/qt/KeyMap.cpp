/*
 * Turns Qt key presses, modifiers and mouse buttons into the model's codes and masks, and a chord
 * into menu text. TranslateKey first tries a press as a typed character; when that fails it looks
 * up a key code with CodeOf and pairs it with the mask from ShiftOf. The functions keep no state,
 * so they can be called in any order.
 */
#include "platform/qt/KeyMap.h"

#include <array>
#include <utility>

#include "platform/qt/Cp1252.h"

namespace kvt::qt {
namespace {

constexpr std::array<std::pair<int, int>, 19> kNamed{{
    {Qt::Key_Backspace, ui::key::Back}, {Qt::Key_Tab, ui::key::Tab},
    {Qt::Key_Backtab, ui::key::Tab},    {Qt::Key_Return, ui::key::Return},
    {Qt::Key_Enter, ui::key::Return},   {Qt::Key_Escape, ui::key::Escape},
    {Qt::Key_Space, ui::key::Space},    {Qt::Key_PageUp, ui::key::PageUp},
    {Qt::Key_PageDown, ui::key::PageDown}, {Qt::Key_End, ui::key::End},
    {Qt::Key_Home, ui::key::Home},      {Qt::Key_Left, ui::key::Left},
    {Qt::Key_Up, ui::key::Up},          {Qt::Key_Right, ui::key::Right},
    {Qt::Key_Down, ui::key::Down},      {Qt::Key_Insert, ui::key::Insert},
    {Qt::Key_Delete, ui::key::Delete},  {Qt::Key_Shift, ui::key::Shift},
    {Qt::Key_Control, ui::key::Control},
}};

// A letter gives its capital's code, so Key_C gives 67 with or without Shift; function keys count
// up from F1, so F5 gives F1 + 4. A key matched nowhere here gives nullopt.
std::optional<int> CodeOf(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return ui::key::F1 + (qtKey - Qt::Key_F1);
  if (qtKey == Qt::Key_Alt) return ui::key::Menu;
  for (const auto& [q, code] : kNamed)
    if (q == qtKey) return code;
  return std::nullopt;
}

}  // namespace

int ShiftOf(Qt::KeyboardModifiers modifiers) {
  int shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ui::kShiftMask;
  if (modifiers & Qt::ControlModifier) shift |= ui::kCtrlMask;
  if (modifiers & Qt::AltModifier) shift |= ui::kAltMask;
  return shift;
}

int ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return ui::kLeftButton;
    case Qt::RightButton: return ui::kRightButton;
    case Qt::MiddleButton: return ui::kMiddleButton;
    default: return 0;
  }
}

std::optional<ModelKey> TranslateKey(const QKeyEvent& event) {
  const int shift = ShiftOf(event.modifiers());
  const int qtKey = event.key();
  // These go out as chords whatever text comes with them. Space is not among them: alone it is
  // typed as a character, with Ctrl it becomes a chord.
  const bool named = qtKey == Qt::Key_Backspace || qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab ||
                     qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter || qtKey == Qt::Key_Escape;
  // A printable character without Ctrl or Alt is typed as that character.
  const QString text = event.text();
  if (!named && !(shift & (ui::kCtrlMask | ui::kAltMask)) && text.size() == 1 && text[0].isPrint()) {
    const std::string bytes = FromQt(text);
    // A '?' out of FromQt counts as typed only if it was '?' going in; another character that came
    // out as '?' falls through to its key code.
    if (bytes.size() == 1 && bytes[0] != '?') return ModelKey{bytes[0], {}};
    if (bytes == "?" && text[0] == u'?') return ModelKey{'?', {}};
  }
  const auto code = CodeOf(qtKey);
  if (!code) return std::nullopt;
  int chordShift = shift;
  // kNamed turns Backtab into plain Tab, so Shift is added here to keep Shift+Tab apart from Tab.
  if (qtKey == Qt::Key_Backtab) chordShift |= ui::kShiftMask;
  return ModelKey{0, ui::KeyChord{*code, chordShift}};
}

QString ShortcutText(const ui::KeyChord& chord) { return ToQt(ui::KeyChordText(chord)); }

}  // namespace kvt::qt
