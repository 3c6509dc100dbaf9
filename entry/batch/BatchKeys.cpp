/*
 * Turns the entry grid into what a batch needs: sorted posting keys with their notes,
 * tab-separated lines and a file name. No file is touched here; the date, staff and name-taken
 * lookups come in as functions. The two grid walks end differently, the keys at a row with neither
 * student nor code, the lines where EndsBatch says so, and a change to one stop does not reach the
 * other.
 */
#include "entry/batch/BatchKeys.h"

#include <algorithm>
#include <cstdio>

#include "core/calendar/DayCode.h"
#include "entry/posting/PostingKey.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

// The student part of a key: the ID between the brackets, else the cell.
std::string KeyStudentOf(const std::string& cell) {
  // "[1234] A" gives 1234; with no closing bracket, the rest of the cell after "[" is taken.
  if (cell.starts_with("[")) {
    const std::size_t close = cell.find(']');
    return cell.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }
  return cell;
}

}  // namespace

BatchKeys BuildBatchKeys(const EntryRows& rows, const std::function<std::string(const std::string&)>& dayCodeOf,
                         const std::function<std::string(const std::string&)>& staffKeyOf) {
  BatchKeys out;
  std::vector<PostingKey> slips;
  std::string day;
  int noteCounter = 100;
  for (const EntryRow& row : rows) {
    if (row.student.empty() && row.code.empty()) break;
    // A blank date cell keeps the day of the rows above.
    if (!row.date.empty()) day = dayCodeOf(row.date);
    if (row.IsFullLine()) {
      PostingKey k;
      k.student = KeyStudentOf(row.student);
      if (!Trim(row.staff).empty()) k.staffKey = staffKeyOf(row.staff);
      // Counts full lines only, from 1. MakePostingBatch numbers its times and locations by the
      // same walk, so a change here must be made there too.
      k.ordinal = static_cast<int>(slips.size()) + 1;
      slips.push_back(k);
    } else if (slips.empty()) {
      continue;  // a continuation line with no slip above it
    }
    PostingKey& slip = slips.back();
    slip.dayCode = day;
    slip.codes += row.code;
    // The slip's key carries the note number of its last row.
    if (Trim(row.note).empty()) {
      slip.noteIndex = -1;
    } else {
      ++noteCounter;
      slip.noteIndex = noteCounter % 100 - 1;
      out.noteStack.push_back(Trim(row.note));
    }
  }
  for (PostingKey& k : slips) {
    // Cut only now, because continuation rows may still add codes during the walk.
    k.codes = k.codes.substr(0, 8);
    out.keys.push_back(MakePostingKey(k));
  }
  std::stable_sort(out.keys.begin(), out.keys.end(),
                   [](const std::string& a, const std::string& b) { return AsciiUpper(a) < AsciiUpper(b); });
  return out;
}

std::vector<std::string> BatchLines(const EntryRows& rows, bool withTimesAndLocations) {
  std::vector<std::string> lines;
  for (const EntryRow& r : rows) {
    if (r.EndsBatch()) break;
    std::string line = r.date + "\t" + r.student + "\t" + r.staff + "\t" + r.code + "\t" + r.description;
    if (withTimesAndLocations) line += "\t" + r.time + "\t" + r.location;
    lines.push_back(line);
  }
  return lines;
}

std::string BatchFileName(const std::string& dayCode, int hour, int minute,
                          const std::function<bool(const std::string&)>& taken) {
  char hhmm[8];
  std::snprintf(hhmm, sizeof hhmm, "%02d%02d", hour % 100, minute % 100);
  const std::string stem = dayCode + hhmm;
  std::string name = stem + ".txt";
  // For day code AB at 14:05: AB1405.txt, then AB1405-2.txt and so on, until taken says no.
  for (int n = 2; taken(name); ++n) name = stem + "-" + std::to_string(n) + ".txt";
  return name;
}

bool StaleBatchFile(const std::string& name, const std::string& todayCode) {
  const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  if (name.size() < 2 || !capital(name[0]) || !capital(name[1])) return false;
  // A difference of exactly 7 stays; 8 is stale.
  return DayNumber(todayCode) - DayNumber(name.substr(0, 2)) > 7;
}

}  // namespace kvt
