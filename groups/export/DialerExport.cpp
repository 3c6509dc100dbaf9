/*
 * Writes the phone list as a dialer export file, together with a saved copy of the list from which
 * ReadLastList can fill the dialog again. For each list line WriteDialerExport finds the record
 * when the profile needs one, gathers the context, and has DialerExportLine form the text. Both
 * files are collected in memory and written only after the last line, so nothing is replaced while
 * students are still being looked up. The settings and presets are read separately and reach the
 * export only through the request.
 */
#include "groups/export/DialerExport.h"

#include <optional>
#include <unordered_map>

#include "core/calendar/DayCode.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentIds.h"
#include "core/services/ExportedFiles.h"
#include "core/services/MasterLog.h"
#include "core/settings/LevelTitleFile.h"
#include "core/standing/Level.h"
#include "core/standing/Standing.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "platform/text/CsvRead.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

bool IsFullPath(const std::string& name) {
  return (name.size() >= 2 && name[1] == ':') || name.starts_with("\\") || name.starts_with("/");
}

// The FixedColumns keys of every student, read once an export on the first
// ID the index does not hold as written: a list of thousands stays one pass.
class FixedColumnsIds {
 public:
  std::uint32_t RecordOf(ProgramState& s, const std::string& id) {
    if (!built_) {
      // Set before the walk and whatever it finds, so a school without one usable ID is not read
      // again for each list line. The index is never refreshed, which is why each export makes its
      // own.
      built_ = true;
      for (std::uint32_t n = 1; n <= s.core.StudentCount; ++n) {
        const StudentRecord r(s.core.studentFile.Read(n));
        if (r.IsEndMarker()) continue;
        const std::string key = FixedColumnsIdKey(r.StudentID());
        if (!key.empty()) records_.emplace(key, n);  // the first holder, as a walk from the start finds
      }
    }
    // A list ID "00123" and a record's "123" both have the key "#123" and so meet here. A blank ID
    // has an empty key, which is never stored, and gives 0.
    const auto found = records_.find(FixedColumnsIdKey(id));
    return found == records_.end() ? 0 : found->second;
  }

 private:
  bool built_ = false;
  std::unordered_map<std::string, std::uint32_t> records_;
};

// The record the ID part names: the same trimmed text, or for FixedColumns the same number.
std::uint32_t RecordOfId(ProgramState& s, DialerProfile profile, const std::string& id, FixedColumnsIds& fixed) {
  const std::string wanted = Trim(id);
  if (wanted.empty()) return 0;
  // The exact text goes first, so a record holding "00123" as written wins over an earlier one
  // holding "123". It also spares the full walk when every ID is found directly.
  if (const std::uint32_t n = StudentWithId(s, wanted)) return n;
  return profile == DialerProfile::FixedColumns ? fixed.RecordOf(s, wanted) : 0;
}

// The line's context; the level list refreshes the student's standing
// (stored when it changed) before its level is named.
DialerContext ContextOf(ProgramState& s, DialerProfile profile, std::optional<StudentOnFile>& student) {
  DialerContext context;
  context.formulas = ExportFormulas(s.install);
  context.today = s.core.dt;
  context.shortDate = s.dates.ShortDate(SchoolToday(s));
  if (!student) return context;
  if (profile == DialerProfile::LevelList) {
    const LevelStanding standing = RefreshLevelOf(s, *student);
    const std::array<std::string, 5> defaults = DefaultLevelTitles(true);
    // A title that equals none of the defaults 1 to 4 leaves levelNumber at 0, and that 0 goes
    // into the export line.
    for (int level = 1; level <= 4; ++level)
      if (Trim(standing.levelTitle) == defaults[static_cast<std::size_t>(level)]) context.levelNumber = level;
  }
  if (profile == DialerProfile::AlertNow) {
    const int stage = std::max(1, HighestConsequence(student->record));
    context.stageTitle = s.core.site.ConsequenceTable[static_cast<std::size_t>(stage)][0];
  }
  return context;
}

}  // namespace

// Each line of the file is optional. A missing line, or a blank third one, keeps the default from
// DialerSettings, and without the file all the defaults stand.
DialerSettings ReadDialerSettings(ProgramState& s) {
  DialerSettings settings;
  if (!s.fs.FileExists(kDialerSettingsFile)) return settings;
  const std::vector<std::string> lines = ReadLines(s.fs, kDialerSettingsFile);
  if (!lines.empty()) settings.profile = DialerProfileNamed(lines[0]);
  if (lines.size() > 1) settings.preset = AsciiLower(Trim(lines[1])) == "yes";
  if (lines.size() > 2 && !Trim(lines[2]).empty()) settings.fixedColumnsFile = Trim(lines[2]);
  return settings;
}

// Fields left unset mean the profile has nothing to preset there. Only AlertNow looks at
// lastListExists; the other two profiles with presets set theirs either way.
DialerPresetChoice PresetFor(const DialerSettings& settings, bool lastListExists) {
  DialerPresetChoice choice;
  if (!settings.preset) return choice;
  switch (settings.profile) {
    case DialerProfile::AlertNow:
      if (!lastListExists) {
        choice.header = "Name,Phone,INS1,INS2";
        choice.fileName = "AlertNow.csv";
      }
      break;
    case DialerProfile::SchoolMessenger:
      choice.fileName = "SchoolMessengerExport.txt";
      choice.noHeader = true;
      break;
    case DialerProfile::FixedColumns:
      choice.fileName = settings.fixedColumnsFile;
      choice.noHeader = true;
      break;
    default: break;
  }
  return choice;
}

// Reads records from the file on every call and stops at the first match. It follows the
// ViewRecordIdsMatch rule, not the key rule the export uses, so the two can pick different records
// for one ID.
std::uint32_t RecordForView(ProgramState& s, const std::string& idPart) {
  for (std::uint32_t n = 1; n <= s.core.StudentCount; ++n) {
    const StudentRecord r(s.core.studentFile.Read(n));
    if (!r.IsEndMarker() && ViewRecordIdsMatch(idPart, r.StudentID())) return n;
  }
  return 0;
}

std::optional<SavedDialerList> ReadLastList(ProgramState& s) {
  if (!s.fs.FileExists(kLastListFile)) return std::nullopt;
  const std::vector<std::string> lines = ReadLines(s.fs, kLastListFile);
  if (lines.empty()) return std::nullopt;
  SavedDialerList saved;
  saved.noHeader = Trim(lines[0]) == "1";
  if (lines.size() > 1) saved.header = lines[1];
  if (lines.size() > 2) saved.fileName = lines[2];
  bool listed = false;
  for (const std::string& line : lines) {
    // The push comes before the marker test, so the "---" that opens the list is not itself taken
    // as a list line.
    if (listed) saved.lines.push_back(line);
    if (line == "---") listed = true;
  }
  return saved;
}

std::string DialerExportPath(const std::string& fileName) {
  return IsFullPath(fileName) ? fileName : kDialerFolder + fileName;
}

std::string DialerFileShown(const std::string& dataFolder, const std::string& fileName) {
  if (IsFullPath(fileName)) return fileName;
  // With the data folder C:\KVT\Data and the name list.txt the user is shown
  // C:\KVT\PhoneDialer\list.txt. The file itself is written through the relative path of
  // DialerExportPath.
  const std::size_t cut = dataFolder.find_last_of('\\');
  const std::string parent = cut == std::string::npos ? dataFolder : dataFolder.substr(0, cut);
  return parent + "\\PhoneDialer\\" + fileName;
}

DialerResult WriteDialerExport(ProgramState& s, const DialerRequest& request) {
  DialerResult result;
  result.path = DialerExportPath(request.fileName);
  const std::string header = request.header.empty() ? " " : request.header;
  // The first four entries are the layout ReadLastList expects: flag, header, file name, "---". A
  // change of order here must be made there too.
  std::vector<std::string> exported, saved = {request.noHeader ? "1" : "0", header, request.fileName, "---"};
  // The header is typed here, yet a spreadsheet runs it like any other line.
  if (!request.noHeader) exported.push_back(FormulaSafeCsvLine(header, ExportFormulas(s.install)));
  FixedColumnsIds fixed;
  for (const std::string& listLine : request.lines) {
    std::optional<StudentOnFile> student;
    if (ProfileReadsRecord(request.profile)) {
      const std::uint32_t n = RecordOfId(s, request.profile, IdPartOf(listLine), fixed);
      if (n == 0) {
        // Another family's phone must never stand in for a student not found.
        result.notFound.push_back(listLine);
        WriteMasterLog(s, "Phone dialer export: no student holds the ID of \"" + listLine + "\"; passed over.");
        continue;
      }
      student = ReadStudent(s, n);
    }
    const DialerContext context = ContextOf(s, request.profile, student);
    const DialerLine line = DialerExportLine(request.profile, listLine, student ? &student->record : nullptr, context);
    if (!line.noBlankMessage.empty()) result.noBlank.push_back(line.noBlankMessage);
    exported.push_back(line.line);
    // The list line is saved as it came, not as exported, so a reopened list can be exported again
    // under another profile. Lines passed over above are missing from it.
    saved.push_back(listLine);
    result.printed.push_back(NamePartOf(listLine));
  }
  if (!IsFullPath(request.fileName)) EnsureFolder(s.fs, "..\\PhoneDialer");
  // The export goes first: when it cannot be written the FileError leaves here, and LastList.txt
  // still holds the previous list.
  ReplaceLines(s.fs, result.path, exported);
  ReplaceLines(s.fs, kLastListFile, saved);
  return result;
}

}  // namespace kvt
