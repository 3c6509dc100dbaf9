#pragma once
// Finding one student in maindata.dat by ID or by name, into the one
// record buffer: an ID through the file's index (core/records/StudentIds.h),
// a name by halving the file in name order.
//
// After a search that found nobody CurrentRecordNo is 0, so a caller that
// writes the buffer back writes nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "core/records/StudentIds.h"
#include "data/StudentOnFile.h"

namespace kvt {

struct ProgramState;

enum class SearchEnd {
  NoName,           // nothing to search; the user was told
  Found,            // the student is current
  NothingFound,     // nobody, also when the user chose nobody ("xxx")
  ImportStopped,    // the import's Cancel in the spelling window ("cancel")
  MissedSilently,   // a silent search found nobody and asked nothing
  PlaceholderMade,  // a "Zyyy" placeholder record was made and is current
};

struct StudentSearch {
  SearchEnd end = SearchEnd::NoName;
  std::uint32_t recordNo = 0;  // the current student, 0 when none
  std::string name;            // Found: the display form; else the name as searched, "xxx" or "cancel"
  std::string storedName;      // Found: the stored form
  StudentRecord record;        // the student's record when recordNo is not 0
  StudentOnFile Student() const { return {recordNo, record}; }
};

// SearchStudent: a name (stored order; it has a blank) or an ID. Found:
// the student is current and LastSearchedName its display form. Not in
// the file: the rescue copy may bring the student back, else the spelling
// window lets the user choose (not when silent); a name beginning "Zyyy"
// is made as a placeholder record.
StudentSearch SearchStudent(ProgramState& s, const std::string& nameOrId, bool silent);

// FindStudent: SearchStudent in the register protocol. StudentName in
// (silent during a "dataCheck" in WorkValue); StudentName out as the
// search's name, AskAnswer the stored name when found, "xxx" when nobody.
void FindStudent(ProgramState& s);

// AskForStudent: asks for a name or an ID under this title (replaced by
// the site's own words while they are in force). AskAnswer "xxx" when no
// student was chosen; else the student is current.
void AskForStudent(ProgramState& s, std::string& title);

// An answer of the ask box that names an ID: it begins "kvt", or its
// leading numeric value is not 0 ("0" is a name, "0123" an ID).
bool IsStudentIdAnswer(const std::string& answer);

// The first record of 1 to j (not an end marker) whose StudentID, both
// trimmed at both ends, equals id (letter case significant); 0 when none.
std::uint32_t FindStudentId(ProgramState& s, const std::string& id);
// The same with the record as the lookup read it: no second read.
std::optional<StudentOnFile> FindStudentRecordById(ProgramState& s, const std::string& id);

// The first record of 1 to j whose name key (NameSortKey) is not below the
// name's, found by halving; j + 1 when every name sorts before it. On a
// file in order that is the first record of the name, or where it would
// stand.
std::uint32_t NamePosition(ProgramState& s, const std::string& storedName);

// Makes the search windows known to the window registry (when the program
// has a screen).
void ConnectStudentLookup(ProgramState& s);

}  // namespace kvt
