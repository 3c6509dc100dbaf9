#pragma once
// ImportData: the import itself. Each line finds its student by ID (or by
// name through the look-up's import mode) and changes the fields the user
// allowed, on a copy of the record; a line that cannot be applied whole
// (a line that does not read, an ID that names no file or is another
// student's) changes nothing and is listed. Every changed record, its
// exceptions.tmp lines and the note of the renames to make are written as
// one at the end; the renames follow, then the CID requests.

#include <cstddef>
#include <cstdint>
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

struct ImportProblem {
  std::size_t line = 0;
  std::string text;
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

// The grade code of an imported grade: 0 to 14 (or "K", "KG") give one of
// "K123456789ABCDE"; anything else is no grade.
std::optional<char> ImportedGradeCode(const std::string& value);

// The register with the sex letter put into the free place ("?") nearest
// the right end; nullopt when there is none (no flag is ever replaced).
// A register that holds the letter already comes back as it is.
std::optional<std::string> WithSexFlag(const std::string& reg, char letter);
// The same for a flag register code, nearest the left end.
std::optional<std::string> WithGroupFlag(const std::string& reg, char letter);

// "Your data has been imported..." or "No records were changed...", and
// the problems listed after it (the first 20 and how many more).
std::string ImportReportText(const ImportOutcome& outcome);

}  // namespace kvt::roster
