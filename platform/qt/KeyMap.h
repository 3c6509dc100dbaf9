#pragma once
// Qt's keys and buttons in the numbers window code compares against.

#include <QKeyEvent>
#include <QString>

#include <optional>

#include "platform/ui/Keys.h"

namespace kvt::qt {

// A key press as the forms model takes it: a character typed (ch) or a key
// without one (chord). nullopt for keys the model has no code for.
struct ModelKey {
  char ch = 0;
  ui::KeyChord chord;
};
std::optional<ModelKey> TranslateKey(const QKeyEvent& event);

int ShiftOf(Qt::KeyboardModifiers modifiers);
int ButtonOf(Qt::MouseButton button);  // 0 for buttons the model has none for

// "Ctrl+I" as a menu shows it.
QString ShortcutText(const ui::KeyChord& chord);

}  // namespace kvt::qt
