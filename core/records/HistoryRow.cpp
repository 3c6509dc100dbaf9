/*
 * Turns an eight-character history entry into the column texts of a row. Both decoders set the
 * date and staff themselves, one through the program state and the other through tables made once
 * for a pass, and then share DecodeInto, which fills the other columns by the entry's first
 * character. A time and location matched beforehand by MatchTimeAndLocation is handed in and put
 * before the description. The grid note key functions turn an entry's text into a key and, as far
 * as the key still tells, back.
 */
#include "core/records/HistoryRow.h"

#include "core/calendar/DayCode.h"
#include "core/lookup/StaffLookup.h"
#include "core/records/EntryDescription.h"
#include "core/services/Text.h"
#include "data/SiteTables.h"
#include "core/standing/ConsequenceText.h"
#include "platform/fs/FieldInput.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Each text assigned in place, so that a row decoded into again keeps its
// buffers: a pass over the school decodes every entry into one row.

void DigitAt(std::string_view codes, std::string_view digits, char code, std::string& out) {
  // Positions count from 1, and 0 means not listed: with codes "abc" and digits "125", code 'c' is
  // at 3 and gives '5'. A code not listed, or listed past the end of the digits, gives '0'.
  const std::size_t p = PositionIn(codes, code);
  out.assign(1, p == 0 || p > digits.size() ? '0' : digits[p - 1]);
}

// Degrees '3' and '4' are worth one point more than a level's maximum: a LevelTwoMax of 14 makes
// '3' worth 15.
std::string DirectPoints(const ProgramState& s, char degree) {
  switch (degree) {
    case '2': return HoldsChar(s.core.kvt.SpecialRequest, 'k') ? "1" : "5";
    case '3': return std::to_string(s.core.site.LevelTwoMax + 1);
    case '4': return std::to_string(s.core.site.LevelThreeMax + 1);
    default: return "0";
  }
}

void ContactKind(const ProgramState& s, char c4, std::string& out) {
  // The range check turns away 0 as well as a digit past the list, which keeps the index k - 1 in
  // bounds: '3' takes element 2.
  const long k = static_cast<long>(Val(std::string(1, c4)));
  if (k < 1 || k > static_cast<long>(s.core.kvt.ContactKinds.size())) {
    out.clear();
    return;
  }
  out.assign(s.core.kvt.ContactKinds[static_cast<std::size_t>(k - 1)]);
}

// The time-and-location prefix, then the entry's description, after what
// out holds.
void AppendDescribed(ProgramState& s, const HistoryEntry& entry, char c4, const TimeAndLocation& tnl,
                     std::string& out) {
  if (tnl.found) {
    out += tnl.time;
    out += '-';
    out += tnl.location;
    out += '-';
  }
  AppendEntryDescription(s, entry, c4, out);
}

void Described(ProgramState& s, const HistoryEntry& entry, char c4, const TimeAndLocation& tnl, std::string& out) {
  out.clear();
  AppendDescribed(s, entry, c4, tnl, out);
}

// Every column but the date and the staff, which the caller has set.
void DecodeInto(ProgramState& s, const HistoryEntry& entry, const TimeAndLocation& tnl, HistoryRow& row);

}  // namespace

// Copies the table's codes as they are now: a later change of the staff table shows only in a new
// StaffTexts.
StaffTexts::StaffTexts(const ProgramState& s) {
  for (const StaffRow& row : s.core.StaffTable) {
    if (row.key == kStaffEndKey) break;
    // The first row of a key is the one the lookup finds.
    byKey_.try_emplace(row.key, HistoryEntry::Fit(row.code, 4, ' '));
  }
}

std::string StaffTexts::Of(std::string_view key) const {
  std::string text;
  Into(key, text);
  return text;
}

void StaffTexts::Into(std::string_view key, std::string& out) const {
  const auto found = byKey_.find(key);
  if (found != byKey_.end()) {
    out.assign(found->second);
    return;
  }
  // "!" + key + "!" fitted to 4, as StaffTextOfKey writes it.
  out.assign(1, '!');
  out += key;
  out += '!';
  // A key of two characters makes exactly four here; a shorter one is padded and a longer one cut.
  out.resize(4, ' ');
}

std::string StaffTextOfKey(const ProgramState& s, const std::string& key) {
  const auto code = StaffCodeOfKey(s.core.StaffTable, key);
  return HistoryEntry::Fit(code ? *code : "!" + key + "!", 4, ' ');
}

TimeAndLocation MatchTimeAndLocation(const std::vector<std::string>& lines, const HistoryEntry& entry) {
  const std::string_view e = entry.Text();
  for (const std::string& line : lines) {
    if (line.size() < HistoryEntry::kWidth) continue;
    bool match = true;
    for (std::size_t i = 0; i < HistoryEntry::kWidth && match; ++i) match = i == 5 || line[i] == e[i];
    if (!match) continue;
    TimeAndLocation t;
    t.found = true;
    // The entry's text is followed by a tab, the time, a tab and the location. A line without a
    // tab still counts as found, with both texts empty; without a second tab all the rest is the
    // time.
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return t;
    const std::string rest = line.substr(tab + 1);
    const std::size_t next = rest.find('\t');
    t.time = rest.substr(0, next);
    if (next != std::string::npos) t.location = rest.substr(next + 1);
    return t;
  }
  return {};
}

HistoryRow DecodeHistoryEntry(ProgramState& s, const HistoryEntry& entry, const TimeAndLocation& tnl) {
  HistoryRow row;
  row.dateText = DateCode(s, entry.DayCode());
  row.staff = StaffTextOfKey(s, entry.StaffKey());
  // Last, because DecodeInto clears or replaces the staff text for some kinds.
  DecodeInto(s, entry, tnl, row);
  return row;
}

void DecodeHistoryEntryInto(ProgramState& s, const HistoryEntry& entry, const TimeAndLocation& tnl,
                            const HistoryDecodeTables& tables, HistoryRow& row) {
  const std::string_view t = entry.Text();
  tables.days.DateInto(t.substr(6, 2), row.dateText);
  tables.staff.Into(t.substr(1, 2), row.staff);
  DecodeInto(s, entry, tnl, row);
}

namespace {

void DecodeInto(ProgramState& s, const HistoryEntry& entry, const TimeAndLocation& tnl, HistoryRow& row) {
  const std::string_view t = entry.Text();
  const char kind = t[0], c4 = t[3], c5 = t[4], c6 = t[5];
  // A reused row still holds the entry before, so what only some kinds set is reset here. The type
  // and description are not: each case below sets both, and a new case has to as well.
  row.code = c4;
  row.counts = false;
  row.extraCode = false;
  row.points.clear();
  // With c5 '3' this gives "(3) " when the sixth character is 'x' and " 3  " otherwise, four
  // characters either way.
  if (c6 == 'x') {
    row.detail.assign(1, '(');
    row.detail += c5;
    row.detail += ") ";
  } else {
    row.detail.assign(1, ' ');
    row.detail += c5;
    row.detail += "  ";
  }
  const SiteTables& site = s.core.site;
  switch (kind) {
    case EntryKind::InfractionEntry:
      row.type = "Infraction   ";
      Described(s, entry, c4, tnl, row.description);
      DigitAt(site.InfractionCodes, site.InfractionDemerits, c4, row.points);
      row.counts = true;
      break;
    case EntryKind::MinorEntry:
      row.type = site.MinorWord;
      Described(s, entry, c4, tnl, row.description);
      DigitAt(site.MinorCodes, site.MinorDemerits, c4, row.points);
      row.counts = true;
      break;
    case EntryKind::DirectAssignmentEntry:
      row.type = "Admin. Assgn.";
      row.detail = " QX ";
      row.detail += c6;
      row.description = ConsequenceName(s, std::to_string(PositionIn(kConsequenceCodes, c5)));
      row.description += '/';
      AppendDescribed(s, entry, c4, tnl, row.description);
      row.points = DirectPoints(s, c6);
      row.counts = true;
      break;
    case EntryKind::ExtraCodeEntry:
    case EntryKind::ExtraMinorCodeEntry:
      row.type.clear();
      row.staff.clear();
      row.extraCode = true;
      Described(s, entry, c4, tnl, row.description);
      break;
    case EntryKind::ServedEntry:
      row.type = "Served Cons. ";
      Described(s, entry, c4, tnl, row.description);
      break;
    case EntryKind::ContactEntry:
      row.type = "Contact";
      ContactKind(s, c4, row.description);
      break;
    case EntryKind::BravoEntry:
      row.type = "Bravo";
      row.description.assign(1, c6);
      row.description += " points subracted from total demerits";
      row.points.assign(1, '-');
      row.points += c6;
      break;
    case EntryKind::FreshStartOrForceLevel:
      row.type = "Admin. Act.";
      // A fresh start and a forced level share one kind, so words in the entry's text tell them
      // apart.
      row.staff = t.find("FRESH") != std::string_view::npos ? "...." : "****";
      if (t.find("FORCE") != std::string_view::npos) {
        row.description = "Placed on ";
        row.description += s.core.LevelWord;
        row.description += ' ';
        row.description += c6;
      } else {
        row.description = "Fresh Start";
      }
      row.detail = " . ";
      row.code = '.';
      break;
    case EntryKind::RestartEntry:
      row.type = "Restart";
      Described(s, entry, c4, tnl, row.description);
      row.detail = " . ";
      row.code = '.';
      break;
    default:
      row.type.assign(t);
      Described(s, entry, c4, tnl, row.description);
      break;
  }
}

}  // namespace

std::string GridNoteKey(std::string_view entry) {
  std::string key(entry);
  GridNoteKeyInPlace(key);
  return key;
}

void GridNoteKeyInPlace(std::string& key) {
  for (char& c : key) {
    switch (c) {
      case ':': c = '~'; break;
      case '<': c = 'W'; break;
      case '>': c = 'X'; break;
      case '=': c = 'Y'; break;
      default: break;
    }
  }
}

std::string EntryOfGridNoteKey(std::string_view key) {
  std::string entry(key);
  for (char& c : entry) {
    if (c == '~') c = ':';
  }
  // find gives the character's first place, so this holds only where the third character stands
  // nowhere earlier: "DaW" becomes "Da<", while "DWW" stays. W, X and Y can also be an entry's own
  // letters, so elsewhere they are left alone.
  if (entry.size() >= 3 && entry.find(entry[2]) == 2) {
    switch (entry[2]) {
      case 'W': entry[2] = '<'; break;
      case 'X': entry[2] = '>'; break;
      case 'Y': entry[2] = '='; break;
      default: break;
    }
  }
  return entry;
}

}  // namespace kvt
