#pragma once
// What "Done" makes of the grid: one PostingKey per slip with the note
// stack, sorted so slips run oldest first and equal prefixes keep their
// grid order; the EntryBatch lines; the local batch file's name.

#include <functional>
#include <string>
#include <vector>

#include "entry/lines/EntryRow.h"

namespace kvt {

struct BatchKeys {
  std::vector<std::string> keys;       // sorted, letter case ignored
  std::vector<std::string> noteStack;  // note number n is item n - 1
};

// dayCodeOf: a grid date cell to its DayCode; staffKeyOf: a staff cell to
// its StaffKey. Rows are walked from the top until one has neither
// student nor code.
BatchKeys BuildBatchKeys(const EntryRows& rows, const std::function<std::string(const std::string&)>& dayCodeOf,
                         const std::function<std::string(const std::string&)>& staffKeyOf);

// The EntryBatch lines: rows from the top to the first without a
// description, 5 fields, or 7 with times and locations.
std::vector<std::string> BatchLines(const EntryRows& rows, bool withTimesAndLocations);

// dj + "hhmm" + ".txt"; when taken (a second "Done" in the same minute),
// "-2", "-3" ... before ".txt", so an earlier batch is never overwritten.
std::string BatchFileName(const std::string& dayCode, int hour, int minute,
                          const std::function<bool(const std::string&)>& taken);

// Whether a file of "Entered Infractions" is past keeping: its first two
// letters, read as a day code, more than 7 days before today. A name that
// does not begin with two capitals is no batch of this program and stays.
bool StaleBatchFile(const std::string& name, const std::string& todayCode);

}  // namespace kvt
