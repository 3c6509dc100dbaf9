#pragma once
// A printout filed as a PDF opens only in an application the desktop
// registers for PDF files: where none is, the desktop's opener falls back
// on whatever takes any file (often a web browser showing nothing), so the
// file is left where the message said.

#include <filesystem>
#include <string>

namespace kvt::qt {

// The desktop file the desktop registers for application/pdf
// ("org.gnome.Evince.desktop"), as xdg-mime answers; "" when there is none,
// xdg-mime is missing or gives no answer in time.
std::string RegisteredPdfApplication();

// Opens the file in that application; false, and nothing started, when
// there is none.
bool OpenInDesktopPdfViewer(const std::filesystem::path& file);

}  // namespace kvt::qt
