/*
 * Reads the role word and shared folder from sharing.txt and removes a file whose role word is
 * empty. Parsing is separate from file access, so it also works on lines already in memory.
 */
#include "core/settings/SharingFile.h"

#include "core/services/MasterLog.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

std::string SharingFile::SharingPath() const { return WithBackslash(folder); }

SharingFile ParseSharingFile(const std::vector<std::string>& lines) {
  FieldReader fields(lines);
  SharingFile file;
  file.roleWord = fields.NextText();
  // A file with only a role word leaves the folder empty.
  if (!fields.AtEnd()) file.folder = fields.NextText();
  return file;
}

std::optional<SharingFile> ReadSharingFile(ProgramState& s, const std::string& path) {
  if (!s.fs.FileExists(path)) return std::nullopt;
  return ParseSharingFile(ReadLines(s.fs, path));
}

bool DropEmptySharingFile(ProgramState& s, const std::string& how, const std::string& path) {
  const std::optional<SharingFile> file = ReadSharingFile(s, path);
  // A missing file and one with a role word both give false. The log line follows the delete, so a
  // failed delete is not logged as done.
  if (!file || !file->roleWord.empty()) return false;
  s.fs.Kill(path);
  WriteMasterLog(s, "sharing.txt was empty " + how);
  return true;
}

}  // namespace kvt
