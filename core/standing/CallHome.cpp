/*
 * Decides after a posted entry whether its staff member is asked to call and whether a counselor
 * is alerted, and appends those lines to callhome.dat. The forms on CurrentRecord end in the one
 * that takes a record. That one looks at the newest entry, then the skip list, then the codes that
 * ask at once, and only then walks the history chain, newest entry first, to count recent reports.
 */
#include "core/standing/CallHome.h"

#include <algorithm>

#include "core/calendar/DayCode.h"
#include "core/records/HistoryChain.h"
#include "core/services/Text.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kMostStaffLines = 275;
constexpr std::string_view kStaffEndLine = "zzzzzz";

}  // namespace

bool CallHomeSkips::Skips(std::string_view staffKey) {
  if (!marked_) {
    // Set before the read, so a failed read leaves an empty list and the file is not tried again
    // by this object.
    marked_.emplace();
    std::vector<std::string> lines;
    try {
      lines = ReadLines(s_.fs, "teacher.dat");
    } catch (const FileError&) {
      // the opening of the data files makes sure it exists
    }
    for (std::size_t i = 0; i < lines.size() && i < kMostStaffLines; ++i) {
      const std::vector<std::string> fields = SplitFields(lines[i]);
      const std::string line = AsciiLower(fields.empty() ? std::string() : fields[0]);
      if (line == kStaffEndLine) break;
      // The first two characters are the staff key, so a star counts only after them: "jsroom 4*"
      // marks "js". On a line shorter than two characters the search finds nothing.
      if (line.find('*', 2) != std::string::npos) marked_->push_back(line.substr(0, 2));
    }
  }
  const std::string key = AsciiLower(staffKey);
  return std::find(marked_->begin(), marked_->end(), key) != marked_->end();
}

void CheckCallHome(ProgramState& s) {
  CallHomeSkips skips(s);
  CheckCallHome(s, skips);
}

CallHomeDecision CheckCallHome(ProgramState& s, const StudentRecord& r, CallHomeSkips& skips) {
  CoreState& c = s.core;
  CallHomeDecision decision;
  const HistoryEntry newest = r.HistorySlot(1);
  if (newest.IsFree() || newest.IsExtensionLink()) return decision;
  const std::string staff = newest.StaffKey();
  decision.staffKey = staff;
  // A marked staff member ends the whole check, the counselor alert included.
  if (skips.Skips(staff)) return decision;

  const std::string staffLine = staff + r.Name();
  // Only an infraction's code is one of the infraction codes.
  if (newest.Kind() == EntryKind::InfractionEntry && PositionIn(c.site.CallHomeCodes, newest.Code()) != 0) {
    // One line at once is enough: the history is not counted, and no counselor alert is weighed
    // for this entry.
    AppendLine(s.fs, kCallHomeFile, staffLine);
    decision.staffLine = true;
    return decision;
  }

  const long events = c.site.CallHomeEvents;
  const long days = c.site.CallHomeDays;
  const bool counselorAlert = c.kvt.SpecialRequest.find('o') != std::string::npos;
  if (c.dj.empty()) TODAY(s);
  const int today = DayNumber(c.dj);
  long count = 0;
  long reports = 0;  // infractions and minors of any staff member
  int lastSeen = -1;
  std::uint32_t skipped = 0;  // an extension record dated after the entries before it
  WalkHistoryChain(s, r, [&](const HistoryEntry& e, const EntryPlace& place) {
    // Slot 1 of an extension record should be no newer than the last entry counted. When it is
    // newer, the record's number is kept and its entries are passed over without ending the walk.
    if (place.recordNo != 0 && place.slot == 1) {
      skipped = lastSeen >= 0 && DayNumber(e.DayCode()) > lastSeen ? place.recordNo : 0;
    }
    if (place.recordNo != 0 && place.recordNo == skipped) return true;  // its own link goes on
    if (static_cast<unsigned char>(e.Kind()) <= ' ') return false;
    // With 3 events in 10 days, entries by the same staff member dated today, 4 and 9 days ago
    // reach the count; one exactly 10 days old ends the walk. Reaching the count ends it too, so
    // reports covers only the entries walked until then.
    if (count >= events || today - DayNumber(e.DayCode()) >= days) return false;
    lastSeen = DayNumber(e.DayCode());
    const char kind = e.Kind();
    if (kind == EntryKind::ExtraCodeEntry || kind == EntryKind::ExtraMinorCodeEntry ||
        kind == EntryKind::ContactEntry || kind == EntryKind::FreshStartOrForceLevel) {
      return true;
    }
    // The kinds passed over above do not count; any other kind with this staff key does, not
    // infractions alone.
    if (e.StaffKey() == staff) ++count;
    if (counselorAlert && (kind == EntryKind::InfractionEntry || kind == EntryKind::MinorEntry)) ++reports;
    return true;
  });
  if (counselorAlert && reports > 2) {
    AppendLine(s.fs, kCallHomeFile, ".." + r.Name());
    decision.counselorAlert = true;
  }
  if (count >= events) {
    AppendLine(s.fs, kCallHomeFile, staffLine);
    decision.staffLine = true;
  }
  return decision;
}

void CheckCallHome(ProgramState& s, CallHomeSkips& skips) {
  const HistoryEntry newest = s.core.CurrentRecord.HistorySlot(1);
  // Set before the check, so StaffWork holds the key even when that member is skipped. Without an
  // entry to check it keeps its old value.
  if (!newest.IsFree() && !newest.IsExtensionLink()) s.core.registers.StaffWork = newest.StaffKey();
  CheckCallHome(s, s.core.CurrentRecord, skips);
}

}  // namespace kvt
