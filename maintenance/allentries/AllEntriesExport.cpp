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
  const std::uint32_t kept = s.core.CurrentRecordNo;
  {
    StudentPass pass(s);
    ExportLines lines(s);
    for (std::uint32_t k = 1; k <= s.core.StudentCount; ++k) {
      ReadCurrentRecord(s, k);
      if (s.core.CurrentRecord.IsEndMarker()) continue;
      lines.AddStudent(bytes);
      ++students;
    }
  }
  if (kept != 0) ReadCurrentRecord(s, kept);
  else s.core.CurrentRecordNo = 0;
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
