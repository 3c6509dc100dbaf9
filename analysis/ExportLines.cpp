/*
 * Writes an export file and tells the user how it ended, returning true only when the lines were
 * written.
 */
#include "analysis/ExportLines.h"

#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

bool WriteExportLines(ProgramState& s, const std::string& path, const std::vector<std::string>& lines) {
  try {
    ReplaceLines(s.fs, path, lines);
  } catch (const FileError& e) {
    // The error stops here: callers learn of it from the false result alone.
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "Export failed");
    return false;
  }
  Tell(s, "Your data has been exported.");
  return true;
}

}  // namespace kvt
