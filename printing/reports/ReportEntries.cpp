/*
 * Chooses the history entries a student report lists and turns each into its printed columns.
 * ListReportEntries walks the chain from the newest entry back, filters by restart, date range and
 * age, and settles whether each entry is bold. ReportColumnsOf then takes one entry and fills the
 * columns by its kind, looking up demerit values and consequence names in the site tables. Neither
 * prints anything.
 */
#include "printing/reports/ReportEntries.h"

#include "core/calendar/DayCode.h"
#include "core/records/DayOrderPassOver.h"
#include "core/records/EntryDescription.h"
#include "data/StudentRecord.h"
#include "core/services/Text.h"
#include "platform/fs/FieldInput.h"
#include "core/records/HistoryRow.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kReportConsequenceCodes = "1234567ABCDEFGHI";

// The two strings run in parallel, and PositionIn counts from 1 with 0 for not found. With codes
// "ABC" and digits "125", code "C" is at position 3 and gives "5"; a code beyond the end of the
// digits gives "".
std::string ReportDigitOf(std::string_view codes, std::string_view digits, char code) {
  const std::size_t p = PositionIn(codes, code);
  if (p == 0 || p > digits.size()) return "";
  return std::string(1, digits[p - 1]);
}

// Degrees 3 and 4 give the first value above a level's maximum: a LevelTwoMax of 9 makes degree 3
// show "10".
std::string ReportDirectValue(const ProgramState& s, char degree) {
  switch (degree) {
    case '1': return "0";
    case '2': return HoldsChar(s.core.kvt.SpecialRequest, 'k') ? "1" : "5";
    case '3': return std::to_string(s.core.site.LevelTwoMax + 1);
    case '4': return std::to_string(s.core.site.LevelThreeMax + 1);
    default: return "???";
  }
}

std::string ReportContactKind(const ProgramState& s, char digit) {
  const long k = static_cast<long>(Val(std::string(1, digit)));
  if (k < 1 || k > static_cast<long>(s.core.kvt.ContactKinds.size())) return "";
  return s.core.kvt.ContactKinds[static_cast<std::size_t>(k - 1)];
}

std::string ReportStaffOf(const ProgramState& s, const HistoryEntry& e) { return StaffTextOfKey(s, e.StaffKey()); }

}  // namespace

// An "@" in the entry's text selects NonProgDays. The "!" flag can shorten the window but not
// lengthen it: ShortWindowDays of 10 turns 30 into 10 and leaves 7 as it is.
long BoldWindowOf(const ProgramState& s, const StudentRecord& record, const HistoryEntry& e) {
  const SiteTables& site = s.core.site;
  long window = HoldsChar(e.Text(), '@') ? site.NonProgDays : site.DaysInWindow;
  if (HoldsChar(record.FlagRegister(), '!') && site.ShortWindowDays < window) window = site.ShortWindowDays;
  return window;
}

ReportListing ListReportEntries(ProgramState& s, const StudentRecord& record, const ReportWalkOptions& o) {
  ReportListing out;
  const int today = DayNumber(s.core.dj);
  DayOrderPassOver order;
  out.walk = WalkHistoryChain(s, record, [&](const HistoryEntry& e, const EntryPlace& place) {
    if (order.PassedOver(e, place)) return true;
    // Read follows the PassedOver test, so an entry is checked against those before it and not
    // against itself. It comes before the range filter, so entries outside the range still count
    // for the day order.
    order.Read(e.Text().substr(6, 2));
    if (e.Kind() == EntryKind::RestartEntry && !o.showAll) return false;
    // Both ends of the range are included. An entry outside it returns true, not false, because
    // older entries further along may still fall inside.
    if (o.windowDays == kDateRangeDays && (e.DayCode() > o.rangeEnd || e.DayCode() < o.rangeStart)) return true;
    const int age = today - DayNumber(e.DayCode());
    ReportEntry listed{e, false};
    // Under the tardy rule an infraction is bold by its code alone, whatever its age; other kinds
    // keep the window rule. There, a window of 30 makes age 29 bold and age 30 not.
    if (o.tardyBold && e.Kind() == EntryKind::InfractionEntry) {
      listed.bold = HoldsChar("123456", e.Code());
    } else {
      listed.bold = o.current && age < BoldWindowOf(s, record, e);
    }
    // Entries come newest first, so the first one that is too old ends the walk. With a window of
    // 30, age 29 is listed and age 30 stops it.
    if (age >= o.windowDays) return false;
    out.entries.push_back(listed);
    return true;
  });
  return out;
}

// Characters up to t[5] are read without a length check, so the entry's text must hold at least
// six. The defaults set before the switch stand unless a kind replaces them.
ReportColumns ReportColumnsOf(ProgramState& s, const HistoryEntry& e, const std::vector<std::string>& tnlLines) {
  ReportColumns c;
  const std::string_view t = e.Text();
  c.date = DateCode(s, e.DayCode()).substr(0, 5);
  c.staff = ReportStaffOf(s, e);
  c.cons = t[4];
  c.bracketed = t[5] == 'x';
  // A lambda, so the time-and-location match is made only for the kinds that print it. A match
  // with time "9:15" and location "Gym" puts "9:15-Gym-" before the description.
  const auto described = [&] {
    const TimeAndLocation tnl = MatchTimeAndLocation(tnlLines, e);
    const std::string text = EntryDescription(s, e, e.Code());
    return tnl.found ? tnl.time + "-" + tnl.location + "-" + text : text;
  };
  const SiteTables& site = s.core.site;
  switch (e.Kind()) {
    case EntryKind::InfractionEntry:
      c.type = "Infraction   ";
      c.description = described();
      c.right = ReportDigitOf(site.InfractionCodes, site.InfractionDemerits, e.Code());
      break;
    case EntryKind::MinorEntry:
      c.type = site.MinorWord;
      c.description = described();
      c.right = ReportDigitOf(site.MinorCodes, site.MinorDemerits, e.Code());
      break;
    case EntryKind::ExtraCodeEntry:
    case EntryKind::ExtraMinorCodeEntry:
      c.type = std::string(13, ' ');
      c.date = std::string(5, ' ');
      c.staff = std::string(4, ' ');
      c.description = described();
      break;
    case EntryKind::ServedEntry:
      c.type = "Served Cons. ";
      c.description = described();
      break;
    case EntryKind::DirectAssignmentEntry: {
      c.type = "Admin. Assgn./QX" + std::string(1, t[5]);
      c.cons = ' ';
      // In this kind t[5] is the degree, not the "x" of a bracketed consequence, so the mark set
      // above is cleared.
      c.bracketed = false;
      // The position is used directly as the table row: "1" is row 1 and "A", after seven digits,
      // is row 8. A code not in the string falls to row 0.
      const std::size_t row = PositionIn(kReportConsequenceCodes, t[4]);
      c.description = site.ConsequenceTable[row][0] + "/" + described();
      c.right = ReportDirectValue(s, t[5]);
      break;
    }
    case EntryKind::BravoEntry:
      c.type = "Bravo";
      // t[5] holds the points, so a "3" there shows "-3" in the right column.
      c.description = std::string(1, t[5]) + " points subracted from total demerits - Special Award";
      c.right = "-" + std::string(1, t[5]);
      break;
    case EntryKind::ContactEntry:
      c.type = "Contact      ";
      c.description = ReportContactKind(s, t[3]);
      break;
    case EntryKind::FreshStartOrForceLevel:
      c.type = "Admin. Act.";
      c.staff = e.IsFreshStart() ? "...." : "****";
      c.cons = ' ';
      c.bracketed = false;
      c.description = e.IsForceLevel() ? "Placed on " + s.core.LevelWord + " " + std::string(1, t[5]) : "Fresh Start";
      break;
    case EntryKind::RestartEntry:
      c.type = "restart";
      c.cons = '.';
      c.bracketed = false;
      c.description = described();
      break;
    default:
      c.type = "Yet to be";
      c.description = described();
      break;
  }
  return c;
}

}  // namespace kvt
