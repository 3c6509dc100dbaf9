#include "maintenance/allentries/AllEntriesExport.h"

#include <vector>

#include "core/lookup/StudentNames.h"
#include "core/records/HistoryRow.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "data/StudentRecord.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "platform/text/CsvText.h"
#include "state/ProgramState.h"

namespace kvt::maintenance {

std::string ExportLinePrefix(const ProgramState& s, const StudentRecord& r) {
  // The comma form splits the name at its first blank; a name without one
  // has no first name.
  const std::string comma = CommaForm(r.Name());
  const std::size_t at = comma.find(", ");
  const std::string last = at == std::string::npos ? comma : comma.substr(0, at);
  const std::string first = at == std::string::npos ? "" : comma.substr(at + 2);
  const CsvFormulas f = ExportFormulas(s.install);
  return CsvField(RTrim(r.StudentID()), f) + "," + CsvField(last, f) + "," + CsvField(first, f) + "," +
         CsvField(std::string(1, r.GradeCode()), f) + "," + CsvField(StaffTextOfKey(s, r.RollKey()), f) + "," +
         CsvField(StaffTextOfKey(s, r.AdvisorKey()), f) + "," + QuotedCsvField(RTrim(r.Phone()), f) + ",";
}

std::uint32_t ExportAllEntries(ProgramState& s, const std::string& path) {
  std::vector<std::string> lines;
  std::uint32_t students = 0;
  const std::uint32_t kept = s.core.CurrentRecordNo;
  {
    StudentPass pass(s);
    for (std::uint32_t k = 1; k <= s.core.registers.j; ++k) {
      ReadCurrentRecord(s, k);
      if (s.core.CurrentRecord.IsEndMarker()) continue;
      const std::string prefix = ExportLinePrefix(s, s.core.CurrentRecord);
      for (std::string& line : s.ports.recordScreen.exportHistoryLines(s, prefix)) lines.push_back(std::move(line));
      ++students;
    }
  }
  if (kept != 0) ReadCurrentRecord(s, kept);
  else s.core.CurrentRecordNo = 0;
  ReplaceLines(s.fs, path, lines);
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
