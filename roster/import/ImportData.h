#pragma once
// ImportData: the import itself. Each line finds its student by ID (or by
// name through the look-up's import mode) and changes the fields the user
// allowed, on a copy of the record; a line that cannot be applied whole
// (a line that does not read, an ID that cannot name a file or is another
// student's) changes nothing and is listed; a line whose student is not
// found changes nothing and is passed over. Every changed record, its
// exceptions.tmp lines and the note of the renames to make are written as
// one at the end; the renames follow, then the CID requests.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "roster/import/ImportFile.h"
#include "roster/import/ImportPlan.h"
#include "roster/import/StaffLookUp.h"

namespace kvt {
struct ProgramState;
class StudentRecord;
}  // namespace kvt

namespace kvt::roster {

// A line refused (it does not read, its fields do not fit the plan, or
// taking it would harm another record), or a file step left for the next
// start (line 0). A student the file names but the student file lacks is
// no problem: it is passed over, as a district's file lists thousands.
struct ImportProblem {
  std::size_t line = 0;
  std::string text;
  std::size_t lines = 1;  // a record whose quoted field ran over several lines
};

enum class ImportEnd {
  Done,
  Stopped,      // Cancel in the spelling window: what was found before it is written
  WriteFailed,  // nothing written now (a journal left is finished at the next start)
};

struct ImportOutcome {
  ImportEnd end = ImportEnd::Done;
  std::uint32_t updated = 0;  // records whose bytes changed
  std::vector<ImportProblem> problems;
  std::string failure;  // WriteFailed: the file error as the user reads it
};

struct ImportRun {
  ImportPlan plan;
  const std::vector<ImportLine>* lines = nullptr;
  LookUpTable lookUp;
  bool clearClassLists = false;  // the user's Yes, carried out with the import's own write
};

ImportOutcome ImportData(ProgramState& s, const ImportRun& run);

// Why a name from the file may not be stored: a character the student
// file gives a meaning ("+" marks a deleted student for the start's order
// pass), or a name it keeps for its own records; nullopt when it may.
std::optional<std::string> ImportedNameRefusal(const std::string& name);

// The grade code of an imported grade: 0 to 14 (or "K", "KG") give one of
// "K123456789ABCDE"; anything else is no grade.
std::optional<char> ImportedGradeCode(const std::string& value);

// The register with the sex letter put into the free place ("?") nearest
// the right end; nullopt when there is none (no flag is ever replaced).
// A register that holds the letter already comes back as it is.
std::optional<std::string> WithSexFlag(const std::string& reg, char letter);
// The same for a flag register code, nearest the left end.
std::optional<std::string> WithGroupFlag(const std::string& reg, char letter);

// The closing message: "Your data has been imported..." or "No records
// were changed...".
std::string ImportReportText(const ImportOutcome& outcome);
// The lines refused (the first 20 and how many more), told after the
// closing message; "" when there are none.
std::string ImportProblemsText(const ImportOutcome& outcome);

}  // namespace kvt::roster
