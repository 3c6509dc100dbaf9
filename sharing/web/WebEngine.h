#pragma once
// The web engine: the whole page set of the Publisher, the pages of lists
// that the printing hands over, and the check that the web folder is there.

#include <string>

#include "state/ports/WebListPage.h"

namespace kvt {

struct ProgramState;

// PublishWeb: home, menu, news, title bar and search pages, the grade
// pages, then the five level pages, on the Publisher with htmlpath in the
// shared folder, the engine on and no record open. WebPagesWritten is set
// only when every page was written. Pauses the timers (unless the day's
// first back-up left the pod marker) and re-arms them however it ends.
void PublishWeb(ProgramState& s);

// The lists written into the template <page>.txt at its EXIT tag, as
// <page>.htm. False, with the problem told, when no page was written.
bool RenderListPage(ProgramState& s, const std::string& page, const WebListPage& lists);
// The member list flag.<day code><name>.txt of the web folder as its page;
// a failure is told, as a printed list's page is.
bool RenderFlagPage(ProgramState& s, const std::string& flagFile);

// TestHtmlOK: the engine on when the web folder exists; otherwise the user
// is told, htmlpath becomes htmlpath.txt for every station and the engine
// is off.
void TestHtmlOK(ProgramState& s);

}  // namespace kvt
