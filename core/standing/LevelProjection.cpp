/*
 * Works out on which dates a student will be back on levels One, Two and Three if nothing more is
 * posted. Project lays each entry's demerits over the coming days on which it still counts, then
 * finds for each level the day after its limit is last exceeded. A LevelProjector keeps today, the
 * ages of days and the formatted dates, so one object can serve many records cheaply. The
 * functions at the end serve single records and keep the results in the program state.
 */
#include "core/standing/LevelProjection.h"

#include <utility>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/standing/DemeritValues.h"
#include "core/services/Text.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// A direct assignment or force entry weighs by its character 6 here, not
// by the rules of the standing's walk.
long ProjectedValue(const SiteTables& site, const HistoryEntry& e) {
  switch (e.Kind()) {
    case EntryKind::InfractionEntry: return InfractionDemeritsOf(site, e.Code());
    case EntryKind::MinorEntry: return MinorDemeritsOf(site, e.Code());
    case EntryKind::DirectAssignmentEntry:
    case EntryKind::FreshStartOrForceLevel:
      switch (e.Text()[5]) {
        case '4': return site.LevelThreeMax + 1;
        case '3': return site.LevelTwoMax + 1;
        case '2': return 5;
        default: return 0;
      }
    default: return 0;
  }
}

// A history without dates leaves them as they were.
void KeepLevelDates(ProgramState& s, std::optional<LevelDates> dates) {
  if (!dates) return;
  CoreState& c = s.core;
  c.BackOnLevelDate1 = std::move(dates->levelOne);
  c.BackOnLevelDate2 = std::move(dates->levelTwo);
  c.BackOnLevelDate3 = std::move(dates->levelThree);
}

}  // namespace

std::optional<LevelDates> LevelProjector::Project(const StudentRecord& r, bool levelOneOnly) {
  ProgramState& s = s_;
  const SiteTables& site = s.core.site;
  const HistoryEntry first = r.HistorySlot(1);
  if (first.Kind() == EntryKind::RestartEntry || first.IsFree()) return std::nullopt;

  const long window = site.DaysInWindow;
  // Place k holds what the student still carries on day window - 1 - k
  // from today; only places below the window are ever read.
  std::vector<long> carried(window > 0 ? static_cast<std::size_t>(window) : 0, 0);
  // Fixed at the first record that needs it, and used by AgeOfDay and ShortDateIn, so both may run
  // only after this. When the start date cannot be read, today stands in for it.
  if (!today_) {
    today_ = SchoolToday(s);
    start_ = s.dates.Parse(DateCode(s, "AB"), today_->year).value_or(*today_);
  }
  const bool shortWindow = HoldsChar(FieldView(r.Bytes(), StudentField::FlagRegister), '!');

  for (std::size_t slot = 1; slot <= kHistorySlots; ++slot) {
    const HistoryEntry e = r.HistorySlot(slot);
    const char kind = e.Kind();
    if (kind == EntryKind::RestartEntry || e.IsFree() || e.IsExtensionLink()) break;
    if (kind == EntryKind::ContactEntry || kind == EntryKind::ServedEntry || kind == EntryKind::BravoEntry) continue;
    const long age = AgeOfDay(DayNumber(e.Text().substr(6, 2)));
    // Entries stand newest first, so the first one too old ends the walk; one dated after today
    // ends it as well.
    if (age > window || age < 0) break;
    const long value = ProjectedValue(site, e);
    long shift = 0;
    // The shift makes an entry lapse sooner. With a window of 30 and NonProgDays 20, an entry 5
    // days old starts at place 15, not 5, and so is gone in 15 days, when it is 20 days old.
    if (HoldsChar(e.Text(), '@')) shift = window - site.NonProgDays;
    // Replaces the shift for '@' and does not add to it; it applies to every entry of a student
    // with the '!' flag.
    if (site.ShortWindowDays <= site.NonProgDays && shortWindow) shift = window - site.ShortWindowDays;
    // From its age on, the entry weighs on each place up to the window's end. At a window of 30,
    // one 10 days old fills places 10 to 29, the days from 19 ahead back to today.
    for (long k = age; k <= window; ++k) {
      const long place = k + shift;
      if (place >= 0 && place < window) carried[static_cast<std::size_t>(place)] += value;
    }
  }

  // Kept from one level to the next: the limits rise, so the first place above a higher limit
  // cannot lie before the first above a lower one.
  long j = 0;
  // The first place above the limit is the last day above it, and the date is the day after. With
  // a window of 30, a limit of 9, and 5 demerits aged 2 days and 6 aged 8, place 8 is the first to
  // hold 11, so the date is 22 days ahead. No such place gives "n/a".
  auto backOn = [&](long levelMax) {
    while (j <= window - 1 && carried[static_cast<std::size_t>(j)] <= levelMax) ++j;
    return j > window - 1 ? std::string("n/a") : ShortDateIn(window - j);
  };
  LevelDates dates;
  dates.levelOne = backOn(site.LevelOneMax);
  if (levelOneOnly) return dates;
  dates.levelTwo = backOn(site.LevelTwoMax);
  dates.levelThree = backOn(site.LevelThreeMax);
  return dates;
}

long LevelProjector::AgeOfDay(int dayNumber) {
  // Day number 1 is the start date itself, hence the minus one.
  const auto age = [&] { return DaysBetween(AddDays(*start_, dayNumber - 1), *today_); };
  // A number outside the table is worked out each time and not kept, so it cannot index past the
  // end.
  if (dayNumber < 0 || dayNumber > kLastDayNumber) return age();
  if (ageOfDay_.empty()) ageOfDay_.resize(kLastDayNumber + 1);
  std::optional<long>& kept = ageOfDay_[static_cast<std::size_t>(dayNumber)];
  if (!kept) kept = age();
  return *kept;
}

const std::string& LevelProjector::ShortDateIn(long days) {
  const auto at = static_cast<std::size_t>(days);
  // Growing the list can move its strings, so a returned reference holds only until the next call;
  // Project copies it at once.
  if (at >= dateIn_.size()) dateIn_.resize(at + 1);
  std::optional<std::string>& kept = dateIn_[at];
  if (!kept) kept = s_.dates.ShortDate(AddDays(*today_, days));
  return *kept;
}

std::optional<std::string> LevelProjector::LevelOneDateOf(const StudentRecord& record) {
  std::optional<LevelDates> dates = Project(record, true);
  if (!dates) return std::nullopt;
  return std::move(dates->levelOne);
}

// The projector lives for this one record; a pass over many students should hold one projector and
// call DatesOf on it.
std::optional<LevelDates> ProjectLevelDates(ProgramState& s, const StudentRecord& r) {
  return LevelProjector(s).DatesOf(r);
}

std::optional<std::string> BackOnLevelOneDate(ProgramState& s, const StudentRecord& record) {
  return LevelProjector(s).LevelOneDateOf(record);
}

void ProjectLevelDates(ProgramState& s) { KeepLevelDates(s, ProjectLevelDates(s, s.core.CurrentRecord)); }

// For a history without dates this returns the date kept from an earlier call, unlike
// BackOnLevelOneDate on a record, which returns no value.
std::string KeptBackOnLevelOneDate(ProgramState& s, const StudentRecord& record) {
  KeepLevelDates(s, ProjectLevelDates(s, record));
  return s.core.BackOnLevelDate1;
}

std::string BackOnLevelOneDate(ProgramState& s) { return KeptBackOnLevelOneDate(s, s.core.CurrentRecord); }

void NextLevelDate(ProgramState& s) { s.core.registers.DateWork = BackOnLevelOneDate(s); }

}  // namespace kvt
