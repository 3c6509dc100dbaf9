#pragma once
// What the import wizard learns in its steps: the meaning of each field of
// a line (one letter a field, in the file's order), which of them may
// change, how a flag register code is stored; and the checks made before
// anything is read or written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt::roster {

// The letters of the wizard's options in order: last name, first name,
// phone, grade, student ID, roll, advisor, ethnic code, sex, flag register
// code, ignored.
inline constexpr std::string_view kImportFieldLetters = "lfpgnraeszd";

enum class FlagCase { Upper, Lower, Either };

struct ImportColumn {
  char letter = 'd';
  bool mayChange = false;
};

struct ImportPlan {
  std::vector<ImportColumn> columns;
  FlagCase flagCase = FlagCase::Either;
  bool namesFile = false;  // addnames.csv: the names may change too

  // The column of the letter, nullopt when the file has none.
  std::optional<std::size_t> ColumnOf(char letter) const;
  bool Has(char letter) const { return ColumnOf(letter).has_value(); }
  bool MayChange(char letter) const;
  // Roll or advisor teachers change: the staff look-up table is needed.
  bool StaffChanges() const { return MayChange('r') || MayChange('a'); }
  // The ID may change: students are then found by name.
  bool IdMayChange() const { return MayChange('n'); }
  // The field-order code as the wizard keeps it ("n" turned "#" when the ID may change).
  std::string Code() const;
};

// The file is the one whose names may be imported.
bool IsNamesFile(std::string_view path);

struct StartRefusal {
  std::string message;
  bool closesWizard = false;  // else the wizard stays on its step
};

inline constexpr const char* kNothingChecked = "Please check the box above for the data you are trying to import.";
inline constexpr const char* kNeedsIdFirst =
    "We're sorry we cannot import staff codes unless the first column of your import file is the student ID number.";

// The checks of "Next >>>", before any question is asked or any record
// touched: a checked box, both names or neither, and, when staff data
// changes, the student ID in the first column.
std::optional<StartRefusal> CheckImportStart(const ImportPlan& plan);

}  // namespace kvt::roster
