/*
 * Takes a typed staff code through the checks, then inserts it into a copy of the table, writes
 * that copy to the file and only then moves it into memory. ShareStaffCode is a separate step that
 * works on the stored code.
 */
#include "core/settings/StaffCodeAdd.h"

#include <algorithm>
#include <vector>

#include "core/lookup/StaffLookup.h"
#include "core/services/ChangeRequests.h"
#include "core/services/PortCalls.h"
#include "core/settings/StaffFile.h"
#include "core/settings/StationRole.h"
#include "core/settings/StaffKeyRule.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The end row doubles as the sign that the table is loaded: a table without one, such as an empty
// one, is read from the file.
bool HasStaffEndRow(const StaffRows& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const StaffRow& r) { return r.key == kStaffEndKey; });
}

// Rows 1 through the end row, as teacher.dat holds them.
StaffRows StaffRowsThroughEnd(const StaffRows& rows) {
  StaffRows kept;
  for (const StaffRow& row : rows) {
    kept.push_back(row);
    if (row.key == kStaffEndKey) break;
  }
  return kept;
}

std::vector<std::string> StaffFileLinesOf(const StaffRows& rows) {
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  // Key and code are joined with nothing between them, as the reader splits after two characters:
  // "s1" and "smit" give "s1smit".
  for (const StaffRow& row : rows) lines.push_back(row.key + row.code);
  return lines;
}

}  // namespace

bool IsStaffCodeText(const std::string& code) {
  if (code.empty()) return false;
  return std::all_of(code.begin(), code.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

void EnsureStaffTableLoaded(ProgramState& s) {
  if (!HasStaffEndRow(s.core.StaffTable)) LoadStaffTable(s);
}

StaffAdd AddStaffCode(ProgramState& s, const std::string& typed) {
  if (typed.empty() || typed[0] == ' ') return {StaffAddEnd::Empty, "", ""};
  const std::string code = NewStaffCode(typed);
  // Tests the whole typed text, because the stored code is already cut to four: "smit-h" would
  // pass as "smit". Trailing blanks are allowed, a blank inside is not.
  if (!IsStaffCodeText(RTrim(AsciiLower(typed)))) {
    return {StaffAddEnd::NotLettersAndDigits, "", code};
  }
  if (RTrim(typed).size() > kStaffCodeMostCharacters) return {StaffAddEnd::TooLong, "", code};
  EnsureStaffTableLoaded(s);
  // AddStaffRow looks for clashes of keys only, so without this test a listed code would get a
  // second row under another key.
  if (const auto listed = StaffKeyOfCode(s.core.StaffTable, code)) return {StaffAddEnd::AlreadyListed, *listed, code};
  StaffRows rows = StaffRowsThroughEnd(s.core.StaffTable);
  const std::optional<std::string> key = AddStaffRow(rows, code);
  if (!key) return {StaffAddEnd::NoKeyLeft, "", code};
  ReplaceLines(s.fs, kStaffFile, StaffFileLinesOf(rows), ".new");
  s.core.StaffTable = std::move(rows);
  return {StaffAddEnd::Added, *key, code};
}

void ShareStaffCode(ProgramState& s, const std::string& storedCode) {
  const SharingValues& sharing = s.core.sharing;
  // Must come before the role tests: an empty role would otherwise end in the privileges warning.
  if (sharing.NetUserStatus.empty()) return;
  const std::string role = RoleOf(sharing);
  if (role == "edi" || role == "con") {
    PostRequest(s, "STF", sharing.NetUserID, storedCode);
  } else if (role != "pub") {
    OpenWindow(s, s.ports.sharing.warnPrivileges);
  }
}

}  // namespace kvt
