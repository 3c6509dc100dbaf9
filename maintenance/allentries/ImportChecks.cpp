/*
 * Settles what one imported line or answer may do before a record changes: whether a clip date
 * stands, which note file an entry keeps, which consequence replaces its ".". Paths and names out
 * of the file are only compared with ones built here from the ID and the key.
 */
#include "maintenance/allentries/ImportChecks.h"

#include "core/calendar/SchoolYear.h"
#include "core/lookup/StudentIdPath.h"
#include "core/records/HistoryRow.h"
#include "core/records/NoteFiles.h"
#include "core/standing/ConsequenceText.h"
#include "data/HistoryEntry.h"
#include "data/SiteTables.h"
#include "maintenance/allentries/ImportFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt::maintenance {

// The test for a missing date must come before the ones that read the number. With the limit at
// 20, 21 days is TooEarly, 20 down to 1 ask, and 0 or less clips.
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
  // The last match is taken, since folders above may hold the same letters. Without a match the
  // root stays this year's, so the caller's second compare fails like its first.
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
  // The path built here is answered, not the one given, so the file's own spelling goes no
  // further.
  if (given == ComparablePath(thisYear)) return ImportedNote{thisYear, false, true};
  const std::string lastYear = LastYearNotesRoot(s) + tail;
  if (given == ComparablePath(lastYear)) return ImportedNote{lastYear, true, true};
  return ImportedNote{thisYear, false, false};
}

namespace {

constexpr std::size_t kConsequencePlace = 4;

// The consequence a note's file name gives, when that name is the entry's
// key in every other place.
std::optional<char> ConsequenceOfNoteName(const std::string& entry, std::string_view notePath) {
  const std::size_t slash = notePath.find_last_of("\\/");
  const std::string_view name = notePath.substr(slash == std::string_view::npos ? 0 : slash + 1);
  if (name.size() != HistoryEntry::kWidth + 4) return std::nullopt;
  std::string key = GridNoteKey(entry);
  const char c = name[kConsequencePlace];
  // The name's own character is put into the key, so this place matches itself; the code list
  // alone judges it.
  key[kConsequencePlace] = c;
  if (AsciiUpper(name) != AsciiUpper(key + ".txt") || kConsequenceCodes.find(c) == std::string_view::npos)
    return std::nullopt;
  return c;
}

std::optional<char> ConsequenceOfDescription(const ConsequenceNames& names, std::string_view description) {
  for (std::size_t p = 0; p < names.withSlash.size(); ++p) {
    const std::string& name = names.withSlash[p];
    // A bare "/" stands for no name and would match a description that merely starts with a slash.
    if (name.size() > 1 && description.starts_with(name)) return kConsequenceCodes[p];
  }
  return std::nullopt;
}

}  // namespace

ConsequenceNames::ConsequenceNames(const ProgramState& s) {
  // Names are asked for from "1" on, so place 0 holds name 1 and belongs to kConsequenceCodes[0].
  for (std::size_t p = 0; p < kConsequenceCodes.size(); ++p)
    withSlash.push_back(ConsequenceName(s, std::to_string(p + 1)) + "/");
}

void StoredEntryInPlace(const ConsequenceNames& names, const ImportLine& line, std::string& entry) {
  if (!ReadsDescription(entry)) return;
  std::optional<char> c = ConsequenceOfNoteName(entry, line.notePath);
  if (!c) c = ConsequenceOfDescription(names, line.description);
  if (c) entry[kConsequencePlace] = *c;
}

std::string NotePathWithDayCode(std::string_view path, std::string_view dayCode) {
  std::string out(path);
  // The last six characters are the day code and ".txt": "05.txt" with "1A" becomes "1A.txt". A
  // shorter path or a code of another length changes nothing.
  if (out.size() >= 6 && dayCode.size() == 2) out.replace(out.size() - 6, 2, dayCode);
  return out;
}

}  // namespace kvt::maintenance
