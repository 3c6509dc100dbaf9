/*
 * Puts the start-up trace on the clipboard after replacing a filtered word in it. CopyStartUpLog
 * closes the log, lets StartUpLogToCopy pick the file, passes each line through FilteredLogLine,
 * and then reads the file back for the clipboard.
 */
#include "maintenance/StartUpLogCopy.h"

#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::string_view kFilteredWord = "pornography";

}  // namespace

std::string FilteredLogLine(const std::string& line) {
  // The search runs on a lower-cased copy, but its position cuts the original line, so the other
  // letters keep their case: "No Pornography here" is found at 3 and becomes "No $p$ here".
  const std::size_t at = AsciiLower(line).find(kFilteredWord);
  if (at == std::string::npos) return line;
  return line.substr(0, at) + "$p$" + line.substr(at + kFilteredWord.size());
}

std::string StartUpLogToCopy(ProgramState& s) {
  const std::string kept = s.BasePath() + KeptStartUpLogName(s);
  // An empty host name would leave two dots together in the kept name, which is why ".." selects
  // the plain log. The caller checks whether that one exists.
  if (kept.find("..") != std::string::npos || !s.fs.FileExists(kept)) return s.BasePath() + kStartUpLog;
  return kept;
}

void CopyStartUpLog(ProgramState& s) {
  try {
    // Clearing first means that a copy that fails later leaves no older text to be pasted by
    // mistake.
    if (s.host) s.host->ClearClipboard();
    CloseStartUpLog(s);
    const std::string log = StartUpLogToCopy(s);
    if (!s.fs.FileExists(log)) {
      Tell(s, "The program was not able to copy your startup log");
      return;
    }
    std::vector<std::string> lines = ReadLines(s.fs, log);
    bool changed = false;
    for (std::string& line : lines) {
      std::string filtered = FilteredLogLine(line);
      changed = changed || filtered != line;
      line = std::move(filtered);
    }
    // The log is rewritten whole only when a line changed, so a cut-short
    // copy never leaves it torn or gone.
    if (changed) ReplaceLines(s.fs, log, lines);
    if (s.host) s.host->SetClipboardText(ReadAll(s.fs, log));
    Tell(s, "The start up log has been copied to your clipboard and is ready to be pasted in any application.");
  } catch (const FileError& e) {
    Ask(s, "An error occurred while copying the startup log", ui::MsgButtons::OKCancel, ui::MsgIcon::None, e.what());
  }
}

}  // namespace kvt
