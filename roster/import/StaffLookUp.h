#pragma once
// The staff look-up table of an import: each staff name the file writes
// for a roll or advisor teacher, with the staff code the user gave it.
// Kept in LookUp.tmp between imports, one row a line, the name as one CSV
// field (a name from a Tab file may hold commas), a comma, the code.

#include <optional>
#include <string>
#include <vector>

#include "roster/import/ImportFile.h"
#include "roster/import/ImportPlan.h"

namespace kvt {
class FileSystem;
struct ProgramState;
}  // namespace kvt

namespace kvt::roster {

inline constexpr const char* kLookUpFile = "LookUp.tmp";

struct LookUpRow {
  std::string name, code;
};
using LookUpTable = std::vector<LookUpRow>;

// The code of the first row of this name (exact text).
std::optional<std::string> LookUpCode(const LookUpTable& table, const std::string& name);

// The rows of LookUp.tmp; a line that does not read as a name and a code is passed over.
LookUpTable ReadLookUpFile(const FileSystem& fs);
// The table written whole (a work file, then a rename). FileError when it fails.
void WriteLookUpFile(FileSystem& fs, const LookUpTable& table);

enum class LookUpEnd {
  Complete,    // every staff name of the file has a code
  Unanswered,  // a question was left empty: the saved rows stay in LookUp.tmp
  Stopped,     // Cancel on a code refused
  Failed,      // a file could not be written; the user was told
};

// BuildLookUp: offers the saved table, then asks a code for each staff
// name of the file's roll and advisor columns that has none, adding a
// code new to the school to the staff table and teacher.dat, and saving
// the table after each code. Nothing of the student file is touched.
LookUpEnd BuildLookUp(ProgramState& s, const ImportPlan& plan, const std::vector<ImportLine>& lines,
                      LookUpTable& table);

}  // namespace kvt::roster
