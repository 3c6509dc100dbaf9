/*
 * Holds the rules by which a posting reads and changes a student's history, codes and flags.
 * Changes are made to the record or string in memory, and writing them to file is left to the
 * caller. Some rules look only at the record's own slots, while DayBelowEvent and
 * CountRecentMinors follow the whole chain. Both of those count on the newest entry coming first.
 */
#include "entry/posting/HistoryRules.h"

#include <cctype>

#include "core/calendar/DayCode.h"
#include "core/records/HistoryChain.h"
#include "data/StudentRecord.h"
#include "core/services/Text.h"
#include "platform/fs/FieldInput.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kCodePlaces = 8;

// Passed over by kind and by the non-progressive mark in its own places,
// never by a day code or staff key that happens to hold those letters.
bool PassedOverForStep(char kind, const HistoryEntry& e) {
  const std::string_view t = e.Text();
  return kind == EntryKind::MinorEntry || kind == EntryKind::ExtraMinorCodeEntry || t[4] == '@' || t[5] == '@';
}

}  // namespace

// Keeps a running maximum, swapping at each more severe code. With the list "abc", "abc" becomes
// "bac" and then "cab", while "ac.b" becomes "ca.b" because the walk stops at the dot.
std::string SevereFirst(std::string codes, std::string_view codeList, bool zeroEnds) {
  if (codes.empty()) return codes;
  std::size_t best = PositionIn(codeList, codes[0]);
  for (std::size_t i = 0; i < codes.size() && i < kCodePlaces; ++i) {
    const char c = codes[i];
    if (c == '.' || (zeroEnds && c == '0')) break;
    const std::size_t place = PositionIn(codeList, c);
    if (place > best) {
      best = place;
      std::swap(codes[0], codes[i]);
    }
  }
  return codes;
}

// With codes "abc" and demerits "125", "b" stands at place 2 and gives 2. Places start at 1, and 0
// means not found.
int DemeritDigit(char code, std::string_view codeList, std::string_view demerits) {
  const std::size_t place = PositionIn(codeList, code);
  if (place == 0 || place > demerits.size()) return 0;
  const char d = demerits[place - 1];
  return d >= '0' && d <= '9' ? d - '0' : 0;
}

bool PostingNeedsRoom(const StudentRecord& record) {
  // The last slot is left out on purpose: being free does not count as room.
  for (std::size_t slot = 1; slot < kHistorySlots; ++slot) {
    if (record.HistorySlot(slot).IsFree()) return false;
  }
  return true;
}

bool MarkSameDayStep(StudentRecord& record, std::string_view dayCode, char step, bool modSetActive) {
  for (std::size_t slot = 1; slot <= kHistorySlots; ++slot) {
    const HistoryEntry e = record.HistorySlot(slot);
    // Turning the kind into an infraction here also keeps the entry from being passed over on the
    // next line.
    const char kind = modSetActive && e.Kind() == EntryKind::MinorEntry ? EntryKind::InfractionEntry : e.Kind();
    if (PassedOverForStep(kind, e)) continue;
    // The first entry not passed over decides alone; older ones are not looked at, even if they
    // are of the same day.
    if (kind != EntryKind::InfractionEntry) return false;
    if (e.DayCode() != dayCode) return false;
    if (step == '@') return true;
    std::string text(e.Text());
    // Index 5 is place 6 of the entry.
    text[5] = 'x';
    record.SetHistorySlot(slot, HistoryEntry(text));
    return false;
  }
  return false;
}

std::string DayBelowEvent(ProgramState& s, const StudentRecord& record, std::size_t eventEntries) {
  std::string day;
  std::size_t seen = 0;
  WalkHistoryChain(s, record, [&](const HistoryEntry& e, const EntryPlace&) {
    // With eventEntries 1 the first entry is skipped and the second gives the day.
    if (seen++ < eventEntries) return true;
    day = e.DayCode();
    return false;
  });
  return day;
}

int CountRecentMinors(ProgramState& s, const StudentRecord& record, long windowDays) {
  if (s.core.dj.empty()) TODAY(s);
  const int today = DayNumber(s.core.dj);
  int count = 0;
  WalkHistoryChain(s, record, [&](const HistoryEntry& e, const EntryPlace&) {
    // The limit is inclusive: with a window of 10 days, an entry 10 days old still counts and one
    // 11 days old ends the walk.
    if (today - DayNumber(e.DayCode()) > windowDays) return false;
    if (e.Kind() == EntryKind::MinorEntry) ++count;
    return true;
  });
  return count;
}

bool PutFlag(std::string& flags, char c) {
  const std::size_t at = FindChar(flags, '?');
  if (at == std::string::npos) return false;
  flags[at] = c;
  return true;
}

// Moves the one counter on in its own place: "2?" becomes "3?" and then "3|". With no counter yet,
// "1" needs a free place, and without one the register stays unchanged.
void CountTardy(std::string& flags) {
  static constexpr std::string_view kCounters = "123456*";
  char counter = 0;
  for (const char c : kCounters) {
    const std::size_t at = FindChar(flags, c);
    if (at == std::string::npos) continue;
    // "*" is the last counter and stays; looking for its successor would read past the end of the
    // list.
    counter = c == '*' ? '*' : kCounters[FindChar(kCounters, c) + 1];
    flags[at] = counter;
    break;
  }
  if (counter == 0) {
    if (!PutFlag(flags, '1')) return;
    counter = '1';
  }
  if (counter == '3' && !HoldsChar(flags, '|')) PutFlag(flags, '|');
  // Tested at "6" and "*" too, so a mark that found no free place at the fifth tardy can still be
  // set later.
  if ((counter == '5' || counter == '6' || counter == '*') && !HoldsChar(flags, '=')) PutFlag(flags, '=');
}

void FlagThresholdCrossed(ProgramState& s, StudentRecord& record) {
  if (!HoldsChar(s.core.kvt.SpecialRequest, 'c')) return;
  // A count equal to the limit sets no flag; it has to be above it.
  if (Val(record.DemeritCount()) <= static_cast<double>(s.core.site.LevelTwoMax)) return;
  std::string flags = record.FlagRegister();
  if (HoldsChar(flags, ']') || !PutFlag(flags, ']')) return;
  record.SetFlagRegister(flags);
}

std::string WithoutFirstEntry(std::string_view history) {
  // The min keeps substr from throwing on a history shorter than one entry.
  std::string h(history.substr(std::min(history.size(), HistoryEntry::kWidth)));
  h += kFreeSlot;
  if (h.size() > 5 && h[5] == 'x') h[5] = 'X';
  return h;
}

}  // namespace kvt
