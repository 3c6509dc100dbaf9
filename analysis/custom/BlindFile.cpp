/*
 * Keeps a graph's title and row labels in a text file and later takes them back, the title as the
 * first line and one label on each line after it, so writer and reader depend on the same line
 * order.
 */
#include "analysis/custom/BlindFile.h"

#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

std::vector<std::string> BlindLines(const std::string& title, const GraphRows& rows) {
  std::vector<std::string> lines = {title};
  for (const GraphRow& r : rows) lines.push_back(r.label);
  return lines;
}

bool WriteBlindFile(ProgramState& s, const std::string& title, const GraphRows& rows) {
  try {
    ReplaceLines(s.fs, kBlindFile, BlindLines(title, rows));
    return true;
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "Graph");
    return false;
  }
}

std::optional<BlindSaved> TakeBlindFile(ProgramState& s) {
  try {
    // Done before the existence test, so that the test and the read both see the folder as this
    // step leaves it.
    FinishCutReplace(s.fs, kBlindFile);
    if (!s.fs.FileExists(kBlindFile)) return std::nullopt;
    std::vector<std::string> lines = ReadLines(s.fs, kBlindFile);
    // Removed after the read has succeeded; a failed read leaves the file in place.
    s.fs.Kill(kBlindFile);
    BlindSaved saved;
    if (lines.empty()) return saved;
    saved.title = lines.front();
    saved.labels.assign(lines.begin() + 1, lines.end());
    return saved;
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "Graph");
    return std::nullopt;
  }
}

}  // namespace kvt
