/*
 * Turns the request lines that stations post about students into changes for the request pass to
 * write. A handler checks its payload, finds the student through FindRequestStudent, which sees
 * what earlier lines of the step changed (pending), edits a copy of the record and returns it in a
 * RequestEffect, or returns a reason for turning the line down. Changes to the student count and
 * the name order are kept back in effect.then, apart from the records themselves. RequestFollowUp
 * comes last and reads the student from the file alone, so the change must be written by then.
 */
#include "sharing/requests/StudentRequests.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "core/lookup/NameOrder.h"
#include "core/lookup/StaffLookup.h"
#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentIdPath.h"
#include "core/records/ExceptionLine.h"
#include "core/records/ExtensionRoom.h"
#include "core/records/HistoryGrowth.h"
#include "core/records/LostRecords.h"
#include "core/records/StudentFileOrder.h"
#include "core/records/StudentIds.h"
#include "core/records/StudentPass.h"
#include "core/standing/SynchDates.h"
#include "core/calendar/DayCode.h"
#include "data/ExtensionRecord.h"
#include "data/StudentRecord.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// An entry counts as struck out when its first character is one of these letters, in either case.
constexpr std::string_view kStruckLetters = "WwXxYyZzVv";
constexpr std::size_t kSlot = HistoryEntry::kWidth;
constexpr std::size_t kHistoryArea = kHistorySlots * kSlot;
constexpr std::size_t kExtensionArea = kExtensionSlots * kSlot;

bool IsStruck(const std::string& entry) {
  return !entry.empty() && kStruckLetters.find(entry[0]) != std::string_view::npos;
}

// SlotHolding compares whole slots and EditSlot replaces exactly one, so both need an entry in the
// slot's own width.
std::string Slot8(const std::string& text) { return std::string(HistoryEntry(text).Text()); }

// Extends a full history without writing the student record: the
// request's own step writes it, with the link, after syncing extend.dat
// once for every history the step carried (before its journal). A full
// extend.dat is found before the carry, so the unattended pass drops the
// request with the reason in its log and asks nobody.
bool RoomInHistory(ProgramState& s, StudentRecord& record) {
  // Room in the record settles the question, so extend.dat is looked at only for a full history.
  return record.HistoryHasRoom() ||
         (ExtensionRoomFor(s, record, 1) && ExtendHistory(s, record, CarrySync::ByTheStep));
}

RequestEffect NoRoomFor(ProgramState& s, const std::string& key) {
  return RequestEffect::Dropped("the history of " + RTrim(key) +
                                " cannot be extended: " + ExtensionRoomText(ExtensionRoomNow(s)));
}

// The student's changed record, for the request's step to write.
RecordChange StudentChange(const StudentOnFile& student) {
  // The leading false marks a record of the student file; HistoryEditOn passes true for an
  // extension record.
  return {false, student.recordNo, student.record.Bytes()};
}

// An empty code gives an empty key without a word. An unknown code gives one too but adds a
// sentence to note, so a new student is still added, only without that staff link. The note is
// appended to, as ReqAdd looks up two codes with the same one.
std::string StaffKeyFor(ProgramState& s, const std::string& code, std::string& note) {
  const std::string wanted = AsciiLower(Trim(code));
  if (wanted.empty()) return "";
  if (const auto key = StaffKeyOfCode(s.core.StaffTable, wanted)) return *key;
  note += "staff code " + wanted + " is not in the staff table; ";
  return "";
}

// The slot of area (whole slots from its start) holding entry.
std::optional<std::size_t> SlotHolding(const std::string& area, const std::string& entry) {
  // Steps by whole slots, so text that straddles two entries can not match. In an area of 20
  // characters the slots at 0 and 8 are looked at, and the last four characters are not.
  for (std::size_t at = 0; at + kSlot <= area.size(); at += kSlot)
    if (area.compare(at, kSlot, entry) == 0) return at;
  return std::nullopt;
}

// The first slot with a link number names the extension record where the history goes on.
std::optional<std::uint32_t> LinkIn(const std::string& area) {
  for (std::size_t at = 0; at + kSlot <= area.size(); at += kSlot)
    if (const auto n = HistoryEntry(std::string_view(area).substr(at, kSlot)).LinkNumber()) return n;
  return std::nullopt;
}

// The slot at `at` replaced, or removed with a free slot at the end of
// the area: nothing moves out of the area or into the rest of the record.
void EditSlot(std::string& area, std::size_t at, const std::string& newEntry) {
  if (IsStruck(newEntry)) {
    // Entries A, B, C with B struck become A, C and a free slot, so the area keeps its length.
    area.erase(at, kSlot);
    area += kFreeSlot;
  } else {
    area.replace(at, kSlot, Slot8(newEntry));
  }
}

// Cuts or pads to the exact width: for width 2, "7" becomes "7" and a blank, and "123" becomes
// "12".
std::string FieldValue(const std::string& value, std::size_t width) {
  std::string v = value.substr(0, std::min(value.size(), width));
  v.resize(width, ' ');
  return v;
}

// exceptions.tmp with the record's line appended, and the shared copy
// after the change is on file.
void AddExceptionLine(ProgramState& s, const PendingChanges& pending, const StudentRecord& r, RequestEffect& effect) {
  // The line below is built from dj, so TODAY has to run first when it is still empty.
  if (s.core.dj.empty()) TODAY(s);
  std::string bytes = pending.File(s, kExceptionsFile).value_or("");
  // A list whose last line has no line end would otherwise run together with the new line.
  if (!bytes.empty() && !bytes.ends_with("\n")) bytes += "\r\n";
  bytes += ExceptionLineText(s.core.dj, r.StudentID(), r.Name()) + "\r\n";
  effect.files.push_back({kExceptionsFile, bytes});
}

void ShareExceptions(ProgramState& s, const std::string& share) {
  if (share.empty()) return;
  CopyWhole(s.fs, kExceptionsFile, share + kExceptionsFile);
}

// Characters 9 to 38 of the payload: "[" + ID + "]" or the name.
std::string EventKey(const std::string& payload) {
  // The start is held within the payload, since substr throws beyond the end, and the blanks added
  // make the key 30 characters long, so key[0] can be read even for a payload of eight characters.
  const std::string key = (payload.substr(std::min(payload.size(), kSlot)) + std::string(30, ' ')).substr(0, 30);
  return key[0] == '[' ? StudentKeyText(key) : key;
}

// The newest entry older than the one below it: the event was back-dated.
bool NeedsResort(const std::string& history) { return history.compare(6, 2, history, 14, 2) < 0; }

std::string NotFound(const std::string& key) { return "no student " + RTrim(key) + " was found"; }

// The changes on the student a line found, taken as a value and returned
// changed in the effect; key names the student in the publisher log. An
// extension a full history needs is written at once.
RequestEffect EventOn(ProgramState& s, StudentOnFile student, const std::string& entry, const std::string& key) {
  StudentRecord& r = student.record;
  // Must come before the entry is put in: the shift below drops the last slot, and in a full
  // history that slot is in use.
  if (!RoomInHistory(s, r)) return NoRoomFor(s, key);
  r.SetHistory(entry + r.History().substr(0, kHistoryArea - kSlot));
  r.SetChangeMark('W');
  // A fresh start also resets the first level mark to a dot and the consequence byte to 0; the
  // other level marks stay.
  if (HistoryEntry(entry).IsFreshStart()) {
    std::string marks = r.LevelMarks();
    marks[0] = '.';
    r.SetLevelMarks(marks);
    r.SetConsequenceByte(0);
  }
  RequestEffect effect;
  effect.records = {StudentChange(student)};
  // The two characters at the end of the first two slots are compared as text: "05" above "07"
  // asks for a re-sort. RequestFollowUp does it from the file, so the step ends here and this
  // change is written first.
  effect.endsStep = NeedsResort(r.History());
  return effect;
}

RequestEffect HistoryEditOn(ProgramState& s, StudentOnFile student, const std::string& oldEntry,
                            const std::string& newEntry, const std::string& key, const PendingChanges& pending) {
  StudentRecord& r = student.record;
  if (!RoomInHistory(s, r)) return NoRoomFor(s, key);
  std::string history = r.History();
  // A struck old entry is being restored. It is no longer in the history, so it is put in front
  // for the search below to find at slot 0, where EditSlot swaps it for the new entry. This
  // insertion is what the room check above is for. If the new entry is struck as well, the slot is
  // taken out again.
  if (IsStruck(oldEntry)) history = Slot8(oldEntry) + history.substr(0, kHistoryArea - kSlot);

  RequestEffect effect;
  const std::string wanted = Slot8(oldEntry);
  // An empty old entry names nothing to look for: neither branch runs and no note is made.
  if (const auto at = oldEntry.empty() ? std::nullopt : SlotHolding(history, wanted)) {
    EditSlot(history, *at, newEntry);
    r.SetHistory(history);
  } else if (!oldEntry.empty()) {
    std::set<std::uint32_t> walked;
    std::optional<std::uint32_t> link = LinkIn(history);
    // A link is followed only when it lies between 2 and the record count and was not visited
    // before. Links 5, 9 and 5 again end the walk at the second 5, so records that point at each
    // other can not hold the Publisher in a loop.
    while (link && *link > 1 && *link <= s.core.extendFile.RecordCount() && walked.insert(*link).second) {
      std::string bytes = pending.ExtensionRecordBytes(s, *link);
      // A short record is padded to full length, so the area and the rest can be cut at fixed
      // positions.
      bytes.resize(ExtensionRecord::kLength, ' ');
      std::string area = bytes.substr(0, kExtensionArea);
      if (const auto slot = SlotHolding(area, wanted)) {
        EditSlot(area, *slot, newEntry);
        // Only the slots are edited; what follows them in the extension record goes back as it
        // was.
        effect.records.push_back({true, *link, area + bytes.substr(kExtensionArea)});
        break;
      }
      link = LinkIn(area);
    }
    // Tested before the student is added below: records is empty here only when no extension
    // record held the entry. The student's own record is returned in either case.
    if (effect.records.empty()) effect.note = "the entry " + wanted + " of " + RTrim(key) + " was not found";
  }
  r.SetChangeMark('W');
  effect.records.push_back(StudentChange(student));
  return effect;
}

RequestEffect BiographicOn(ProgramState& s, StudentOnFile student, char letter, const std::string& value,
                           const PendingChanges& pending) {
  StudentRecord& r = student.record;
  r.SetChangeMark('W');
  // Three letters leave listed set: i, n and X. They change the ID or name that the exceptions
  // list holds, and RequestFollowUp shares the list for the same three, so a new listed letter has
  // to be added there too.
  bool listed = true, reorder = false;
  switch (letter) {
    case 'p': r.SetPhone(value); listed = false; break;
    case 'i': r.SetStudentID(value); break;
    case 'r': r.SetRollKey(FieldValue(value, 2)); listed = false; break;
    case 'a': r.SetAdvisorKey(FieldValue(value, 2)); listed = false; break;
    case 'e': r.SetEthnicCode(value); listed = false; break;
    case 'g': r.SetGradeCode(value.empty() ? ' ' : value[0]); listed = false; break;
    case 'd': r.SetDataSince(value); listed = false; break;
    case 'n': r.SetName(value); reorder = true; break;
    // Takes the student out: the record gets the end marker's name, is moved to where that name
    // sorts, and the student count then drops by one.
    case 'X': r.SetName(kEndMarkerName); reorder = true; break;
    // An unknown letter changes no field and lists nothing, but the record is still returned with
    // its change mark.
    default: listed = false; break;
  }
  RequestEffect effect;
  effect.records = {StudentChange(student)};
  // Runs after the switch, so the line carries the new ID or name, and for X the end marker's
  // name.
  if (listed) AddExceptionLine(s, pending, r, effect);
  // A restart puts the records in name order and counts them again, so
  // these need not survive a stop.
  if (reorder) {
    // The record number and letter are captured by value, as student is gone when this runs. The
    // record is moved while the count still includes it, and only then is the count lowered.
    effect.then = [n = student.recordNo, letter](ProgramState& st) {
      MoveIntoNameOrder(st, n);
      if (letter == 'X' && st.core.StudentCount > 0) --st.core.StudentCount;
    };
  }
  return effect;
}

}  // namespace

std::optional<StudentOnFile> FindRequestStudent(ProgramState& s, const std::string& key,
                                                const PendingChanges& pending) {
  const std::string wanted = RTrim(key);
  if (Trim(wanted).empty()) return std::nullopt;
  const std::uint32_t j = s.core.StudentCount;
  // Read in place: every line of a long step looks at every record the
  // step changed before it.
  const auto is = [&](std::string_view field) { return field.substr(0, field.find_last_not_of(' ') + 1) == wanted; };
  // Compares in the record's own bytes and builds a StudentRecord only when the length is not that
  // of a record.
  const auto holds = [&](std::string_view record) {
    std::string fitted;  // bytes of another size read as a record of them would
    if (record.size() != StudentRecord::kLength) record = fitted = StudentRecord(record).Bytes();
    return is(FieldView(record, StudentField::Name)) || is(FieldView(record, StudentField::StudentID));
  };
  // isChanged searches this list by halving, so it has to be in rising order of record number.
  const std::vector<std::pair<std::uint32_t, std::string_view>> changed = pending.ChangedStudents();
  const auto isChanged = [&](std::uint32_t n) {
    return std::binary_search(changed.begin(), changed.end(), std::pair<std::uint32_t, std::string_view>{n, {}},
                              [](const auto& a, const auto& b) { return a.first < b.first; });
  };
  // Records count from 1, so 0 means none yet. The three searches below all report to take, which
  // keeps the lowest number: a changed record 40 and an index hit on 12 give 12.
  std::uint32_t found = 0;
  const auto take = [&](std::uint32_t n) {
    if (found == 0 || n < found) found = n;
  };
  // A changed record may hold a new ID that the file's index does not.
  for (const auto& [n, record] : changed)
    if (n <= j && holds(record)) take(n);
  for (const std::uint32_t n : RecordsWithId(s, Trim(wanted))) {
    // The index and the file still show a changed record's old ID, and its new content was looked
    // at above.
    if (isChanged(n)) continue;
    if (RTrim(StudentRecord(s.core.studentFile.Read(n)).StudentID()) == wanted) {
      take(n);
      break;
    }
  }
  // Names that differ can share a sort key, so the walk goes on through the equal keys until the
  // name itself matches, and stops at the first other key.
  for (std::uint32_t n = NamePosition(s, wanted); n <= j; ++n) {
    const StudentRecord r(pending.StudentRecordBytes(s, n));
    if (NameSortKey(r.Name()) != NameSortKey(wanted)) break;
    if (RTrim(r.Name()) == wanted) {
      take(n);
      break;
    }
  }
  if (found == 0) {
    const StudentPass pass(s);  // the file read once, not a record at a time
    // Reads each record as pending has it and stops at the first match, which keeps the rule that
    // the lowest number wins.
    for (std::uint32_t n = 1; found == 0 && n <= j; ++n)
      if (holds(pending.StudentRecordBytes(s, n))) found = n;
  }
  if (found == 0) return std::nullopt;
  // Fetched through pending, so a second line for the same student builds on the first instead of
  // undoing it.
  return StudentOnFile{found, StudentRecord(pending.StudentRecordBytes(s, found))};
}

RequestEffect ReqAdd(ProgramState& s, const RequestLine& line) {
  // The seven fields are name, grade, phone, ID, the staff codes for roll and advisor, and the
  // flag register.
  if (line.payload.size() < 7) return RequestEffect::Dropped("the ADD request is cut short");
  const std::string name = line.payload[0];
  const std::string id = line.payload[3];
  if (Trim(name).empty()) return RequestEffect::Dropped("the ADD request names no student");
  // A blank ID is let through; one that is given must be usable as a file name.
  if (!Trim(id).empty() && !StudentIdPathComponent(id))
    return RequestEffect::Refused("The student " + name + " was not added: the ID \"" + id +
                                  "\" can not be used as a file name.");
  if (s.core.dj.empty()) TODAY(s);
  RequestEffect effect;
  // A new record starts from a fresh record, never from the buffer.
  StudentRecord r = NewStudentRecord();
  r.SetName(name);
  r.SetGradeCode(line.payload[1].empty() ? ' ' : line.payload[1][0]);
  r.SetPhone(line.payload[2]);
  r.SetStudentID(id);
  r.SetRollKey(StaffKeyFor(s, line.payload[4], effect.note));
  r.SetAdvisorKey(StaffKeyFor(s, line.payload[5], effect.note));
  r.SetFlagRegister(line.payload[6]);
  r.SetConsequenceMask(s.core.kvt.DefaultConsequenceMask);
  r.SetChangeMark('W');
  r.SetDataSince(s.core.dj);
  // Readers such as CompareRecords stop at the end marker, so one must follow the last student.
  // With 200 students the new one becomes record 201, the marker 202 and the count 201.
  StudentRecord marker = r;
  marker.SetName(kEndMarkerName);
  const std::uint32_t j = s.core.StudentCount;
  effect.records = {{false, j + 1, r.Bytes()}, {false, j + 2, marker.Bytes()}};
  // A restart counts the records again and puts them in name order.
  effect.then = [j](ProgramState& st) {
    st.core.StudentCount = j + 1;
    // The new record stands at the end of the file, out of name order, until the order is checked.
    st.core.CheckOrderPending = true;
  };
  return effect;
}

RequestEffect ReqAddEvent(ProgramState& s, const RequestLine& line, const PendingChanges& pending) {
  const std::string payload = PayloadField(line, 0);
  if (payload.size() < kSlot) return RequestEffect::Dropped("the EVE request is cut short");
  const std::string entry = payload.substr(0, kSlot);
  const std::string key = EventKey(payload);
  if (IsStruck(entry)) return RequestEffect::Dropped("a struck-out entry is not stored");
  const std::optional<StudentOnFile> found = FindRequestStudent(s, key, pending);
  if (!found) return RequestEffect::Dropped(NotFound(key));
  return EventOn(s, *found, entry, key);
}

// The fields are the student's key, the old entry and the new one. Whether this replaces, strikes
// or restores an entry follows from which of the two is struck, as HistoryEditOn sorts out.
RequestEffect ReqEditHistory(ProgramState& s, const RequestLine& line, const PendingChanges& pending) {
  const std::string key = StudentKeyText(PayloadField(line, 0));
  const std::string oldEntry = PayloadField(line, 1), newEntry = PayloadField(line, 2);
  const std::optional<StudentOnFile> found = FindRequestStudent(s, key, pending);
  if (!found) return RequestEffect::Dropped(NotFound(key));
  return HistoryEditOn(s, *found, oldEntry, newEntry, key, pending);
}

RequestEffect ReqEditBio(ProgramState& s, const RequestLine& line, const PendingChanges& pending) {
  const std::string p = PayloadField(line, 0);
  if (p.size() < 2) return RequestEffect::Dropped("the BIO request is cut short");
  const char letter = p[0];
  // The payload is a letter, the key and the value. In "p[1234]5550100" the bracket closes at
  // index 6, so the key is 1234 and the value 5550100. Without brackets the key is the 28
  // characters after the letter and the value starts at index 29. An unclosed bracket leaves the
  // value empty.
  std::string key, value;
  if (p[1] == '[') {
    const std::size_t close = p.find(']', 2);
    key = p.substr(2, close == std::string::npos ? std::string::npos : close - 2);
    value = close == std::string::npos ? "" : p.substr(close + 1);
  } else {
    key = p.substr(1, 28);
    value = p.size() > 29 ? p.substr(29) : "";
  }
  if (letter == 'i' && !StudentIdPathComponent(value))
    return RequestEffect::Refused("The new ID \"" + value + "\" for the student " + RTrim(key) +
                                  " was not taken: it can not be used as a file name.");
  // FindRequestStudent finds nothing for a blank key, so a student without a name could no longer
  // be reached by name.
  if (letter == 'n' && Trim(value).empty()) return RequestEffect::Dropped("the new name is empty");
  const std::optional<StudentOnFile> found = FindRequestStudent(s, key, pending);
  if (!found) return RequestEffect::Dropped(NotFound(key));
  return BiographicOn(s, *found, letter, value, pending);
}

RequestEffect ReqFlg(ProgramState& s, const RequestLine& line, const PendingChanges& pending) {
  const std::string p = PayloadField(line, 0);
  if (p.empty()) return RequestEffect::Dropped("the FLG request is empty");
  const std::string rest = p.substr(1);
  if (p[0] == '+') {
    if (rest.empty()) return RequestEffect::Dropped("the new flag has no letter");
    const std::optional<std::string> flags = pending.File(s, kFlagFile);
    std::vector<std::string> lines = flags ? SplitLines(*flags) : std::vector<std::string>{};
    const long count = lines.empty() ? 0 : static_cast<long>(Val(lines[0]));
    // The first line holds the count and the groups start on the second. An empty file gives an
    // empty range, as begin() + 1 would lie past its end.
    std::vector<std::string> groups(lines.empty() ? lines.end() : lines.begin() + 1, lines.end());
    for (const std::string& g : groups)
      if (!g.empty() && g[0] == rest[0])
        return RequestEffect::Refused("The letter for your flag: " + rest + " is already in use.");
    // The count goes up by one and the new flag stands first: " 2", A, B with C added becomes "
    // 3", C, A, B.
    std::string bytes = " " + std::to_string(count + 1) + "\r\n" + rest + "\r\n";
    for (const std::string& g : groups) bytes += g + "\r\n";
    RequestEffect effect;
    effect.files.push_back({kFlagFile, bytes});
    return effect;
  }
  if (p[0] != '>') return RequestEffect::Dropped("the FLG request is of no known form");
  const std::string key = !rest.empty() && rest[0] == '[' ? StudentKeyText(rest) : rest.substr(0, 28);
  std::optional<StudentOnFile> found = FindRequestStudent(s, key, pending);
  if (!found)
    return RequestEffect::Refused("Changes that you made to record of student:" + RTrim(key) +
                                  " can not be completed. The student's record can not be found. Try relaunching "
                                  "your program to get a fresh copy of the data.");
  // The register is the last six characters, whichever form the key has: "[1234]ABCDEF" gives
  // ABCDEF.
  found->record.SetFlagRegister(rest.size() >= 6 ? rest.substr(rest.size() - 6) : rest);
  RequestEffect effect;
  effect.records = {StudentChange(*found)};
  return effect;
}

void RequestFollowUp(ProgramState& s, const RequestLine& line, const std::string& share) {
  if (line.kind == "BIO") {
    const std::string p = PayloadField(line, 0);
    if (!p.empty() && std::string_view("inX").find(p[0]) != std::string_view::npos && s.fs.FileExists(kExceptionsFile))
      ShareExceptions(s, share);
    return;
  }
  if (line.kind != "EVE") return;
  std::optional<StudentOnFile> student = FindRequestStudent(s, EventKey(PayloadField(line, 0)));
  // The test is made again on the record as filed, so a history already in order is left alone
  // when this runs twice.
  if (student && NeedsResort(student->record.History())) SynchDates(s, *student);
}

}  // namespace kvt
