#pragma once
// The program's text is Windows-1252 bytes; Qt's is UTF-16. These convert
// at the edge of the screen, and only here.

#include <QString>

#include <string>
#include <string_view>

namespace kvt::qt {

QString ToQt(std::string_view bytes);
// Characters Windows-1252 cannot hold become '?'.
std::string FromQt(const QString& text);

// Multi-line text: the program's CR LF (or lone CR) is a Qt line feed, and back.
QString ToQtLines(std::string_view bytes);
std::string FromQtLines(const QString& text);

// Caret positions between the two forms of a multi-line text.
int DisplayPosition(std::string_view bytes, int bytePosition);
int BytePosition(std::string_view bytes, int displayPosition);

}  // namespace kvt::qt
