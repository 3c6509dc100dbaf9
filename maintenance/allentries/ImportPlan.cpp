#include "maintenance/allentries/ImportPlan.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <unordered_set>
#include <utility>

#include "core/calendar/DayCode.h"
#include "core/calendar/SchoolYear.h"
#include "core/lookup/StudentIdPath.h"
#include "core/records/HistoryRow.h"
#include "core/records/NoteFiles.h"
#include "core/records/PlannedHistories.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentIds.h"
#include "core/records/StudentPass.h"
#include "data/HistoryEntry.h"
#include "data/StudentRecord.h"
#include "maintenance/allentries/ImportChecks.h"
#include "maintenance/allentries/ImportFile.h"
#include "platform/fs/RecordFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt::maintenance {

namespace {

// Moves whose target another move still has to give up come after it.
std::vector<NoteMove> InSafeOrder(const std::vector<NoteMove>& moves) {
  std::map<std::string, std::size_t> byFrom;
  for (std::size_t i = 0; i < moves.size(); ++i) byFrom.emplace(AsciiUpper(moves[i].from), i);
  std::vector<NoteMove> out;
  std::vector<char> state(moves.size(), 0);  // 1 on the way, 2 placed
  const std::function<void(std::size_t)> place = [&](std::size_t i) {
    if (state[i] != 0) return;
    state[i] = 1;
    const auto blocker = byFrom.find(AsciiUpper(moves[i].to));
    if (blocker != byFrom.end()) place(blocker->second);
    state[i] = 2;
    out.push_back(moves[i]);
  };
  for (std::size_t i = 0; i < moves.size(); ++i) place(i);
  return out;
}

bool TakesTnLLine(std::string_view entry) { return entry[0] == 'D' || entry[0] == 'T'; }

// The table's answers kept by the eight bytes of the date text, so a
// file of a few hundred days looks each one up in the table once.
class DayCodesByText {
 public:
  explicit DayCodesByText(const DayCodeTable& days) : days_(days) {}
  const DayCodeTable::Coded* CodeOf(std::string_view text) {
    if (text.size() != 8) return days_.CodeOf(text);
    std::uint64_t key = 0;
    std::memcpy(&key, text.data(), 8);
    // "nn-nn-nn": the month and the day (in either order) each below 32
    // and the year's last bit: no two days of a school year share a slot.
    const auto number = [&](std::size_t at) {
      return static_cast<unsigned>(static_cast<unsigned char>(text[at]) * 10u + static_cast<unsigned char>(text[at + 1])) & 31u;
    };
    const std::size_t at = (number(0) << 6) | (number(3) << 1) | (static_cast<unsigned char>(text[7]) & 1u);
    Slot& slot = slots_[at];
    if (!slot.filled || slot.key != key) slot = {key, days_.CodeOf(text), true};
    return slot.coded;
  }

 private:
  static constexpr unsigned kSlotBits = 11;
  struct Slot {
    std::uint64_t key = 0;
    const DayCodeTable::Coded* coded = nullptr;
    bool filled = false;
  };
  const DayCodeTable& days_;
  std::vector<Slot> slots_ = std::vector<Slot>(std::size_t{1} << kSlotBits);
};

// The day code of the line's date in this school year; the entry's own
// when the text is no date. A text the export writes is looked up; any
// other is made in made.
std::string_view NewDayCode(ProgramState& s, DayCodesByText& days, const ImportLine& line, std::string_view oldCode,
                            std::string& made) {
  if (const DayCodeTable::Coded* coded = days.CodeOf(line.dateText))
    return coded->dated ? std::string_view(coded->code) : oldCode;
  if (s.dates.Parse(std::string(line.dateText), s.install.schoolYear)) {
    made = DateCode(s, std::string(line.dateText));
    return made;
  }
  return oldCode;
}

// The student of each line's ID, as StudentWithId answers. The export
// writes the students in record order, so the student after the last one
// found so is looked at first; it is taken only when no record before it
// can hold the ID: each of them is an end marker or was found so, under
// another ID. Else, and for an ID asked again, the index answers.
class StudentsInOrder {
 public:
  explicit StudentsInOrder(ProgramState& s) : s_(s) { seen_.reserve(s.core.StudentCount); }

  std::uint32_t Of(std::string_view id) {
    if (const std::uint32_t k = Next(id)) return k;
    return StudentWithId(s_, id);
  }

 private:
  std::uint32_t Next(std::string_view id) {
    if (id.empty()) return 0;
    RecordFile& file = s_.core.studentFile;
    std::uint32_t k = found_ + 1;
    std::string_view record;
    for (; k <= s_.core.StudentCount; ++k) {
      record = file.View(k, scratch_);
      if (!IsEndMarker(record)) break;
      found_ = k;  // holds no student, so no ID either
    }
    if (k > s_.core.StudentCount || TrimmedId(record) != id || !seen_.insert(id).second) return 0;
    found_ = k;
    return k;
  }

  static bool IsEndMarker(std::string_view record) {
    std::string_view name = FieldView(record, StudentField::Name);
    while (name.ends_with(' ')) name.remove_suffix(1);
    return name == kEndMarkerName;
  }
  static std::string_view TrimmedId(std::string_view record) {
    std::string_view id = FieldView(record, StudentField::StudentID);
    while (id.starts_with(' ')) id.remove_prefix(1);
    while (id.ends_with(' ')) id.remove_suffix(1);
    return id;
  }

  ProgramState& s_;
  std::uint32_t found_ = 0;  // every record up to here is an end marker or was found so
  std::unordered_set<std::string_view> seen_;  // the IDs found so
  std::string scratch_;
};

// The work of one student's lines of the file.
class Collected {
 public:
  std::uint32_t record = 0;
  std::string_view id;
  std::vector<std::string> tnl;  // in file order

  // The student's entries in file order, one run of eight bytes each; an
  // entry of another width (a code that a short date text turned into a
  // date) has them kept as strings of their own from then on.
  void Add(std::string_view entry) {
    if (!asStrings_ && entry.size() == HistoryEntry::kWidth) {
      // Grown by doubling, written without a call.
      if (used_ + HistoryEntry::kWidth > run_.size()) run_.resize(std::max<std::size_t>(64, run_.size() * 2));
      std::memcpy(run_.data() + used_, entry.data(), HistoryEntry::kWidth);
      used_ += HistoryEntry::kWidth;
      return;
    }
    if (!asStrings_) {
      for (std::size_t at = 0; at < used_; at += HistoryEntry::kWidth)
        strings_.emplace_back(run_, at, HistoryEntry::kWidth);
      asStrings_ = true;
    }
    strings_.emplace_back(entry);
  }
  std::size_t Entries() const { return asStrings_ ? strings_.size() : used_ / HistoryEntry::kWidth; }
  bool BuildInto(PlannedHistories& histories) const {
    return asStrings_ ? histories.Build(record, strings_) : histories.Build(record, std::string_view(run_.data(), used_));
  }

  // The ID as a path's part, made when a note or time-and-location file
  // is named; nothing when none can be.
  const std::optional<std::string>& PathId() {
    if (!pathIdMade_) {
      pathId_ = StudentIdPathComponent(id);
      pathIdMade_ = true;
    }
    return pathId_;
  }

  // The next student's work in the same rooms.
  void Clear() {
    record = 0;
    id = {};
    pathId_.reset();
    pathIdMade_ = false;
    used_ = 0;
    strings_.clear();
    asStrings_ = false;
    tnl.clear();
  }

 private:
  std::string run_;  // used_ bytes of it
  std::size_t used_ = 0;
  std::vector<std::string> strings_;
  bool asStrings_ = false;
  std::optional<std::string> pathId_;
  bool pathIdMade_ = false;
};

}  // namespace

ImportPlan PlanImport(ProgramState& s, const std::vector<std::string_view>& fileLines, const ImportFile& file,
                      const ImportOptions& options, const ImportProgress& progress) {
  ImportPlan plan;
  StudentPass pass(s);
  const DayCodeTable table(s);
  DayCodesByText days(table);
  std::string madeCode;
  const ConsequenceNames consequences(s);
  PlannedHistories histories(s, options.clear);
  std::vector<NoteMove> moves;
  std::map<std::string, TnLBlock> tnl;
  std::set<std::string> missed;
  Collected now;
  StudentsInOrder students(s);
  std::string widened;  // an entry a date text made longer
  std::string_view skippedId;
  bool inSkipped = false;
  std::string name;  // the caption of the last line
  std::string_view lastName, firstName;

  const auto finish = [&]() {
    if (now.record == 0) return true;
    if (!now.BuildInto(histories)) return false;
    plan.entries += now.Entries();
    if (!now.tnl.empty() && now.PathId()) {
      TnLBlock& block = tnl[*now.PathId()];
      block.path = s.core.sharing.SharedFolder() + TnLFolderName(s) + *now.PathId() + ".txt";
      // Each line goes on top in turn, so the file's top ends oldest first.
      block.lines.insert(block.lines.begin(), now.tnl.rbegin(), now.tnl.rend());
    }
    now.Clear();
    return true;
  };

  for (std::size_t n = 0; n < file.lines.size(); ++n) {
    const ImportLine& line = file.lines[n];
    const bool sameStudent = now.record != 0 ? SameBytes(line.studentId, now.id) : inSkipped && SameBytes(line.studentId, skippedId);
    if (!sameStudent) {
      if (!finish()) {
        plan.extensionsFull = true;
        return plan;
      }
      inSkipped = false;
      const std::uint32_t k = students.Of(line.studentId);
      if (k == 0) {
        inSkipped = true;
        skippedId = line.studentId;
      } else {
        now.record = k;
        now.id = line.studentId;
      }
    }
    if (inSkipped) {
      plan.skipped.emplace_back(fileLines[n]);
      continue;
    }
    // Told at a student's first line, when the name changes and at the
    // last line: the window shows no more than that.
    if (progress && (!sameStudent || n + 1 == file.lines.size() || name.empty() ||
                     !SameBytes(line.lastName, lastName) || !SameBytes(line.firstName, firstName))) {
      lastName = line.lastName;
      firstName = line.firstName;
      name.assign(lastName).append(1, ' ').append(firstName);
      progress(n + 1, name);
    }
    if (line.entry.empty()) continue;

    // Made in its own eight bytes (the reader refuses an entry of another
    // width), put among the student's entries when kept.
    char bytes[HistoryEntry::kWidth];
    std::string_view entry(bytes, line.entry.copy(bytes, HistoryEntry::kWidth));
    if (ReadsDescription(entry)) {
      std::string stored(entry);
      StoredEntryInPlace(consequences, line, stored);
      stored.copy(bytes, entry.size());
    }
    const std::string_view oldCode = entry.substr(6, 2);
    const std::string_view newCode = NewDayCode(s, days, line, oldCode, madeCode);
    if (options.useClipDate && DayNumber(newCode) < options.clipDay) continue;
    // Two characters each: compared as such, not by a call.
    if (newCode.size() != oldCode.size() || newCode[0] != oldCode[0] || newCode[1] != oldCode[1]) {
      if (line.hasNote) {
        const std::string moved = std::string(entry.substr(0, 6)).append(newCode);
        if (const auto note = NoteOfImportedEntry(s, now.id, entry, line.notePath)) {
          if (!s.fs.FileExists(note->path)) {
            if (missed.insert(AsciiUpper(note->path)).second) plan.missedNotes.push_back(note->path);
          } else if (note->lastYear) {
            moves.push_back({note->path, NotesRoot(s) + *now.PathId() + "\\" + GridNoteKey(moved) + ".txt", true});
          } else {
            moves.push_back({note->path, NotePathWithDayCode(note->path, newCode), false});
          }
        }
      }
      if (newCode.size() == 2) {
        bytes[6] = newCode[0];
        bytes[7] = newCode[1];
      } else {
        widened.assign(entry.substr(0, 6)).append(newCode);
        entry = widened;
      }
    }
    now.Add(entry);
    if (options.tnlFolder && TakesTnLLine(entry) && !(line.time.empty() && line.location.empty())) {
      std::string& tnlLine = now.tnl.emplace_back(entry);
      tnlLine.append(1, '\t').append(line.time).append(1, '\t').append(line.location);
    }
  }
  if (!finish()) {
    plan.extensionsFull = true;
    return plan;
  }
  plan.records = std::move(histories).Changes();
  plan.notes = InSafeOrder(moves);
  for (auto& [id, block] : tnl) plan.tnl.push_back(std::move(block));
  if (options.clear && options.tnlFolder) plan.tnlFolderToClear = s.core.sharing.SharedFolder() + TnLFolderName(s);
  return plan;
}

}  // namespace kvt::maintenance
