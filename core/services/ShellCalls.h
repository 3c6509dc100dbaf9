#pragma once
// Opening documents and web pages with the desktop's handler, and keeping
// a window above the others.

#include <string>

namespace kvt {

struct ProgramState;
namespace ui {
class Form;
}

// True only when the desktop's handler accepted the request.
bool OpenDocument(ProgramState& s, const std::string& pathOrUrl);

// The guide page under the maker's web site, with one "/" between them.
std::string OnlineGuideAddress(const std::string& makerWebAddress);
// The guide opened; without a browser the user is told where it is.
bool OpenOnlineGuide(ProgramState& s);
std::string NoBrowserText(const std::string& address);

// flag -1 keeps the window on top; any other value releases it.
void SetTopMost(ui::Form& window, int flag);

}  // namespace kvt
