/*
 * Offers newer web templates and takes back a web set-up that was begun but not finished. Both
 * steps do nothing while the web engine is off, and both may switch it off in the shared values.
 * File errors are swallowed, so neither keeps the editor from opening or closing.
 */
#include "siteeditor/SiteEditorWeb.h"

#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kDeclineMarker = "dontupdateweb.";

Date DateOf(const FileTime& t) { return Date{t.year, t.month, t.day}; }

std::string WithoutTrailingSeparator(std::string path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

}  // namespace

void OfferNewTemplates(ProgramState& s, const std::function<void()>& refresh) {
  SharingValues& sh = s.core.sharing;
  if (!sh.WebEngineOn) return;
  try {
    if (!s.fs.FileExists(sh.WebPath + "index.txt")) {
      sh.WebEngineOn = false;
      return;
    }
    const std::vector<std::string> markers = s.fs.List(std::string(kDeclineMarker) + "*");
    // The marker's last two characters are the day code of the last No, so s.core.dj has to be two
    // characters long to match. "AA" stands for no marker.
    const std::string declined = markers.empty() ? "AA" : markers.front().substr(markers.front().size() - 2);
    if (declined == s.core.dj) return;
    // The marker of another day goes first, so a new No does not pile up beside it.
    if (!markers.empty()) s.fs.Kill(markers.front());
    // DateOf drops the time of day: two index files of the same day give 0 and bring no offer.
    const long newer = DaysBetween(DateOf(s.fs.FileDateTime(s.BasePath() + "html\\index.txt")),
                                   DateOf(s.fs.FileDateTime(sh.WebPath + "index.txt")));
    if (newer >= 0) return;
    const ui::MsgResult answer = Ask(s,
                                     "New Templates for your Web Engine have been downloaded. Would you like to "
                                     "activate them now?",
                                     ui::MsgButtons::YesNo, ui::MsgIcon::None, "Web Engine Update");
    if (answer == ui::MsgResult::Yes) {
      refresh();
    } else {
      WriteAll(s.fs, kDeclineMarker + s.core.dj, "");
    }
  } catch (const FileError&) {
    // The offer is only an offer: the editor opens all the same.
  }
}

bool HtmlPathNames(const std::vector<std::string>& htmlpathLines, const std::string& folder) {
  // Fewer than two lines name no folder. Separators at the end don't count, so "P:\html\" equals
  // "P:\html".
  return htmlpathLines.size() >= 2 &&
         NamesEqual(WithoutTrailingSeparator(htmlpathLines[1]), WithoutTrailingSeparator(folder));
}

bool UndoUnfinishedWebSetUp(ProgramState& s) {
  SharingValues& sh = s.core.sharing;
  if (!sh.WebEngineOn) return false;
  // Done before the checks, so it holds even when nothing is undone.
  if (sh.WebPath == "\\") sh.WebPath.clear();
  const std::string html = sh.SharedFolder() + "html";
  const std::string htmlpath = sh.SharedFolder() + "htmlpath";
  try {
    if (!s.fs.FolderExists(html) || !s.fs.List(html + "\\*").empty()) return false;
    if (!s.fs.FileExists(htmlpath) || !HtmlPathNames(ReadLines(s.fs, htmlpath), html)) return false;
    // Another station finishing the set-up at this moment fills the
    // folder first: then it is not empty and stays.
    s.fs.RmDir(html);
    // Goes after the folder: if RmDir fails, htmlpath is still there and the engine stays on.
    s.fs.Kill(htmlpath);
  } catch (const FileError&) {
    return false;
  }
  sh.WebEngineOn = false;
  Tell(s, kWebNotActivatedText);
  return true;
}

}  // namespace kvt
