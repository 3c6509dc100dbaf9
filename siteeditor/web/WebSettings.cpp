/*
 * Keeps the web engine's files: htmlpath and its parked copy in the shared folder, and the pages,
 * images, message and news words in the web folder. SwitchWebOn, SwitchWebOff and SetWebPath
 * change htmlpath, RefreshWebFolder fills the folder it names, and the remaining functions store,
 * read or format single values. Several stations may work on the shared folder at once, so a file
 * that vanishes or appears between two steps is treated as an expected outcome. File errors not
 * expected in this way go on to the caller.
 */
#include "siteeditor/web/WebSettings.h"

#include <algorithm>

#include "core/calendar/SchoolYear.h"
#include "core/lookup/StationName.h"
#include "core/settings/WebPageNames.h"
#include "core/windows/WaitWindow.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

std::string SharedPath(const ProgramState& s, const char* name) {
  return s.core.sharing.SharedFolder() + name;
}

// Every station writes htmlpath through a work file of its own, so none
// renames another's half-written one.
std::string StationName(const ProgramState& s) {
  const std::string& host = s.core.sharing.HostName;
  // The name becomes part of file names, so a host name that fails the check is replaced by a
  // fixed word.
  return IsValidStationName(host) ? host : std::string("station");
}

std::string StationWorkSuffix(const ProgramState& s) { return "." + StationName(s) + ".tmp"; }

// The order is the file format: HtmlPathFolder and SwitchWebOn read the folder from the second
// line.
std::vector<std::string> HtmlPathLines(const ProgramState& s, const std::string& folder) {
  return {YearFolderName(s), folder};
}

void KillIfThere(ProgramState& s, const std::string& path) {
  try {
    // Only "not found" is swallowed; a file that is locked or on a lost drive still raises its
    // error.
    s.fs.Kill(path);
  } catch (const FileError& e) {
    // Gone already, perhaps by another station: what was wanted.
    if (e.Number() != ErrFileNotFound) throw;
  }
}

std::vector<std::string> FilesOf(ProgramState& s, const std::string& folder) {
  return s.fs.List(WithBackslash(folder) + "*");
}

}  // namespace

std::string WebSeedFolder(const ProgramState& s) { return s.BasePath() + "html"; }

std::string WebFolder(const ProgramState& s) { return WithBackslash(s.core.sharing.WebPath); }

bool HtmlPathThere(const ProgramState& s) {
  return !s.core.sharing.SharedFolder().empty() && s.fs.FileExists(SharedPath(s, kHtmlPathFile));
}

std::string HtmlPathFolder(ProgramState& s) {
  const std::vector<std::string> lines = ReadLines(s.fs, SharedPath(s, kHtmlPathFile));
  return lines.size() > 1 ? lines[1] : std::string();
}

WebSwitchOn SwitchWebOn(ProgramState& s, const std::function<bool(const std::string& oldFolder)>& takeOld) {
  SharingValues& sh = s.core.sharing;
  if (sh.SharedFolder().empty()) return WebSwitchOn::NoSharedFolder;
  const std::string htmlpath = SharedPath(s, kHtmlPathFile);
  const std::string parked = SharedPath(s, kParkedHtmlPathFile);
  // An htmlpath already there wins, so the user is not asked about a parked folder while the
  // engine is configured.
  if (s.fs.FileExists(htmlpath)) return WebSwitchOn::Configured;
  if (s.fs.FileExists(parked)) {
    const std::vector<std::string> lines = ReadLines(s.fs, parked);
    const std::string old = lines.size() > 1 ? lines[1] : std::string();
    // Answering no leaves the parked copy in place and goes on to the default folder below.
    if (takeOld(old)) {
      try {
        s.fs.Rename(parked, htmlpath);
      } catch (const FileError& e) {
        // Another station switched on first: its htmlpath stands.
        if (e.Number() == ErrFileAlreadyExists || e.Number() == ErrFileNotFound) return WebSwitchOn::Configured;
        throw;
      }
      sh.WebPath = WithBackslash(old);
      return WebSwitchOn::OldFolderTaken;
    }
  }
  const std::string html = SharedPath(s, "html");
  MakeFolderUnlessThere(s.fs, html);
  std::string bytes;
  for (const std::string& line : HtmlPathLines(s, html)) bytes += line + "\r\n";
  // The check above may be out of date by now, so creation itself decides: false means an htmlpath
  // was already there, and that one is kept.
  return CreateWholeUnlessThere(s.fs, htmlpath, bytes, StationWorkSuffix(s)) ? WebSwitchOn::DefaultFolder
                                                                            : WebSwitchOn::Configured;
}

void SwitchWebOff(ProgramState& s) {
  SharingValues& sh = s.core.sharing;
  // Memory is cleared before any file is touched, so this station is off even when a step below
  // throws.
  sh.WebPath.clear();
  sh.WebEngineOn = false;
  // The rename is the one answer about htmlpath another station may be
  // switching off too: it is claimed under a name only this station uses,
  // then put over the parked copy, so no look at the folder decides.
  const std::string claimed = SharedPath(s, kHtmlPathFile) + "." + StationName(s) + ".off";
  const std::string parked = SharedPath(s, kParkedHtmlPathFile);
  // A claimed file left by an earlier switch-off that stopped halfway is parked first, so the
  // folder it names is kept and the name is free for the rename. For a station LAB1 that file is
  // htmlpath.LAB1.off.
  if (s.fs.FileExists(claimed)) MoveIntoPlace(s.fs, claimed, parked);
  try {
    s.fs.RenameToOwnName(SharedPath(s, kHtmlPathFile), claimed);
  } catch (const FileError& e) {
    // Switched off by another station already, or never on.
    if (e.Number() == ErrFileNotFound) return;
    throw;
  }
  MoveIntoPlace(s.fs, claimed, parked);
}

bool SetWebPath(ProgramState& s, const std::string& folder) {
  const std::string path = WithBackslash(folder);
  // Written before WebPath changes and before the parked copy goes: if the write fails, both are
  // still as they were.
  ReplaceLines(s.fs, SharedPath(s, kHtmlPathFile), HtmlPathLines(s, path), StationWorkSuffix(s));
  s.core.sharing.WebPath = path;
  KillIfThere(s, SharedPath(s, kParkedHtmlPathFile));
  return s.fs.FileExists(path + "index.txt");
}

bool IsWebEngineFile(const std::string& name, const std::vector<std::string>& seedNames) {
  // Tested first, so the message and the news words are never counted as the engine's, even if a
  // seed file had the same name.
  if (NamesEqual(name, kHomePageTextFile) || NamesEqual(name, kNewsKeyFile)) return false;
  if (IsWrittenPageFile(name)) return true;
  return std::any_of(seedNames.begin(), seedNames.end(), [&](const std::string& seed) { return NamesEqual(seed, name); });
}

std::vector<std::string> WebEngineFilesIn(ProgramState& s, const std::string& folder) {
  const std::vector<std::string> seeds = FilesOf(s, WebSeedFolder(s));
  std::vector<std::string> owned;
  for (const std::string& name : FilesOf(s, folder))
    if (IsWebEngineFile(name, seeds)) owned.push_back(name);
  return owned;
}

// Repeats the folder checks of WebEnginePage::Refresh, so it can be called without them. It lists
// the seed files before removing any page: a seed folder that cannot be read stops the refresh
// while the old pages still stand.
WebRefreshEnd RefreshWebFolder(ProgramState& s, bool softwareUpdated, bool copyTemplates) {
  SharingValues& sh = s.core.sharing;
  const std::string seed = WebSeedFolder(s);
  if (!s.fs.FolderExists(seed)) return WebRefreshEnd::NoSeedFolder;
  if (sh.WebPath.size() <= 2) {
    sh.WebPath.clear();
    return WebRefreshEnd::NoWebFolder;
  }
  const std::string web = WebFolder(s);
  const std::vector<std::string> seeds = FilesOf(s, seed);
  if (!softwareUpdated) {
    // Only the pages the engine writes go; seed files are replaced whole
    // below, and whatever else the folder holds is the school's.
    for (const std::string& name : FilesOf(s, web))
      if (IsWrittenPageFile(name)) KillIfThere(s, web + name);
  }
  MakeFolderUnlessThere(s.fs, web + "Images");
  MakeFolderUnlessThere(s.fs, web + "Bulletins");
  const std::string seedImages = seed + "\\images";
  const std::vector<std::string> images = FilesOf(s, seedImages);
  WaitWindow wait(s, "Refreshing Web Engine Seed Files", seeds.size() + images.size());
  std::size_t copied = 0;
  if (copyTemplates) {
    for (const std::string& name : seeds) {
      CopyWhole(s.fs, seed + "\\" + name, web + name);
      wait.Progress(++copied);
    }
  }
  for (const std::string& name : images) {
    CopyWhole(s.fs, seedImages + "\\" + name, web + "Images\\" + name);
    wait.Progress(++copied);
  }
  wait.Close();
  // The refreshed folder has yet to be published; WebEnginePage::Refresh reads this flag after the
  // publishing step.
  s.core.WebPagesWritten = false;
  return WebRefreshEnd::Refreshed;
}

void StoreHomePageText(ProgramState& s, const std::string& text) {
  const std::string file = WebFolder(s) + kHomePageTextFile;
  if (text.empty()) {
    if (s.fs.FileExists(file)) KillIfThere(s, file);
    return;
  }
  ReplaceFile(s.fs, file, text + "\r\n");
}

std::string StoredHomePageText(ProgramState& s) {
  std::string text = ReadAll(s.fs, WebFolder(s) + kHomePageTextFile);
  // Takes off exactly the one line end StoreHomePageText added, so line ends the user typed at the
  // end of the message survive.
  if (text.ends_with("\r\n")) text.resize(text.size() - 2);
  return text;
}

// Counts the double quotes to choose the case: two or more, or an empty text, pass unchanged, and
// exactly one is refused. With none, the text gets a quote at each end and each comma becomes
// quote, comma, quote, so math,art is stored as "math","art". Blanks are kept as typed.
std::optional<std::string> StoredNewsKey(const std::string& typed) {
  const std::size_t quotes = static_cast<std::size_t>(std::count(typed.begin(), typed.end(), '"'));
  if (typed.empty() || quotes >= 2) return typed;
  if (quotes == 1) return std::nullopt;
  std::string stored = "\"";
  for (const char c : typed) stored += c == ',' ? std::string("\",\"") : std::string(1, c);
  return stored + "\"";
}

void StoreNewsKey(ProgramState& s, const std::string& line) {
  const std::string file = WebFolder(s) + kNewsKeyFile;
  if (line.empty()) {
    if (s.fs.FileExists(file)) KillIfThere(s, file);
    return;
  }
  ReplaceLines(s.fs, file, {line});
}

std::vector<std::string> NewsWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t from = 0;
  // The first cut is at a comma that follows a quote. In "classroom","teacher" the quote is at 10
  // and the comma at 11, so the first word is characters 0 to 10 and the next starts at 12. After
  // that every comma cuts; a line without such a pair comes back as one word.
  std::size_t cut = line.find("\",");
  if (cut != std::string::npos) ++cut;
  while (cut != std::string::npos) {
    words.push_back(line.substr(from, cut - from));
    from = cut + 1;
    cut = line.find(',', from);
  }
  words.push_back(line.substr(from));
  return words;
}

std::string HomePageTextLogLine(const std::string& webPath, int errorNumber) {
  if (errorNumber == ErrDeviceUnavailable) return webPath + " is not available - frmSiteEditor.cmdHomePageText";
  return "frmSiteEditor.cmdHomePageText: " + std::to_string(errorNumber) + " ";
}

// With perLine 10, C:\aaaa\bbbb\cccc passes the limit at index 11; the last backslash before it is
// at 7, giving "C:\aaaa \bbbb\cccc".
std::string WrappedWebPath(const std::string& path, std::size_t perLine) {
  std::string label;
  std::size_t lineStart = 0;
  for (std::size_t k = 0; k < path.size(); ++k) {
    if (k - lineStart <= perLine) continue;
    const std::size_t slash = path.rfind('\\', k);
    // No backslash since the last break: a single long folder name is not split, and the break
    // waits for the next backslash.
    if (slash == std::string::npos || slash <= lineStart) continue;
    label += path.substr(lineStart, slash - lineStart) + " ";
    lineStart = slash;
  }
  return label + path.substr(lineStart);
}

bool IsWebSubfolder(const std::string& path) {
  // Trailing backslashes go first, so a path gives the same answer with or without them; the
  // comparison is on the lower-case ending.
  std::string p = path;
  while (!p.empty() && p.back() == '\\') p.pop_back();
  const std::string lower = AsciiLower(p);
  return lower.ends_with("mages") || lower.ends_with("ulletins");
}

std::string FileUrl(const std::string& nativePath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : nativePath) {
    // Unsigned, so a byte above 127 gives a table index from 0 to 15 and not a negative one. A
    // blank becomes %20 and a backslash %5C.
    const auto b = static_cast<unsigned char>(c);
    if (IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      url += c;
    } else {
      url += '%';
      url += kHex[b >> 4];
      url += kHex[b & 15];
    }
  }
  return url;
}

}  // namespace kvt
