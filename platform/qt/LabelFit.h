#pragma once
// A wrapping label's font made to fit its box. Windows keep the places
// they were drawn for with a narrower screen font, so a label whose text
// runs past its box here is drawn a little smaller rather than cut.

#include <QFont>
#include <QString>

namespace kvt::qt {

// The text fits the box (pixels) whole in that font: no word wider than
// the box, the wrapped lines no lower than its foot (a pixel's rounding
// either way is no cut).
bool TextFitsBox(const QFont& font, const QString& text, int width, int height);

// The font as given when the text fits; else the largest size, in half
// points down to three quarters of the given one, at which it does; else
// the font as given (the text is cut whatever the size).
QFont FittedLabelFont(const QFont& font, const QString& text, int width, int height);

}  // namespace kvt::qt
