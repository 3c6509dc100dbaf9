/*
 * Builds the table that turns teacher names from an import file into staff codes. BuildLookUp goes
 * through the staff columns and has AskCode question the user about each name not yet in the
 * table; a new code is also added to the staff table. The table is kept in a file, so that an
 * unfinished round of questions can be taken up again later.
 */
#include "roster/import/StaffLookUp.h"

#include "core/lookup/StaffLookup.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "core/settings/StaffCodeAdd.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "platform/text/CsvText.h"
#include "state/ProgramState.h"

namespace kvt::roster {
namespace {

// The name of another row that has this code.
std::optional<std::string> NameWithCode(const LookUpTable& table, const std::string& code) {
  for (const LookUpRow& row : table)
    if (row.code == code) return row.name;
  return std::nullopt;
}

enum class StaffCodeAnswer { Given, Unanswered, Stopped, Failed };

// Asks until the name has a code the table or the staff table can take.
StaffCodeAnswer AskCode(ProgramState& s, const std::string& name, LookUpTable& table) {
  // Each continue asks again for the same name; the ways out are a code given, no answer, a stop
  // and a file error.
  for (;;) {
    // The suggested code is the name's first four characters in lower case: "Smith Ann" suggests
    // "smit".
    const std::optional<std::string> typed =
        AskText(s, "Enter the code for " + name, "Building Look Up table", AsciiLower(name.substr(0, 4)));
    if (!typed || Trim(*typed).empty()) return StaffCodeAnswer::Unanswered;
    const std::string code = AsciiLower(RTrim(Trim(*typed)));
    // Two names may share a code if the user agrees. The code is in the table already, so it skips
    // the checks below and is not added to the staff table again.
    if (const std::optional<std::string> other = NameWithCode(table, code)) {
      if (!AskYes(s, "This code is already being used with " + *other + ". Do you also want to use it with " + name + "?",
                  "Code Conflict"))
        continue;
      table.push_back({name, code});
      return StaffCodeAnswer::Given;
    }
    if (!IsStaffCodeText(code)) {
      const ui::MsgResult again = Ask(s, *typed + " contains an illegal character, please use only letters of the alphabet.",
                                      ui::MsgButtons::OKCancel, ui::MsgIcon::None, "Please try again.");
      // Cancel here stops the whole building of the table, while an empty answer above counts as
      // unanswered.
      if (again != ui::MsgResult::OK) return StaffCodeAnswer::Stopped;
      continue;
    }
    if (code.size() > kStaffCodeMostCharacters) {
      Tell(s, StaffCodeTooLongText(code), ui::MsgIcon::Exclamation, "Please try again.");
      continue;
    }
    try {
      // A code the staff table knows is used as it is; only an unknown one is added, which fails
      // when no key with its first letter is left.
      if (!StaffKeyOfCode(s.core.StaffTable, code)) {
        const StaffAdd added = AddStaffCode(s, code);
        if (added.end == StaffAddEnd::NoKeyLeft) {
          Tell(s, "Every staff key beginning with " + code.substr(0, 1) + " is taken: please choose another code.",
               ui::MsgIcon::Exclamation, "Please try again.");
          continue;
        }
      }
      WriteLookUpFile(s.fs, table);
    } catch (const FileError& e) {
      Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Critical, "Building Look Up table");
      // Either the staff table or the look-up file could not be written; the name gets no row.
      return StaffCodeAnswer::Failed;
    }
    table.push_back({name, code});
    return StaffCodeAnswer::Given;
  }
}

}  // namespace

std::optional<std::string> LookUpCode(const LookUpTable& table, const std::string& name) {
  // Names match by exact text, case included, so two spellings of one teacher need a row each.
  for (const LookUpRow& row : table)
    if (row.name == name) return row.code;
  return std::nullopt;
}

LookUpTable ReadLookUpFile(const FileSystem& fs) {
  LookUpTable table;
  for (const std::string& line : ReadLines(fs, kLookUpFile)) {
    const CsvLine read = ReadCsvLine(line, ',');
    // Damaged rows and rows without a name are passed over; the cost is only that such a name is
    // asked about again.
    if (read.end != CsvLineEnd::Read || read.fields.size() != 2 || read.fields[0].empty()) continue;
    table.push_back({read.fields[0], AsciiLower(Trim(read.fields[1]))});
  }
  return table;
}

void WriteLookUpFile(FileSystem& fs, const LookUpTable& table) {
  std::vector<std::string> lines;
  lines.reserve(table.size());
  // A name may hold a comma, as in "Smith, Ann", and goes through CsvField so that the row still
  // reads back as two fields.
  for (const LookUpRow& row : table) lines.push_back(CsvField(row.name) + "," + row.code);
  ReplaceLines(fs, kLookUpFile, lines);
}

LookUpEnd BuildLookUp(ProgramState& s, const ImportPlan& plan, const std::vector<ImportLine>& lines,
                      LookUpTable& table) {
  // On No, or without a file, the table stays as the caller passed it in.
  if (s.fs.FileExists(kLookUpFile) &&
      AskYes(s, "A partial staff look up table has been found. Would you like to continue to use it?", "Good News!"))
    table = ReadLookUpFile(s.fs);
  std::vector<std::size_t> staffColumns;
  for (const char letter : {'r', 'a'})
    if (const std::optional<std::size_t> at = plan.ColumnOf(letter)) staffColumns.push_back(*at);
  for (const ImportLine& line : lines) {
    if (line.end != CsvLineEnd::Read) continue;
    for (const std::size_t column : staffColumns) {
      // The field count is not checked before this step, so a line may be too short to have the
      // column.
      if (column >= line.values.size()) continue;
      const std::string& name = line.values[column];
      // An empty value changes nothing, so it needs no code.
      if (name.empty() || LookUpCode(table, name)) continue;
      switch (AskCode(s, name, table)) {
        case StaffCodeAnswer::Given: break;
        case StaffCodeAnswer::Unanswered: return LookUpEnd::Unanswered;
        case StaffCodeAnswer::Stopped: return LookUpEnd::Stopped;
        case StaffCodeAnswer::Failed: return LookUpEnd::Failed;
      }
    }
  }
  try {
    // Runs even when no question was needed, and holds every row, the last one answered included.
    WriteLookUpFile(s.fs, table);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Critical, "Building Look Up table");
    return LookUpEnd::Failed;
  }
  return LookUpEnd::Complete;
}

}  // namespace kvt::roster
