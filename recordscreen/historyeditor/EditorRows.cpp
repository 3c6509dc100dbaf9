/*
 * Turns a student's history chain into the rows of the editor's grid. EditorRowsOf walks the
 * chain, has each entry decoded by DecodeEditorEntry and adds the time and location found under
 * the row's key. Decoding first maps a deleted kind letter to its live partner, so one set of
 * rules in LiveColumnsOf describes both, and then marks the deleted ones. An empty date cell is
 * what makes a row secondary, and EventOfRow relies on that to find where an event begins and
 * ends.
 */
#include "recordscreen/historyeditor/EditorRows.h"

#include "core/calendar/DayCode.h"
#include "core/calendar/SchoolYear.h"
#include "core/lookup/StudentIdPath.h"
#include "core/records/EntryDescription.h"
#include "core/records/HistoryChain.h"
#include "data/StudentRecord.h"
#include "core/services/Text.h"
#include "core/standing/ConsequenceText.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "core/records/HistoryRow.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The two strings run in parallel: the 1-based position of the code picks the digit. With codes
// "ABC" and digits "12", 'B' gives "2", while 'C' at position 3 lies past the digits and gives
// "0", as an unknown code does.
std::string EditorDigitAt(std::string_view codes, std::string_view digits, char code) {
  const std::size_t p = PositionIn(codes, code);
  if (p == 0 || p > digits.size()) return "0";
  return std::string(1, digits[p - 1]);
}

// Degrees 3 and 4 give the first point count above a level's maximum: a LevelTwoMax of 20 makes
// degree '3' show "21".
std::string EditorDirectPoints(const ProgramState& s, char degree) {
  switch (degree) {
    case '1': return "0";
    case '2': return HoldsChar(s.core.kvt.SpecialRequest, 'k') ? "1" : "5";
    case '3': return std::to_string(s.core.site.LevelTwoMax + 1);
    case '4': return std::to_string(s.core.site.LevelThreeMax + 1);
    default: return "0";
  }
}

// The character is a 1-based number into ContactKinds: '2' reads index 1. Zero or a number past
// the table gives an empty text.
std::string EditorContactKind(const ProgramState& s, char c4) {
  const long k = static_cast<long>(Val(std::string(1, c4)));
  if (k < 1 || k > static_cast<long>(s.core.kvt.ContactKinds.size())) return "";
  return s.core.kvt.ContactKinds[static_cast<std::size_t>(k - 1)];
}

// Type, staff, description and points of a live entry.
struct LiveColumns {
  std::string type, staff, description, points;
};

// Expects a live kind letter; a deleted one would fall through to the default case. The letters
// c4, c5 and c6 are the entry's fourth to sixth characters.
LiveColumns LiveColumnsOf(ProgramState& s, const HistoryEntry& live) {
  const std::string_view t = live.Text();
  const char c4 = t[3], c5 = t[4], c6 = t[5];
  const SiteTables& site = s.core.site;
  LiveColumns c;
  c.staff = StaffTextOfKey(s, live.StaffKey());
  switch (t[0]) {
    case EntryKind::InfractionEntry:
      c.type = "Infraction";
      c.description = EntryDescription(s, live, c4);
      c.points = EditorDigitAt(site.InfractionCodes, site.InfractionDemerits, c4);
      break;
    case EntryKind::ExtraCodeEntry:
    case EntryKind::ExtraMinorCodeEntry:
      // An extra code shows neither type, staff nor points, since those stand on the main row
      // above it.
      c.staff.clear();
      c.description = EntryDescription(s, live, c4);
      break;
    case EntryKind::MinorEntry:
      c.type = site.MinorWord;
      c.description = EntryDescription(s, live, c4);
      c.points = EditorDigitAt(site.MinorCodes, site.MinorDemerits, c4);
      break;
    case EntryKind::DirectAssignmentEntry:
      c.type = "Admin. Assgn.";
      c.description = ConsequenceName(s, std::to_string(PositionIn(kConsequenceCodes, c5))) + "/" +
                      EntryDescription(s, live, c4) + "/QX" + std::string(1, c6);
      c.points = EditorDirectPoints(s, c6);
      break;
    case EntryKind::ContactEntry:
      c.type = "Contact";
      c.description = EditorContactKind(s, c4);
      break;
    case EntryKind::BravoEntry:
      c.type = "Bravo";
      c.description = std::string(1, c6) + " points subracted from total demerits";
      c.points = "-" + std::string(1, c6);
      break;
    case EntryKind::ServedEntry:
      c.type = "Served Cons.";
      c.description = EntryDescription(s, live, c4);
      break;
    case EntryKind::RestartEntry:
      c.type = "Restart Marker";
      c.description = EntryDescription(s, live, c4);
      break;
    case EntryKind::FreshStartOrForceLevel:
      if (t.find("FRESH") != std::string_view::npos) {
        c.type = "FRESH-START";
        c.staff = "....";
      } else if (t.find("FORCE") != std::string_view::npos) {
        c.type = "Admin. Act.";
        c.staff = "****";
        c.description = "Placed on " + s.core.LevelWord + " " + std::string(1, c6);
      } else {
        c.type = "FRESH-START";
        c.staff = "****";
      }
      break;
    default:
      c.type = "Yet to be";
      c.description = EntryDescription(s, live, c4);
      break;
  }
  return c;
}

}  // namespace

// Even places of the pair table hold live letters, odd places their deleted partners: 'F' at 2
// gives 'w' at 3, and 'w' gives 'F' back. The table's length must stay even, or the last letter
// would read past its end.
std::optional<char> PartnerKind(char kind) {
  const std::size_t at = kDeletedPairs.find(kind);
  if (at == std::string_view::npos) return std::nullopt;
  return at % 2 == 0 ? kDeletedPairs[at + 1] : kDeletedPairs[at - 1];
}

bool IsDeletedKind(char kind) {
  const std::size_t at = kDeletedPairs.find(kind);
  // The npos test is needed: npos is itself an odd number, so an unknown letter would otherwise
  // count as deleted.
  return at != std::string_view::npos && at % 2 == 1;
}

// PartnerKind can be dereferenced here because a deleted letter is by definition in the pair
// table.
char LiveKind(char kind) { return IsDeletedKind(kind) ? *PartnerKind(kind) : kind; }

std::string EditorTnLPath(ProgramState& s, const StudentRecord& record) {
  const std::string id = Trim(record.StudentID());
  if (id.empty()) return {};
  const auto component = StudentIdPathComponent(id);
  if (!component) return {};
  const std::string path = s.core.sharing.SharedFolder() + TnLFolderName(s) + *component + ".txt";
  return s.fs.FileExists(path) ? path : std::string();
}

EditorRow DecodeEditorEntry(ProgramState& s, const HistoryEntry& entry, int n) {
  EditorRow row;
  row.entry = entry;
  std::string decoded(entry.Text());
  const bool deleted = IsDeletedKind(decoded[0]);
  decoded[0] = LiveKind(decoded[0]);
  const HistoryEntry live(decoded);
  const char kind = decoded[0];
  LiveColumns c = LiveColumnsOf(s, live);
  const bool extra = kind == EntryKind::ExtraCodeEntry || kind == EntryKind::ExtraMinorCodeEntry;
  if (deleted) {
    c.type = "DELETED";
    c.description = "DELETED EVENT: " + c.description;
    if (kind != EntryKind::BravoEntry) c.points.clear();
  }
  // From here on decoded serves as the row's key, no longer as the entry; the description above
  // has already used the real consequence character.
  if (kind == EntryKind::DirectAssignmentEntry) decoded[4] = '.';
  if (kind == EntryKind::FreshStartOrForceLevel) decoded = std::string(HistoryEntry::kWidth, ' ');

  auto& cells = row.cells;
  cells[kColNumber] = std::to_string(n);
  if (!extra) cells[kColDate] = DateCode(s, entry.DayCode()).substr(0, 5);
  cells[kColStaff] = c.staff;
  cells[kColType] = c.type;
  // The sixth character comes from the stored entry because decoded may just have been blanked. An
  // 'x' there puts the consequence in parentheses: 'B' shows as "(B) ".
  const char c5 = decoded[4], c6 = entry.Text()[5];
  cells[kColCons] = c6 == 'x' ? "(" + std::string(1, c5) + ") " : std::string(1, c5);
  cells[kColCode] = std::string(1, decoded[3]);
  if (kind == EntryKind::FreshStartOrForceLevel) cells[kColCode] = " ";
  cells[kColDescription] = c.description;
  cells[kColPoints] = c.points;
  cells[kColKey] = decoded;
  return row;
}

std::vector<EditorRow> EditorRowsOf(ProgramState& s, const StudentRecord& record) {
  std::vector<std::string> tnl;
  // The file is read once, before the walk, and its lines are then searched for each entry.
  if (const std::string path = EditorTnLPath(s, record); !path.empty()) tnl = ReadLines(s.fs, path);
  std::vector<EditorRow> rows;
  WalkHistoryChain(s, record, [&](const HistoryEntry& entry, const EntryPlace&) {
    if (entry.Kind() == ' ') return false;
    rows.push_back(DecodeEditorEntry(s, entry, static_cast<int>(rows.size()) + 1));
    EditorRow& row = rows.back();
    for (const std::string& line : tnl) {
      if (line.compare(0, HistoryEntry::kWidth, row.cells[kColKey]) != 0 || line.size() < HistoryEntry::kWidth) {
        continue;
      }
      const std::size_t tab = line.find('\t');
      // The first line with the key decides, even when it has no tab and so yields nothing.
      if (tab == std::string::npos) break;
      const std::size_t next = line.find('\t', tab + 1);
      // After the 8-character key, "\t10:15\tGym" gives time "10:15" and location "Gym"; without
      // the second tab the whole rest is the time.
      row.cells[kColTime] = line.substr(tab + 1, next == std::string::npos ? std::string::npos : next - tab - 1);
      if (next != std::string::npos) row.cells[kColLocation] = line.substr(next + 1);
      break;
    }
    return true;
  });
  return rows;
}

// Goes up to the nearest dated row, then down over the undated ones. With rows 1 and 4 dated and 2
// and 3 undated, row 3 gives {1, 3}. Undated rows at the very top count as an event starting at
// row 1.
EventSpan EventOfRow(const std::vector<EditorRow>& rows, int row) {
  const int n = static_cast<int>(rows.size());
  if (row < 1 || row > n) return {};
  int main = row;
  while (main > 1 && rows[static_cast<std::size_t>(main - 1)].Secondary()) --main;
  int last = main;
  while (last + 1 <= n && rows[static_cast<std::size_t>(last)].Secondary()) ++last;
  return {main, last};
}

}  // namespace kvt
