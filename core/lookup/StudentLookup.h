#pragma once
// Finding one student in maindata.dat by ID or by name: an ID through
// the file's index (core/records/StudentIds.h), a name by halving the file
// in name order. The lookup returns the student it found as a value; the
// register protocol's shells (FindStudent, AskForStudent) and the old form
// SearchStudent put it into the record buffer for their callers.

#include <cstdint>
#include <optional>
#include <string>

#include "core/records/StudentIds.h"
#include "data/StudentOnFile.h"

namespace kvt {

struct ProgramState;

enum class SearchEnd {
  NoName,           // nothing to search; the user was told
  Found,            // the student was found (or chosen)
  NothingFound,     // nobody, also when the user chose nobody ("xxx")
  ImportStopped,    // the import's Cancel in the spelling window ("cancel")
  MissedSilently,   // a silent search found nobody and asked nothing
  PlaceholderMade,  // a "Zyyy" placeholder record was made
};

struct StudentSearch {
  SearchEnd end = SearchEnd::NoName;
  std::string name;                      // Found: the display form; else the name as searched, "xxx" or "cancel"
  std::string storedName;                // Found: the stored form
  std::optional<StudentOnFile> student;  // Found and PlaceholderMade: the student as the file holds it
};

// How quiet a search is: silent asks nothing in the spelling window; a
// quiet rescue also passes a deleted student over without offering it
// back (the register protocol's "dataCheck").
struct SearchQuiet {
  bool silent = false;
  bool quietRescue = false;
};

// LookUpStudent: a name (stored order; it has a blank) or an ID, the
// record buffer left as it was. Found: LastSearchedName is the display
// form. Not in the file: the rescue copy may bring the student back, else
// the spelling window lets the user choose (not when silent); a name
// beginning "Zyyy" is made as a placeholder record.
StudentSearch LookUpStudent(ProgramState& s, const std::string& nameOrId, SearchQuiet quiet);

// SearchStudent: LookUpStudent for a caller that goes on with the record
// buffer: the student found is made current (CurrentRecordNo 0 when the
// search ran and found nobody), StudentName and AskAnswer left as
// FindStudent leaves them. A deleted student is passed over quietly during
// a "dataCheck" in WorkValue.
StudentSearch SearchStudent(ProgramState& s, const std::string& nameOrId, bool silent);

// FindStudent: SearchStudent in the register protocol. StudentName in
// (silent during a "dataCheck" in WorkValue); StudentName out as the
// search's name, AskAnswer the stored name when found, "xxx" when nobody.
void FindStudent(ProgramState& s);

// What the ask box settled: the student chosen (none when nobody), the
// answer and the name the register protocol leaves in AskAnswer and
// StudentName (no name: StudentName as it was), and whether a search ran
// and found nobody.
struct StudentAsk {
  std::optional<StudentOnFile> student;
  std::string answer;
  std::optional<std::string> name;
  bool searchedInVain = false;
};

// AskStudent: asks for a name or an ID under this title (replaced by the
// site's own words while they are in force); the record buffer is left as
// it was. answer "xxx" when no student was chosen.
StudentAsk AskStudent(ProgramState& s, std::string& title);

// AskForStudent: AskStudent in the register protocol: AskAnswer "xxx"
// when no student was chosen, else the student is current.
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
// name's, found by halving over the copy of every name the open student
// file keeps (RecordFile::KeepColumn; no record read a probe); j + 1 when
// every name sorts before it. On a file in order that is the first record
// of the name, or where it would stand.
std::uint32_t NamePosition(ProgramState& s, const std::string& storedName);

// Makes the search windows known to the window registry (when the program
// has a screen).
void ConnectStudentLookup(ProgramState& s);

}  // namespace kvt
