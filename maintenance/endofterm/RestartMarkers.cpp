/*
 * Numbers restart markers, formats and takes apart their lines, and puts the entries into student
 * histories or takes them out. A line from MarkerLine is cut at fixed positions by MarkerEntry,
 * and that entry goes to a whole grade through PutAtHeads or to one student through a
 * RecordTransaction. Removal works through a flag in the core state that is set while SynchDates
 * rewrites the histories.
 */
#include "maintenance/endofterm/RestartMarkers.h"

#include <algorithm>

#include "core/calendar/DayCode.h"
#include "core/lookup/StaffLookup.h"
#include "core/records/HistoryGrowth.h"
#include "core/records/RecordTransaction.h"
#include "core/records/StudentFile.h"
#include "core/standing/SynchDates.h"
#include "maintenance/endofterm/HeadEntryPass.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// In "007Ro1007" plus a two-character day code plus text, the number fills 0 to 2, the entry 3 to
// 10, and the text starts at 11.
constexpr std::size_t kNumberWidth = 3, kEntryAt = 3, kTextAt = 11;

bool HoldsEntry(const StudentRecord& r, std::string_view entry) {
  for (std::size_t slot = 1; slot <= kHistorySlots; ++slot)
    if (r.HistorySlot(slot).Text() == entry) return true;
  return false;
}

// Turns the flag off again however the strip ends.
class RestartsDropped {
 public:
  explicit RestartsDropped(ProgramState& s) : s_(s) { s_.core.DropRestartEntries = true; }
  ~RestartsDropped() { s_.core.DropRestartEntries = false; }
  // A copy would clear the flag at its own end while the strip still runs.
  RestartsDropped(const RestartsDropped&) = delete;
  RestartsDropped& operator=(const RestartsDropped&) = delete;

 private:
  ProgramState& s_;
};

}  // namespace

std::string MarkerGrades(const std::string& codes, std::vector<bool> ticked, bool multiTrackSchool) {
  if (multiTrackSchool && ticked.size() > kMultiTrackBoxes) ticked.resize(kMultiTrackBoxes);
  return TickedGradeCodes(codes, ticked);
}

std::vector<std::string> ReadMarkerLines(ProgramState& s) {
  std::vector<std::string> lines;
  if (!s.fs.FileExists(kRestartFile)) return lines;
  for (std::string& line : ReadLines(s.fs, kRestartFile))
    if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::optional<std::string> NextMarkerNumber(const std::vector<std::string>& lines) {
  int highest = 0;
  for (const std::string& line : lines) {
    // A shorter line is passed over; an empty one would pass the digit test and make stoi throw.
    if (line.size() < kNumberWidth) continue;
    const std::string digits = line.substr(0, kNumberWidth);
    if (std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
      highest = std::max(highest, std::stoi(digits));
  }
  if (highest >= 999) return std::nullopt;
  // Adding 1001 and dropping the first digit keeps the leading zeros: 7 gives 1008 and so "008",
  // no marker gives "001". After 999 the sum would be 2000 and yield "000", which the test above
  // prevents.
  return std::to_string(highest + 1001).substr(1);
}

std::string MarkerLine(const std::string& number, const std::string& dayCode, const std::string& text) {
  return number + "Ro1" + number + dayCode + text;
}

std::string MarkerEntry(const std::string& line) { return line.size() < kTextAt ? "" : line.substr(kEntryAt, 8); }

std::string MarkerDisplayLine(ProgramState& s, const std::string& line) {
  if (line.size() < kTextAt) return line;
  // Characters 4 and 5 are the "o1" of the entry, looked up as a staff key; StaffLookup replaces
  // key with the code in place.
  std::string key = line.substr(4, 2);
  StaffLookup(s, key, kStaffKeyToCode);
  return line.substr(0, kNumberWidth) + " " + DateCode(s, line.substr(9, 2)) + " " + key + " " + line.substr(kTextAt);
}

std::uint32_t PutMarkerInGrades(ProgramState& s, const std::string& entry, const std::string& grades,
                                const std::function<void(std::uint32_t)>& progress) {
  const HistoryEntry marker(entry);
  HeadEntryWork work;
  work.picked = [&](const StudentRecord& r) {
    return grades.find(r.GradeCode()) != std::string::npos && !HoldsEntry(r, marker.Text());
  };
  // The marker is captured by reference, which holds because PutAtHeads finishes with the
  // callbacks before this function returns.
  work.put = [&marker](ProgramState& st, StudentRecord& r) { return AddHistoryEntry(st, r, marker); };
  work.progress = progress;
  return PutAtHeads(s, work);
}

bool PutMarkerOnStudent(ProgramState& s, const StudentOnFile& student, const std::string& entry) {
  // A marker already found counts as success without a write, so a repeated request does not
  // double it.
  if (HoldsEntry(student.record, HistoryEntry(entry).Text())) return true;
  if (student.recordNo == 0) return false;
  // The history grown first, the record written once.
  RecordTransaction change(s, student);
  if (!AddHistoryEntry(s, change.Record(), HistoryEntry(entry))) return false;
  change.Commit();
  return true;
}

void RemoveMarkersInGrades(ProgramState& s, const std::string& grades,
                           const std::function<void(std::uint32_t)>& progress) {
  {
    const RestartsDropped dropped(s);
    for (std::uint32_t n = 1; n <= s.core.StudentCount; ++n) {
      if (progress) progress(n);
      StudentOnFile student = ReadStudent(s, n);
      if (grades.find(student.record.GradeCode()) == std::string::npos) continue;
      // Set before SynchDates, since that call writes the record.
      student.record.SetRestartSince("--");
      SynchDates(s, student);  // the record and its extensions in one write
    }
  }
  const std::string& all = s.core.kvt.GradeCodes;
  const bool everyGrade = std::all_of(all.begin(), all.end(), [&](char g) { return grades.find(g) != std::string::npos; });
  if (everyGrade && s.fs.FileExists(kRestartFile)) s.fs.Kill(kRestartFile);
}

}  // namespace kvt
