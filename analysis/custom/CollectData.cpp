/*
 * Turns the text files of a time-and-location folder into sorted grid rows. CollectCustomData
 * first maps student IDs to files, then one scan of the student records attaches the record and
 * the history entries of the chosen kind. The files are read after that scan: a line is split,
 * matched against the student's entries and uses up the one it matches. One set of cached texts
 * serves the day, staff and item cells of the whole collection.
 */
#include "analysis/custom/CollectData.h"

#include <map>
#include <unordered_map>

#include "analysis/ReportScan.h"
#include "analysis/custom/GridSteps.h"
#include "analysis/custom/TnLFolders.h"
#include "core/calendar/DayCode.h"
#include "core/lookup/StaffLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/EntryDescription.h"
#include "core/records/HistoryChain.h"
#include "data/StudentRecord.h"
#include "platform/clock/Date.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// What a day code shows, worked out once a day: the weekday and the date.
struct DayTexts {
  std::string weekday, date;
};

// Lives for one collection, so the next one looks its texts up afresh. Elements of an unordered
// map do not move on a rehash, so a returned reference stays good while later lookups add keys.
class RowTexts {
 public:
  explicit RowTexts(ProgramState& s) : s_(s) {}

  const DayTexts& Day(const std::string& dayCode) {
    auto [at, made] = days_.try_emplace(dayCode);
    if (!made) return at->second;
    const std::string dateText = DateCode(s_, dayCode);
    const std::optional<Date> date = ParseSchoolDate(s_, dateText);
    // An unparsed date goes on as weekday 0, and a date text without a short form is shown as it
    // is; neither drops the row.
    at->second.weekday = WeekdayLetters(date ? Weekday(*date) : 0);
    at->second.date = ShortDateText(s_, dateText).value_or(dateText);
    return at->second;
  }
  const std::string& Staff(const std::string& key) {
    auto [at, made] = staff_.try_emplace(key);
    // A key without a staff code stands between marks, so "QX" would show as "!QX!", in its own
    // case although the lookup is in lower case.
    if (made) at->second = StaffCodeOfKey(s_.core.StaffTable, AsciiLower(key)).value_or("!" + key + "!");
    return at->second;
  }
  const std::string& Item(const HistoryEntry& e) {
    // The braces make a two-character string; in parentheses the same arguments would mean a
    // repeat count and a character. Entries sharing kind and code share one text.
    const std::string key{e.Kind(), e.Code()};
    auto [at, made] = items_.try_emplace(key);
    if (made) at->second = std::string(1, e.Code()) + " " + EntryDescription(s_, e, e.Code());
    return at->second;
  }

 private:
  ProgramState& s_;
  std::unordered_map<std::string, DayTexts> days_;
  std::unordered_map<std::string, std::string> staff_, items_;
};

// The student of a file: its name, its record and the entries not yet used.
struct FileStudent {
  std::uint32_t recordNo = 0;
  std::string fileName;
  StudentRecord record;
  std::vector<std::string> synch;  // upper-cased, newest first
};

std::vector<std::string> SynchListOf(ProgramState& s, const StudentRecord& r, char kind) {
  std::vector<std::string> synch;
  WalkHistoryChain(s, r, [&](const HistoryEntry& e, const EntryPlace&) {
    if (e.Kind() == kind) synch.push_back(AsciiUpper(e.Text()));
    return true;
  });
  return synch;
}

void AddRows(ProgramState& s, RowTexts& texts, const std::string& folder, FileStudent& student, CustomRows& rows) {
  std::vector<std::string> lines;
  try {
    lines = ReadLines(s.fs, folder + student.fileName);
  } catch (const FileError&) {
    return;  // gone since the listing (another station's pull ending): no rows of it
  }
  const StudentRecord& r = student.record;
  const std::string name = CommaForm(r.Name());
  const std::string gender = GenderText(r.FlagRegister());
  for (const std::string& text : lines) {
    const std::optional<TnLLine> line = ParseTnLLine(text);
    if (!line) continue;
    const std::string key = AsciiUpper(line->entry);
    const auto used = std::find(student.synch.begin(), student.synch.end(), key);
    if (used == student.synch.end()) continue;
    // Using the entry up stops a second line from claiming it: an entry once in the history but on
    // two lines gives one row, while one standing twice in both gives two.
    student.synch.erase(used);
    const HistoryEntry e(line->entry);
    const DayTexts& day = texts.Day(e.DayCode());
    CustomRow row;
    row.studentId = RTrim(r.StudentID());
    auto& c = row.cells;
    c[kCustomName] = name;
    c[kCustomDay] = day.weekday;
    c[kCustomDate] = day.date;
    c[kCustomStaff] = texts.Staff(e.StaffKey());
    c[kCustomItem] = texts.Item(e);
    c[kCustomTime] = ShownTime(line->time);
    c[kCustomTimeKey] = TimeSortKey(c[kCustomTime]);
    // A location of blanks alone counts as none; another keeps its own blanks.
    c[kCustomLocation] = Trim(line->location).empty() ? "n/a" : line->location;
    c[kCustomGrade] = std::string(1, r.GradeCode());
    c[kCustomEthnic] = r.EthnicCode();
    c[kCustomGender] = gender;
    c[kCustomRecordNo] = std::to_string(student.recordNo);
    rows.push_back(std::move(row));
  }
}

// These lists match "*.txt" too and would otherwise be taken for student files. A folder holding
// nothing else ends as NeverWasData, not NoData.
bool IsPickList(const std::string& name) {
  return AsciiLower(name) == AsciiLower(kTnLTimesList) || AsciiLower(name) == AsciiLower(kTnLLocationsList);
}

}  // namespace

std::optional<TnLLine> ParseTnLLine(std::string_view line) {
  // The length test comes first, so the index stays inside the line. "ABCDEFGH", TAB, "09:30",
  // TAB, "Gym" gives those three parts; time and location may be empty, and a further TAB stays in
  // the location.
  if (line.size() < HistoryEntry::kWidth + 1 || line[HistoryEntry::kWidth] != '\t') return std::nullopt;
  const std::string_view rest = line.substr(HistoryEntry::kWidth + 1);
  const std::size_t tab = rest.find('\t');
  if (tab == std::string_view::npos) return std::nullopt;
  return TnLLine{std::string(line.substr(0, HistoryEntry::kWidth)), std::string(rest.substr(0, tab)),
                 std::string(rest.substr(tab + 1))};
}

Collection CollectCustomData(ProgramState& s, const std::string& folder, CustomKind kind) {
  Collection c;
  if (!s.fs.FolderExists(FolderPathOf(folder))) return c;
  const std::vector<std::string> files = s.fs.List(folder + "*.txt");
  if (files.empty()) {
    c.outcome = CollectOutcome::NoData;
    return c;
  }
  // Each student ID to its file; the first record holding it is the student.
  std::map<std::string, FileStudent> byId;
  for (const std::string& name : files) {
    if (IsPickList(name)) continue;
    const std::string id = name.substr(0, name.find('.'));
    // The ID ends at the first dot, so "123.txt" and "123.a.txt" share one student and the file
    // listed last is kept.
    byId.try_emplace(id).first->second.fileName = name;
  }
  const char letter = KindLetter(kind);
  // Pointers into the map stay valid because map elements do not move and no ID is added or
  // removed from here on.
  std::vector<FileStudent*> found;
  ScanReportStudents(s, "     Scanning for Time and Location Data", [&](std::uint32_t n, const StudentRecord& r) {
    const auto at = byId.find(RTrim(r.StudentID()));
    // A recordNo of 0 means no record taken yet, which is how the first record with an ID wins
    // over later ones.
    if (at == byId.end() || at->second.recordNo != 0) return true;
    at->second.recordNo = n;
    at->second.record = r;
    at->second.synch = SynchListOf(s, r, letter);
    found.push_back(&at->second);
    return true;
  });
  RowTexts texts(s);
  for (FileStudent* student : found) AddRows(s, texts, folder, *student, c.rows);
  c.outcome = c.rows.empty() ? CollectOutcome::NeverWasData : CollectOutcome::Rows;
  // Until here the rows stand in the order the scan met the students.
  SortRows(s, c.rows, kCustomName, false);
  return c;
}

}  // namespace kvt
