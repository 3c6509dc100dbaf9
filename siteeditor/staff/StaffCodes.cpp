/*
 * Turns the lines of the staff file into the listed codes and back into a changed file. A staff
 * line is a two-character key followed by the item, as in "aasmit*": key "aa", item "smit*", code
 * "smit". Listing, rewriting and removing all go through ThroughEnd, so they see the same trimmed
 * lines and a rewrite drops whatever stood after the end line. The functions that take
 * ProgramState replace the file first and then reload the table, so that memory agrees with it.
 */
#include "siteeditor/staff/StaffCodes.h"

#include "core/settings/StaffFile.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The lines read as values until "zzzzzz", which is kept.
std::vector<std::string> ThroughEnd(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    out.push_back(Trim(line));
    if (out.back() == kStaffEndLine) return out;
  }
  // A file cut short before its end line is written whole again.
  out.push_back(kStaffEndLine);
  return out;
}

std::string ItemOf(const std::string& value) { return value.size() > 2 ? value.substr(2) : std::string(); }

}  // namespace

std::vector<std::string> StaffListItems(const std::vector<std::string>& teacherLines) {
  std::vector<std::string> items;
  for (const std::string& value : ThroughEnd(teacherLines)) {
    // A byte-wise comparison: it leaves out the end line itself and any line that would sort after
    // it.
    if (value < kStaffEndLine) items.push_back(ItemOf(value));
  }
  return items;
}

// The right trim matters for padded codes: "ab *" gives "ab", without the blank.
std::string StaffCodeOfItem(const std::string& item) {
  const std::size_t star = item.find('*');
  return RTrim(star == std::string::npos ? item : item.substr(0, star));
}

std::string ExemptToggled(const std::string& item) {
  const std::size_t star = item.find('*');
  return star == std::string::npos ? item + "*" : item.substr(0, star);
}

std::vector<std::string> WithItemRewritten(const std::vector<std::string>& teacherLines, const std::string& item,
                                           const std::string& newText) {
  std::vector<std::string> out = ThroughEnd(teacherLines);
  for (std::string& value : out) {
    // The star counts in this match, so the caller passes the item just as listed; the key in
    // front is kept because stored entries refer to it.
    if (value != kStaffEndLine && value.size() > 2 && ItemOf(value) == item) value = value.substr(0, 2) + newText;
  }
  return out;
}

std::vector<std::string> WithoutStaffLine(const std::vector<std::string>& teacherLines, const std::string& key,
                                          const std::string& code) {
  std::vector<std::string> out;
  for (const std::string& value : ThroughEnd(teacherLines)) {
    if (value != kStaffEndLine && value.starts_with(key) && StaffCodeOfItem(ItemOf(value)) == code) continue;
    out.push_back(value);
  }
  return out;
}

void RewriteStaffItem(ProgramState& s, const std::string& item, const std::string& newText) {
  ReplaceLines(s.fs, kStaffFile, WithItemRewritten(ReadLines(s.fs, kStaffFile), item, newText), ".new");
  LoadStaffTable(s);
}

void RemoveStaffLine(ProgramState& s, const std::string& key, const std::string& code) {
  ReplaceLines(s.fs, kStaffFile, WithoutStaffLine(ReadLines(s.fs, kStaffFile), key, code), ".new");
  LoadStaffTable(s);
}

bool IsSpecialStaffCode(const std::string& code) { return code == "none" || code == "offi" || code == "rmvd"; }

StaffColumns StaffPrintColumns(int codes) {
  if (codes <= 0) return {1, 0};
  const int last = codes - 1;
  int columns = 5;
  if (last < 48) columns = 4;
  if (last < 36) columns = 3;
  if (last < 24) columns = 2;
  if (last < 12) columns = 1;
  // Rounds up: 13 codes give last 12, two columns and 12 / 2 + 1 = 7 rows, so the columns hold 7
  // and 6.
  return {columns, last / columns + 1};
}

}  // namespace kvt
