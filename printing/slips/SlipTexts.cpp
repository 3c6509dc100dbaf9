/*
 * Works out the wording and placing of a slip without touching the printer. WalkSlipReasons reads
 * the student's history into at most four rows and a count of the rest, which MoreReasonsText puts
 * into words. The notice comes from the site's message or from a serve-date reminder, and
 * StandingLineText builds the closing line from inputs its caller has gathered. The remaining
 * functions split queue and confirmation lines and turn a slip count into a band. No state is kept
 * between calls.
 */
#include "printing/slips/SlipTexts.h"

#include "core/calendar/DayCode.h"
#include "core/records/EntryDescription.h"
#include "data/StudentRecord.h"
#include "core/services/Text.h"
#include "core/standing/Standing.h"
#include "printing/queue/QueueLine.h"
#include "printing/reminders/ServeDates.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

std::string SlipDate(ProgramState& s, const HistoryEntry& e) { return DateCode(s, e.DayCode()).substr(0, 5); }

// The two site strings run in parallel: with codes "ABC" and demerits "124", 'B' is at position 2
// and gives "2". Positions count from 1 and 0 means not found; that, or a code beyond the end of
// the demerits, gives "?".
std::string DemeritDigitOf(const ProgramState& s, char code) {
  const SiteTables& site = s.core.site;
  const std::size_t at = PositionIn(site.InfractionCodes, code);
  if (at == 0 || at > site.InfractionDemerits.size()) return "?";
  return std::string(1, site.InfractionDemerits[at - 1]);
}

// An '@' in the entry's text makes it regressive, shown as " -" after the word; without it the row
// shows " +".
SlipReason ReasonOf(ProgramState& s, const HistoryEntry& e, bool minor) {
  const bool regressive = HoldsChar(e.Text(), '@');
  SlipReason line;
  line.date = SlipDate(s, e);
  line.staff = QueueStaffCode(s.core.StaffTable, e.StaffKey());
  const std::string word = minor ? s.core.site.MinorWord : std::string("Infraction");
  line.kind = word + (regressive ? " -" : " +");
  if (s.core.kvt.PrintDemerits == "yes") line.demerits = DemeritDigitOf(s, e.Code());
  line.description = EntryDescription(s, e, e.Code());
  return line;
}

}  // namespace

// Walks the slots from 1 upward. A break ends the list for good, while a continue passes over one
// entry, so the order of the tests decides what counts.
SlipReasons WalkSlipReasons(ProgramState& s, const StudentRecord& r) {
  SlipReasons out;
  const int today = DayNumber(s.core.dj);
  const bool minorsOn = s.core.kvt.IncludeMinorsOn == "yes";
  for (std::size_t slot = 1; slot <= kHistorySlots; ++slot) {
    const HistoryEntry e = r.HistorySlot(slot);
    const char kind = e.Kind();
    if (e.IsFree() || kind == EntryKind::RestartEntry) break;
    if (e.Text().find("FORCE") != std::string_view::npos || kind == EntryKind::ExtraCodeEntry) continue;
    // Relies on the slots running from newest to oldest. An entry 13 days old is still shown; one
    // 14 days old ends the walk.
    if (today - DayNumber(e.DayCode()) > kNewestDaysOnSlip) break;
    const bool full = out.lines.size() >= static_cast<std::size_t>(kReasonLines);
    // A fresh start ends the walk even when the rows are full, so nothing older is listed or
    // counted.
    if (e.Text().starts_with("FRESH")) {
      if (!full) {
        SlipReason fresh;
        fresh.freshStart = true;
        fresh.date = SlipDate(s, e);
        out.lines.push_back(fresh);
      }
      break;
    }
    // With four rows filled the walk goes on only to count, and minors and regressive entries are
    // left out: six progressive infractions give four rows and a more of 2.
    if (full) {
      if (kind == EntryKind::InfractionEntry && !HoldsChar(e.Text(), '@')) ++out.more;
      continue;
    }
    if (kind == EntryKind::InfractionEntry) out.lines.push_back(ReasonOf(s, e, false));
    else if (kind == EntryKind::MinorEntry && minorsOn) out.lines.push_back(ReasonOf(s, e, true));
  }
  return out;
}

std::string MoreReasonsText(int more) {
  if (more == 0) return " ";
  return "And " + std::to_string(more) +
         (more == 1 ? " more progressive infraction." : " more progressive infractions!");
}

// "AB:See the office" gives "See the office" for stage 'B' and a single space for 'C'. Only the
// first colon divides, so the text may hold others.
SlipNotice NoticeFromMessage(const std::string& specialMessage, char stageLetter) {
  SlipNotice notice;
  if (specialMessage == "no") return notice;
  const std::size_t colon = specialMessage.find(':');
  if (colon == std::string::npos) {
    notice.malformed = true;
    return notice;
  }
  if (specialMessage.substr(0, colon).find(stageLetter) != std::string::npos)
    notice.text = specialMessage.substr(colon + 1);
  return notice;
}

int ReminderStageOf(std::uint8_t consequenceByte) {
  if ((consequenceByte & kOwedBit) == 0) return 1;
  const int stage = HighestConsequence(consequenceByte);
  // An owed byte whose highest stage is below 2 also gives 1, so the result is never 0.
  return stage >= 2 ? stage : 1;
}

// The stage indexes the reminders unchecked, so it must be a valid row, such as ReminderStageOf
// gives.
std::string ReminderNotice(const ProgramState& s, int stage) {
  const ServeDateReminder& r = s.printing.reminders[static_cast<std::size_t>(stage)];
  if (!HasDateReminder(r.days)) return r.prefix;
  return r.prefix + " " + ServeDateCaption(r.date);
}

// A lock outranks everything else. Otherwise the count and the level text are joined by " - ", or
// either stands alone; with printDemerits off and no day known the line is empty.
std::string StandingLineText(const StandingInputs& in) {
  if (in.locked) return "Ask " + in.principalTitle + " about unlocking your " + in.levelWord;
  const bool noDay = in.backOnDate.empty() || in.backOnDate == "n/a";
  const std::string backOn = in.onLevelOne ? "You are on " + in.levelOneTitle
                             : noDay       ? std::string()
                                           : "You could be back on " + in.levelOneTitle + " on " + in.backOnDate;
  if (!in.printDemerits) return backOn;
  std::string standing;
  if (!in.pointsStanding) {
    standing = " " + std::to_string(in.demerits) + " demerits";
  } else {
    // Points count down from 20: 14 demerits give " 6 Points", and 23 give -3, shown as "Less than
    // 0 points".
    const long points = 20 - in.demerits;
    standing = points < 0 ? "Less than 0 points" : " " + std::to_string(points) + " Points";
  }
  return backOn.empty() ? standing : standing + " - " + backOn;
}

int SlipBand(long slipCounter) {
  const int band = static_cast<int>(slipCounter % 4);
  return band == 0 ? 4 : band;
}

// "AB12x1042$" loses its "$" and gives 1042 - 1000 = 42. A tag below 1001 gives 0 or less, and
// with four digits at most stol cannot overflow.
long QueueLineRecord(const std::string& line) {
  std::string tag = line;
  if (!tag.empty() && tag.back() == '$') tag.pop_back();
  if (tag.size() < 4) return 0;
  tag = tag.substr(tag.size() - 4);
  for (const char c : tag)
    if (c < '0' || c > '9') return 0;
  return std::stol(tag) - 1000;
}

ConfirmationFields ConfirmationFieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t from = line.find('|');
  while (from != std::string::npos) {
    const std::size_t to = line.find('|', from + 1);
    fields.push_back(line.substr(from + 1, to == std::string::npos ? std::string::npos : to - from - 1));
    from = to;
  }
  fields.resize(5);
  return {fields[1], fields[2], fields[3], fields[4]};
}

}  // namespace kvt
