#include "entry/lines/NextLine.h"

#include <algorithm>

#include "core/calendar/DayCode.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/StaffLookup.h"
#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "data/StudentRecord.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

StudentRecord EntryRecordAt(ProgramState& s, std::uint32_t n) { return StudentRecord(s.core.studentFile.Read(n)); }

// The cell of a student found in the file: "[ID] name" when the name
// alone would not say which student it is (a same-named neighbour) or
// when the student was typed as an ID.
std::string IdStudentCell(const StudentRecord& r) {
  return "[" + Trim(r.StudentID()) + "] " + SwappedNameOrder(r.Name());
}

bool HasSameNamedNeighbour(ProgramState& s, std::uint32_t n) {
  const std::string name = EntryRecordAt(s, n).Name();
  const auto same = [&](std::uint32_t k) {
    const StudentRecord r = EntryRecordAt(s, k);
    return !r.IsEndMarker() && SameStudentName(r.Name(), name);
  };
  return (n > 1 && same(n - 1)) || (n < s.core.StudentCount && same(n + 1));
}

EntryProblem Problem(std::string warning, EntryBox box, bool beep) { return {std::move(warning), box, beep}; }

}  // namespace

StudentCell ResolveEntryStudent(ProgramState& s, const std::string& typed) {
  const std::string text = Trim(typed);
  if (text.empty()) return {std::nullopt, Problem("Missing Student Name", EntryBox::Student, true)};
  // A line taken back by "Delete" holds the student's ID in brackets.
  std::string id;
  if (text.starts_with("[") && text.find(']') != std::string::npos) {
    id = text.substr(1, text.find(']') - 1);
  } else if (text.find(' ') == std::string::npos) {
    id = text;
  }
  if (!id.empty() || text.starts_with("[")) {
    const std::optional<StudentOnFile> found = FindStudentRecordById(s, id);
    if (!found) {
      return {std::nullopt, Problem("Name Must Contain a Space or be an ID number", EntryBox::Student, true)};
    }
    return {IdStudentCell(found->record), {}};
  }
  const StudentSearch found = LookUpStudent(s, SwappedNameOrder(text), {});
  if (found.end != SearchEnd::Found) return {std::nullopt, {}};
  const StudentRecord r = EntryRecordAt(s, found.student->recordNo);
  if (HasSameNamedNeighbour(s, found.student->recordNo) && !Trim(r.StudentID()).empty()) return {IdStudentCell(r), {}};
  return {SwappedNameOrder(r.Name()), {}};
}

StaffCell ResolveEntryStaff(ProgramState& s, const std::string& typed) {
  const std::string code = Trim(typed);
  if (code.empty()) return {std::nullopt, Problem("Please enter a valid staff code.", EntryBox::Staff, false)};
  // Never cut to a shorter code: that may be another member's.
  if (code.size() > kStaffCodeMostCharacters) {
    return {std::nullopt, Problem(StaffCodeTooLongText(code), EntryBox::Staff, false)};
  }
  std::string checked = code;
  CheckStaffCode(checked);
  if (checked == "!!!!") return {std::nullopt, Problem("Staff code must be letters only!", EntryBox::Staff, false)};
  std::string key = checked;
  StaffLookup(s, key, kStaffCodeToKey);
  const std::optional<std::string> back = StaffCodeOfKey(s.core.StaffTable, key);
  // Left without a key the code is not in the table: the slip cannot be
  // keyed, so it waits for a known code.
  if (!back) return {std::nullopt, Problem("Please enter a valid staff code.", EntryBox::Staff, false)};
  return {*back, {}};
}

std::string EntryCodes::NameOf(char code) const {
  const std::size_t at = codes.find(code);
  return at < names.size() ? names[at] : std::string();
}

EntryCodes ModeCodes(const ProgramState& s) {
  const SiteTables& site = s.core.site;
  if (s.entry.MinorEntryMode == 1) return {site.MinorCodes, site.MinorNames, true};
  return {site.InfractionCodes, site.InfractionNames, false};
}

SlipCodes CheckSlipCodes(const EntryCodes& mode, const std::string& typed) {
  const std::string codes = AsciiUpper(Trim(typed));
  if (codes.empty()) return {"", Problem("Missing Infraction Code", EntryBox::Codes, true)};
  for (std::size_t i = codes.size(); i-- > 0;) {
    if (mode.codes.find(codes[i]) != std::string::npos) continue;
    // Only a further code is named by the mode; the first is always an
    // infraction code in the warning.
    const bool further = i > 0;
    const char* warning = further && mode.minor ? "Invalid Time Out Code" : "Invalid Infraction Code";
    return {"", Problem(warning, EntryBox::Codes, true)};
  }
  return {codes, {}};
}

EntryRows SlipRows(const EntryCodes& mode, const SlipParts& slip) {
  EntryRows rows;
  if (slip.codes.empty()) return rows;
  EntryRow full;
  full.date = slip.date.substr(0, 5);
  full.student = slip.student;
  full.staff = slip.staff;
  full.code = slip.codes.substr(0, 1);
  full.description = mode.NameOf(slip.codes[0]);
  full.time = slip.time;
  full.location = slip.location;
  rows.push_back(full);
  for (std::size_t i = 1; i < slip.codes.size(); ++i) {
    EntryRow more;
    more.code = slip.codes.substr(i, 1);
    more.description = mode.NameOf(slip.codes[i]);
    rows.push_back(more);
  }
  return rows;
}

bool EntryDateValid(const ProgramState& s, const std::string& text) {
  return !Trim(text).empty() && ParseSchoolDate(s, Trim(text)).has_value();
}

}  // namespace kvt
