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

std::string DigitAt(std::string_view codes, std::string_view digits, char code) {
  const std::size_t p = PositionIn(codes, code);
  if (p == 0 || p > digits.size()) return "0";
  return std::string(1, digits[p - 1]);
}

std::string DirectPoints(const ProgramState& s, char degree) {
  switch (degree) {
    case '2': return HoldsChar(s.core.kvt.SpecialRequest, 'k') ? "1" : "5";
    case '3': return std::to_string(s.core.site.LevelTwoMax + 1);
    case '4': return std::to_string(s.core.site.LevelThreeMax + 1);
    default: return "0";
  }
}

std::string ContactKind(const ProgramState& s, char c4) {
  const long k = static_cast<long>(Val(std::string(1, c4)));
  if (k < 1 || k > static_cast<long>(s.core.kvt.ContactKinds.size())) return "";
  return s.core.kvt.ContactKinds[static_cast<std::size_t>(k - 1)];
}

std::string WithPrefix(const TimeAndLocation& tnl, const std::string& description) {
  return tnl.found ? tnl.time + "-" + tnl.location + "-" + description : description;
}

HistoryRow DecodeWith(ProgramState& s, const HistoryEntry& entry, const TimeAndLocation& tnl, std::string dateText,
                      std::string staff);

}  // namespace

StaffTexts::StaffTexts(const ProgramState& s) {
  for (const StaffRow& row : s.core.StaffTable) {
    if (row.key == kStaffEndKey) break;
    // The first row of a key is the one the lookup finds.
    byKey_.try_emplace(row.key, HistoryEntry::Fit(row.code, 4, ' '));
  }
}

std::string StaffTexts::Of(const std::string& key) const {
  const auto found = byKey_.find(key);
  return found != byKey_.end() ? found->second : HistoryEntry::Fit("!" + key + "!", 4, ' ');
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
  return DecodeWith(s, entry, tnl, DateCode(s, entry.DayCode()), StaffTextOfKey(s, entry.StaffKey()));
}

HistoryRow DecodeHistoryEntry(ProgramState& s, const HistoryEntry& entry, const TimeAndLocation& tnl,
                              const HistoryDecodeTables& tables) {
  return DecodeWith(s, entry, tnl, tables.days.DateOf(entry.DayCode()), tables.staff.Of(entry.StaffKey()));
}

namespace {

HistoryRow DecodeWith(ProgramState& s, const HistoryEntry& entry, const TimeAndLocation& tnl, std::string dateText,
                      std::string staff) {
  const std::string_view t = entry.Text();
  const char kind = t[0], c4 = t[3], c5 = t[4], c6 = t[5];
  HistoryRow row;
  row.dateText = std::move(dateText);
  row.code = c4;
  row.detail = c6 == 'x' ? "(" + std::string(1, c5) + ") " : " " + std::string(1, c5) + "  ";
  row.staff = std::move(staff);
  const SiteTables& site = s.core.site;
  switch (kind) {
    case EntryKind::InfractionEntry:
      row.type = "Infraction   ";
      row.description = WithPrefix(tnl, EntryDescription(s, entry, c4));
      row.points = DigitAt(site.InfractionCodes, site.InfractionDemerits, c4);
      row.counts = true;
      break;
    case EntryKind::MinorEntry:
      row.type = site.MinorWord;
      row.description = WithPrefix(tnl, EntryDescription(s, entry, c4));
      row.points = DigitAt(site.MinorCodes, site.MinorDemerits, c4);
      row.counts = true;
      break;
    case EntryKind::DirectAssignmentEntry:
      row.type = "Admin. Assgn.";
      row.detail = " QX " + std::string(1, c6);
      row.description = ConsequenceName(s, std::to_string(PositionIn(kConsequenceCodes, c5))) + "/" +
                        WithPrefix(tnl, EntryDescription(s, entry, c4));
      row.points = DirectPoints(s, c6);
      row.counts = true;
      break;
    case EntryKind::ExtraCodeEntry:
    case EntryKind::ExtraMinorCodeEntry:
      row.type.clear();
      row.staff.clear();
      row.extraCode = true;
      row.description = WithPrefix(tnl, EntryDescription(s, entry, c4));
      break;
    case EntryKind::ServedEntry:
      row.type = "Served Cons. ";
      row.description = WithPrefix(tnl, EntryDescription(s, entry, c4));
      break;
    case EntryKind::ContactEntry:
      row.type = "Contact";
      row.description = ContactKind(s, c4);
      break;
    case EntryKind::BravoEntry:
      row.type = "Bravo";
      row.description = std::string(1, c6) + " points subracted from total demerits";
      row.points = "-" + std::string(1, c6);
      break;
    case EntryKind::FreshStartOrForceLevel:
      row.type = "Admin. Act.";
      row.staff = t.find("FRESH") != std::string_view::npos ? "...." : "****";
      row.description = t.find("FORCE") != std::string_view::npos
                            ? "Placed on " + s.core.LevelWord + " " + std::string(1, c6)
                            : "Fresh Start";
      row.detail = " . ";
      row.code = '.';
      break;
    case EntryKind::RestartEntry:
      row.type = "Restart";
      row.description = WithPrefix(tnl, EntryDescription(s, entry, c4));
      row.detail = " . ";
      row.code = '.';
      break;
    default:
      row.type = std::string(t);
      row.description = WithPrefix(tnl, EntryDescription(s, entry, c4));
      break;
  }
  return row;
}

}  // namespace

std::string GridNoteKey(std::string_view entry) {
  std::string key(entry);
  for (char& c : key) {
    switch (c) {
      case ':': c = '~'; break;
      case '<': c = 'W'; break;
      case '>': c = 'X'; break;
      case '=': c = 'Y'; break;
      default: break;
    }
  }
  return key;
}

std::string EntryOfGridNoteKey(std::string_view key) {
  std::string entry(key);
  for (char& c : entry) {
    if (c == '~') c = ':';
  }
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
