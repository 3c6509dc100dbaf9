/*
 * Answers questions about the columns the user described, and holds two gates: CheckImportStart
 * judges the plan once before the import begins, and LineRefusal judges each line against it. A
 * column's letter gives its meaning, and its tick decides separately whether the field may change.
 */
#include "roster/import/ImportPlan.h"

#include "platform/text/ByteText.h"

namespace kvt::roster {

std::optional<std::size_t> ImportPlan::ColumnOf(char letter) const {
  for (std::size_t k = 0; k < columns.size(); ++k)
    if (columns[k].letter == letter) return k;
  return std::nullopt;
}

bool ImportPlan::MayChange(char letter) const {
  const std::optional<std::size_t> at = ColumnOf(letter);
  return at && columns[*at].mayChange;
}

std::string ImportPlan::Code() const {
  std::string code;
  // Columns n, l, f give "#lf" when the ID may change and "nlf" when it may not.
  for (const ImportColumn& c : columns) code += c.letter == 'n' && c.mayChange ? '#' : c.letter;
  return code;
}

std::optional<std::string> LineRefusal(const ImportPlan& plan, const ImportLine& line) {
  if (line.end != CsvLineEnd::Read) return std::string(CsvLineProblem(line.end));
  // The count must match exactly, because the import takes values by column position and a missing
  // field would shift the rest.
  if (line.values.size() != plan.FieldCount())
    return CsvFieldCountText(line.values.size(),
                             plan.FieldCount() == 1 ? std::string("1 is") : std::to_string(plan.FieldCount()) + " are");
  // An ignored field may hold what it likes (a note of several lines): nothing of it is stored.
  for (std::size_t col = 0; col < line.faults.size() && col < plan.columns.size(); ++col)
    if (line.faults[col] != CsvValueFault::None && plan.columns[col].letter != 'd')
      return CsvValueFaultText(col, line.faults[col]);
  return std::nullopt;
}

// Only the end of the path is compared, in any case, so the folder does not matter.
bool IsNamesFile(std::string_view path) { return AsciiLower(path).ends_with("addnames.csv"); }

std::optional<StartRefusal> CheckImportStart(const ImportPlan& plan) {
  bool anyChecked = false;
  // A tick on an ignored column does not count, as nothing of it would be stored.
  for (const ImportColumn& c : plan.columns) anyChecked = anyChecked || (c.mayChange && c.letter != 'd');
  if (!anyChecked) return StartRefusal{kNothingChecked, false};
  // Unequal means exactly one of the two names is present; a full name needs both.
  if (plan.Has('l') != plan.Has('f')) {
    std::string text = plan.Has('l') ? "The Wizard can not understand why you have included a last name and not a first."
                                     : "The Wizard can not understand why you have included a first name and not a last.";
    text += "\nPlease try again.";
    if (plan.Has('n')) text += "\nIf you are including Student ID numbers you can mark this one as 'ignore this'";
    return StartRefusal{text, true};
  }
  // Checked before the class lists are cleared or a code is asked for.
  if (plan.StaffChanges() && (plan.columns.empty() || plan.columns.front().letter != 'n'))
    return StartRefusal{kNeedsIdFirst, false};
  return std::nullopt;
}

}  // namespace kvt::roster
