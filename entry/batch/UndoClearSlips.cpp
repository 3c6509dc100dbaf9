/*
 * Marks the students with an infraction on a chosen day as owing a slip again. UndoClearSlips
 * turns the date box into a day code, turns away days too far from today and asks before any
 * record changes; ReactivateClearedSlips then walks the student file once and rewrites the records
 * that match. Both compare days as numbers from DayNumber.
 */
#include "entry/batch/UndoClearSlips.h"

#include <cstdlib>

#include "core/records/StudentFile.h"
#include "core/calendar/DayCode.h"
#include "core/records/StudentPass.h"
#include "data/StudentRecord.h"
#include "core/services/UserTalk.h"
#include "core/windows/WaitWindow.h"
#include "entry/lines/NextLine.h"
#include "entry/posting/Ladder.h"
#include "state/ProgramState.h"
#include "core/records/RecordsTogether.h"

namespace kvt {
namespace {

// Whether the record's own history holds an infraction of dayCode among
// the entries of that day, walked newest first.
bool HasInfractionOfDay(const StudentRecord& r, int day) {
  for (std::size_t slot = 1; slot <= kHistorySlots; ++slot) {
    const HistoryEntry e = r.HistorySlot(slot);
    // A free slot or a link to an extension ends the walk, so an infraction beyond it does not
    // count.
    if (e.IsFree() || e.IsExtensionLink()) return false;
    const int entryDay = DayNumber(e.DayCode());
    if (entryDay > day) continue;
    // Entries run newest first, so nothing further can match. For day 100, entries of 103 and 101
    // are passed over, a 'D' of 100 answers true, and 99 stops the walk.
    if (entryDay < day) return false;
    if (e.Kind() == 'D') return true;
  }
  return false;
}

}  // namespace

int ReactivateClearedSlips(ProgramState& s, const std::string& dayCode) {
  CoreState& c = s.core;
  const int day = DayNumber(dayCode);
  // Read once, so records added during the pass are not visited.
  const std::uint32_t last = c.StudentCount;
  int count = 0;
  WaitWindow wait(s, "Scanning student records", last);
  StudentPass pass(s);
  for (std::uint32_t n = 1; n <= last; ++n) {
    wait.Progress(n);
    StudentRecord r(c.studentFile.Read(n));
    if (r.IsEndMarker() || !HasInfractionOfDay(r, day)) continue;
    AbsentYesterday(r, c.kvt);
    TickleStatus(r, LadderKind::Absent, c.kvt);
    c.studentFile.Write(n, r.Bytes());
    BufferTakesWritten(s, {n, r});
    ++count;
  }
  SyncRecordFiles(s);
  return count;
}

UndoClearEnd UndoClearSlips(ProgramState& s, const std::string& dateBox) {
  const std::optional<std::string> shortDate = ShortDateText(s, dateBox);
  if (!EntryDateValid(s, dateBox) || !shortDate) return UndoClearEnd::NoDate;
  const std::string dayCode = DateCode(s, *shortDate);
  TODAY(s);
  const long ago = DayNumber(s.core.dj) - DayNumber(dayCode);
  const std::string title = "Undo 'Clear Slips' for " + dateBox;
  // The distance counts both ways: with DaysInWindow at 10, a day 10 back or 10 ahead passes and
  // 11 either way is refused.
  if (std::labs(ago) > s.core.site.DaysInWindow) {
    Tell(s,
         dateBox + " was " + (ago >= 0 ? " " : "") + std::to_string(ago) +
             " days ago and is no longer in the rollover window.",
         ui::MsgIcon::None, title);
    return UndoClearEnd::OutsideWindow;
  }
  const std::string question =
      "Would you like to reactivate slips that were entered on " + dateBox +
      " that have since been cleared so they can be printed with the next batch?\r\rIf you would like to "
      "reactivate slips that were entered on another date, click 'Cancel' and then change the date in the corner "
      "of the window.\r\rNOTE: abs/exc (offi,0) entries can not be reactivated this way and will have to be "
      "entered again by you.";
  if (Ask(s, question, ui::MsgButtons::OKCancel, ui::MsgIcon::Question, title) != ui::MsgResult::OK)
    return UndoClearEnd::Cancelled;
  const int count = ReactivateClearedSlips(s, dayCode);
  Tell(s, " " + std::to_string(count) + " students reactivated", ui::MsgIcon::None,
       "Undo Clear Slips for " + dateBox);
  return UndoClearEnd::Reactivated;
}

}  // namespace kvt
