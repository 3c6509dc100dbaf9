#include "maintenance/allentries/ImportChecks.h"

#include "core/calendar/SchoolYear.h"
#include "core/lookup/StudentIdPath.h"
#include "core/records/HistoryRow.h"
#include "core/records/NoteFiles.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

ClipAnswer DecideClipDate(std::string_view answer, std::optional<long> daysBeforeStart) {
  if (answer.empty()) return ClipAnswer::Quit;
  if (!daysBeforeStart) return ClipAnswer::NotADate;
  if (*daysBeforeStart > kMostDaysBeforeStart) return ClipAnswer::TooEarly;
  if (*daysBeforeStart > 0) return ClipAnswer::AskToMoveStart;
  return ClipAnswer::Clip;
}

namespace {

// Windows paths: one separator, letters without case.
std::string ComparablePath(std::string_view path) {
  std::string out = AsciiUpper(path);
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

std::string LastYearNotesRoot(const ProgramState& s) {
  std::string root = NotesRoot(s);
  const std::string now = AsciiUpper(YearFolderName(s));
  const std::size_t at = AsciiUpper(root).rfind("NOTES" + now);
  if (at != std::string::npos) root.replace(at + 5, now.size(), AsciiUpper(LastYearFolderName(s)));
  return root;
}

}  // namespace

std::optional<ImportedNote> NoteOfImportedEntry(ProgramState& s, std::string_view studentId, std::string_view entry,
                                                std::string_view pathInFile) {
  const auto id = StudentIdPathComponent(RTrim(studentId));
  if (!id) return std::nullopt;
  const std::string tail = *id + "\\" + GridNoteKey(entry) + ".txt";
  const std::string thisYear = NotesRoot(s) + tail;
  const std::string given = ComparablePath(pathInFile);
  if (given == ComparablePath(thisYear)) return ImportedNote{thisYear, false, true};
  const std::string lastYear = LastYearNotesRoot(s) + tail;
  if (given == ComparablePath(lastYear)) return ImportedNote{lastYear, true, true};
  return ImportedNote{thisYear, false, false};
}

std::string NotePathWithDayCode(std::string_view path, std::string_view dayCode) {
  std::string out(path);
  if (out.size() >= 6 && dayCode.size() == 2) out.replace(out.size() - 6, 2, dayCode);
  return out;
}

}  // namespace kvt
