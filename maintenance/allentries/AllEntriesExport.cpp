/*
 * Gathers every student's entries in memory and writes them to one file. ExportAllEntries does the
 * work and lets a FileError out; ExportAllEntriesOrTell turns it into a message and a false
 * return.
 */
#include "maintenance/allentries/AllEntriesExport.h"

#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "data/StudentRecord.h"
#include "platform/fs/FileError.h"
#include "maintenance/allentries/ExportLines.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt::maintenance {

std::uint32_t ExportAllEntries(ProgramState& s, const std::string& path) {
  std::string bytes;
  std::uint32_t students = 0;
  {
    // The pass and the line builder end with this block, before the file is written.
    StudentPass pass(s);
    ExportLines lines(s);
    for (std::uint32_t k = 1; k <= s.core.StudentCount; ++k) {
      StudentOnFile student = ReadStudent(s, k);
      // End markers occupy record numbers within StudentCount but are no students, so they are
      // neither exported nor counted.
      if (student.record.IsEndMarker()) continue;
      lines.AddStudent(student);
      ++students;
    }
    bytes = lines.TakeBytes();
  }
  ReplaceFile(s.fs, path, bytes);
  return students;
}

bool ExportAllEntriesOrTell(ProgramState& s, const std::string& path) {
  try {
    ExportAllEntries(s, path);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "Back Up Wizard");
    return false;
  }
  Tell(s, "Your data has been exported.");
  return true;
}

}  // namespace kvt::maintenance
