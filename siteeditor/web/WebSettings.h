#pragma once
// The web engine's settings as the site editor keeps them: htmlpath in the
// shared folder (line 1 the year folder, line 2 the web folder) while the
// engine is on, parked as htmlpath.txt while it is off; the web folder
// filled from the program's seed folder; the home-page message and the
// news-bar words beside the pages. Every file is written whole.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kHtmlPathFile = "htmlpath";
inline constexpr const char* kParkedHtmlPathFile = "htmlpath.txt";
inline constexpr const char* kHomePageTextFile = "HomePageText.txt";
inline constexpr const char* kNewsKeyFile = "NewsKey.txt";

// The program's seed folder ("html" in the program folder).
std::string WebSeedFolder(const ProgramState& s);
// WebPath with its trailing backslash ("" when none is set).
std::string WebFolder(const ProgramState& s);

// A shared folder holding htmlpath: the engine is configured.
bool HtmlPathThere(const ProgramState& s);
// Line 2 of htmlpath, "" when it has none; FileError when it cannot be read.
std::string HtmlPathFolder(ProgramState& s);

enum class WebSwitchOn {
  NoSharedFolder,  // nothing done
  Configured,      // htmlpath was there (another station's, perhaps)
  OldFolderTaken,  // htmlpath.txt put back; WebPath is its folder
  DefaultFolder,   // the shared folder's "html" made and named in htmlpath
};
// Switching on: takeOld is asked whether to use the folder a parked
// htmlpath.txt names. A default htmlpath is made only where none stands, so
// another station switching on at the same moment keeps its own.
WebSwitchOn SwitchWebOn(ProgramState& s, const std::function<bool(const std::string& oldFolder)>& takeOld);

// Switching off: WebPath emptied, the engine off, htmlpath parked as
// htmlpath.txt (over an older parked copy, so the engine is off for every
// station). Another station that parked it first is no failure.
void SwitchWebOff(ProgramState& s);

// Set Path Now: htmlpath names folder (with "\"), WebPath is it, a parked
// htmlpath.txt goes. True when the folder already holds the seed files
// (index.txt).
bool SetWebPath(ProgramState& s, const std::string& folder);

// Whether the engine owns a file of the web folder by this name: a seed
// file's name or a page the engine writes. Only these are ever replaced or
// removed; the school's own files stay.
bool IsWebEngineFile(const std::string& name, const std::vector<std::string>& seedNames);
// The files of folder a refresh would replace or remove, in name order.
std::vector<std::string> WebEngineFilesIn(ProgramState& s, const std::string& folder);

enum class WebRefreshEnd { NoSeedFolder, NoWebFolder, Refreshed };
// Refresh Web: unless after a software update, the engine's written pages
// go; Images and Bulletins are made; the seed files (when copyTemplates)
// and the seed images are copied in, each whole. WebPath of two characters
// or fewer is emptied (NoWebFolder). FileError to the caller.
WebRefreshEnd RefreshWebFolder(ProgramState& s, bool softwareUpdated, bool copyTemplates);

// HomePageText.txt: the text as typed and one CR LF after it; an empty
// text removes the file.
void StoreHomePageText(ProgramState& s, const std::string& text);
// The message as the box shows it: the file without its last line end.
std::string StoredHomePageText(ProgramState& s);

// The news-bar words as stored: words without quotes each put in double
// quotes; a text with quotes as typed; nothing for a text whose one double
// quote has no partner. An empty text stays empty.
std::optional<std::string> StoredNewsKey(const std::string& typed);
// NewsKey.txt holding the line; an empty line removes the file.
void StoreNewsKey(ProgramState& s, const std::string& line);
// The printed words of a stored line, quotes included.
std::vector<std::string> NewsWords(const std::string& line);

// The master-log line of a Publish Message that failed.
std::string HomePageTextLogLine(const std::string& webPath, int errorNumber);

// The path label's text: a blank before a backslash wherever the part since
// the last break passes perLine characters, so the label can wrap there.
std::string WrappedWebPath(const std::string& path, std::size_t perLine);

// An Images or Bulletins folder of a web folder cannot be one itself.
bool IsWebSubfolder(const std::string& path);

// "file://" and the native path, each byte outside the unreserved ones
// percent-encoded, so the opener is handed a URL, never a command.
std::string FileUrl(const std::string& nativePath);

}  // namespace kvt
