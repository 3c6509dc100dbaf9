#pragma once
// The web engine's two steps of the site editor's frame: the offer of newer
// templates when the editor opens, and the undo of a web set-up left
// unfinished when it closes.

#include <functional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// The templates in the program folder are newer than the web folder's:
// asked once a day ("dontupdateweb." + day code records a No); Yes runs
// `refresh`. A web folder without index.txt switches the web engine off
// for the run. Errors end the offer quietly.
void OfferNewTemplates(ProgramState& s, const std::function<void()>& refresh);

// Whether htmlpath (its second line the web folder) still names `folder`.
bool HtmlPathNames(const std::vector<std::string>& htmlpathLines, const std::string& folder);

// The web set-up was started (SharingPath + "html" made) and not finished:
// that empty folder and htmlpath are removed and the web engine switched
// off, but only while htmlpath still names that folder: a path chosen
// since with Set Path Now stays. True when it undid the set-up.
bool UndoUnfinishedWebSetUp(ProgramState& s);

inline constexpr const char* kWebNotActivatedText =
    "Your web page was not activated\r\nTo activate your web engine besure to click the\r\n'Set Path Now' button.";

}  // namespace kvt
