/*
 * Turns single history entries into tally counts and printable lines for one staff member's
 * report. The caller asks IncludedKind first and passes the answer to TallyEntry, then calls
 * StaffEntryLineOf for the entries it prints. The tallies must come from EmptyTallies under the
 * same code lists, because positions in those lists serve as indexes.
 */
#include "analysis/staff/StaffEntries.h"

#include "core/calendar/DayCode.h"
#include "core/records/EntryDescription.h"
#include "core/services/Text.h"
#include "core/standing/ConsequenceText.h"
#include "data/SiteTables.h"
#include "data/StaffTable.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The total is raised even when the position is 0 or beyond the list. tally must have at least its
// total slot, as index 0 is written without a test.
void Count(std::vector<long>& tally, std::size_t position) {
  tally[0] += 1;
  if (position > 0 && position < tally.size()) tally[position] += 1;
}

}  // namespace

std::vector<StaffMember> StaffMembersOf(const ProgramState& s) {
  std::vector<StaffMember> members;
  for (const StaffRow& row : s.core.StaffTable) {
    // The end row closes the table: rows behind it are not members, whatever they hold.
    if (row.key == kStaffEndKey) break;
    members.push_back({RTrim(row.code), row.key});
  }
  return members;
}

StaffTallies EmptyTallies(const ProgramState& s) {
  // One slot more than there are codes: a list of 12 codes gives 13 slots, 0 for the total and 1
  // to 12 for the codes.
  const SiteTables& site = s.core.site;
  return {std::vector<long>(site.InfractionCodes.size() + 1, 0), std::vector<long>(site.MinorCodes.size() + 1, 0),
          std::vector<long>(site.DirectCodes.size() + 1, 0)};
}

void TallyEntry(const ProgramState& s, StaffTallies& tallies, const HistoryEntry& e, bool included) {
  const SiteTables& site = s.core.site;
  switch (e.Kind()) {
    case EntryKind::MinorEntry: Count(tallies.t, PositionIn(site.MinorCodes, e.Code())); break;
    case EntryKind::InfractionEntry: Count(tallies.d, PositionIn(site.InfractionCodes, e.Code())); break;
    case EntryKind::ExtraMinorCodeEntry:
      if (included) Count(tallies.t, PositionIn(site.MinorCodes, e.Code()));
      break;
    case EntryKind::ExtraCodeEntry:
      if (included) Count(tallies.d, PositionIn(site.InfractionCodes, e.Code()));
      break;
    case EntryKind::DirectAssignmentEntry:
      if (included) Count(tallies.a, PositionIn(site.DirectCodes, e.Code()));
      break;
    default: break;
  }
}

bool IncludedKind(const StaffIncludes& in, char kind) {
  switch (kind) {
    case EntryKind::MinorEntry:
    case EntryKind::ExtraMinorCodeEntry:
    case EntryKind::InfractionEntry:
    case EntryKind::ExtraCodeEntry: return in.infractions;
    case EntryKind::DirectAssignmentEntry: return in.admins;
    case EntryKind::ContactEntry: return in.contacts;
    default: return false;
  }
}

StaffEntryLine StaffEntryLineOf(ProgramState& s, const HistoryEntry& e) {
  const char kind = e.Kind();
  const bool extra = kind == EntryKind::ExtraCodeEntry || kind == EntryKind::ExtraMinorCodeEntry;
  StaffEntryLine line;
  // Entries of the two extra kinds get five blanks, which keeps the column width and leaves the
  // date to the entry they add to.
  line.date = extra ? std::string(5, ' ') : DateCode(s, e.DayCode()).substr(0, 5);
  switch (kind) {
    case EntryKind::MinorEntry: line.kindWord = s.core.site.MinorWord; break;
    case EntryKind::InfractionEntry:
      line.kindWord = HoldsChar(s.core.kvt.SpecialRequest, 'i') ? "Infraction" : "Detention";
      break;
    case EntryKind::DirectAssignmentEntry: line.kindWord = "Adm. Assign."; break;
    case EntryKind::ContactEntry: line.kindWord = "Contact"; break;
    default: line.kindWord = std::string(9, ' '); break;
  }
  if (kind == EntryKind::DirectAssignmentEntry) {
    // The fifth character of the entry picks the consequence by its place in kConsequenceCodes,
    // and that place is handed on as text. The sixth character is printed unchanged behind "/QX".
    const std::size_t row = PositionIn(kConsequenceCodes, e.Text()[4]);
    line.description = ConsequenceName(s, std::to_string(row)) + "/" + EntryDescription(s, e, e.Code()) + "/QX" +
                       e.Text()[5];
  } else if (kind == EntryKind::ContactEntry) {
    const char d = e.Code();
    // Contact codes count from 1 and the table from 0, so '3' reads ContactKinds[2]; a code
    // outside '1' to '9' leaves the description empty instead of indexing past the digits.
    line.description = d >= '1' && d <= '9' ? s.core.kvt.ContactKinds[static_cast<std::size_t>(d - '1')] : "";
  } else {
    line.description = EntryDescription(s, e, e.Code());
  }
  return line;
}

}  // namespace kvt
