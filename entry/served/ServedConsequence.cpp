/*
 * Turns a list position into a consequence code and records it on the shown student.
 * MarkConsequenceServed checks the choice first, lets ApplyServed change the transaction's record
 * in memory, commits once, and only then posts requests and sees to the order of the dates. Those
 * later steps work on a copy of the committed student, since the transaction's scope has closed by
 * then.
 */
#include "entry/served/ServedConsequence.h"

#include "core/calendar/DayCode.h"
#include "core/standing/SynchDates.h"
#include "core/records/HistoryGrowth.h"
#include "core/records/StudentFile.h"
#include "data/StudentRecord.h"
#include "entry/lines/NextLine.h"
#include "entry/posting/HistoryRules.h"
#include "entry/posting/Ladder.h"
#include "entry/posting/StudentPosting.h"
#include "entry/served/EventRequest.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::uint8_t kServedOwesBit = 1;
constexpr std::size_t kServedStages = 7;
constexpr std::size_t kServedFurther = 9;

}  // namespace

std::vector<std::string> ServedConsequenceList(const ProgramState& s) {
  const auto& table = s.core.site.ConsequenceTable;
  std::vector<std::string> names;
  for (std::size_t row = 1; row <= kServedStages; ++row) names.push_back(table[row][0]);
  // Stops at the first gap, for skipping one would shift later items against kServedCodes: item 7
  // is row 8 and code 'A'.
  for (std::size_t k = 0; k < kServedFurther; ++k) {
    const std::string& name = table[kServedStages + 1 + k][0];
    if (name.empty()) break;
    names.push_back(name);
  }
  return names;
}

std::string ServedEntryText(char code, const std::string& dayCode) {
  return std::string(HistoryEntry::Make(EntryKind::ServedEntry, "o1", code, ".-", dayCode).Text());
}

bool ApplyServed(ProgramState& s, StudentRecord& r, char code, const std::string& dayCode, bool freshStart) {
  if (!AddHistoryEntry(s, r, HistoryEntry(ServedEntryText(code, dayCode)))) return false;
  if (code >= '1' && code <= '7') {
    // Stage n is bit n: with stages 1 and 3 owed (binary 1010), code '3' leaves 0010.
    r.SetOwedStages(static_cast<std::uint8_t>(r.OwedStages() & ~(1u << (code - '0'))));
  }
  std::string flags = r.FlagRegister();
  // The owed bit is cleared only together with the slip mark; without the mark both stay as they
  // are.
  if (const std::size_t at = flags.find(kSlipGivenMark); at != std::string::npos) {
    flags[at] = '?';
    r.SetFlagRegister(flags);
    r.SetConsequenceByte(static_cast<std::uint8_t>(r.ConsequenceByte() & ~kServedOwesBit));
  }
  if (!freshStart) return true;
  std::string marks = r.LevelMarks();
  marks[1] = '.';
  r.SetLevelMarks(marks);
  r.SetConsequenceByte(0);
  // Added last so that it stands above the served entry. False here leaves the record already
  // changed, so the owner must drop it uncommitted.
  return AddHistoryEntry(s, r, HistoryEntry::FreshStart(dayCode));
}

ServedResult MarkConsequenceServed(ProgramState& s, const ServedChoice& choice) {
  ServedResult result;
  const std::string codes = kServedCodes;
  if (choice.position < 0 || static_cast<std::size_t>(choice.position) >= codes.size()) {
    result.end = ServedEnd::NoConsequence;
    return result;
  }
  const std::optional<std::string> shortDate = ShortDateText(s, choice.date);
  if (!EntryDateValid(s, choice.date) || !shortDate) {
    result.end = ServedEnd::BadDate;
    return result;
  }
  const std::string day = DateCode(s, *shortDate);
  const char code = codes[static_cast<std::size_t>(choice.position)];
  StudentOnFile student;
  {
    RecordTransaction record(s, ShownStudent(s));
    if (!ApplyServed(s, record.Record(), code, day, choice.freshStart)) {
      result.end = ServedEnd::NoRoom;
      return result;  // nothing of it reached the file
    }
    // Set before Commit, so the mark goes out in the same write as the entries.
    MarkSentChange(s, record.Record());
    record.Commit();
    student = record.Student();
  }
  result.entries.push_back(ServedEntryText(code, day));
  if (choice.freshStart) result.entries.emplace_back(HistoryEntry::FreshStart(day).Text());
  for (const std::string& e : result.entries) PostEventRequest(s, student.record, HistoryEntry(e));
  // The one or two new entries are passed over to find the day beneath them; nothing beneath, or
  // the same day, needs no sorting.
  const std::string below = DayBelowEvent(s, student.record, result.entries.size());
  if (!below.empty() && day < below) SynchDates(s, student);
  return result;
}

}  // namespace kvt
