#pragma once
// The phone-dialer export's lines: the phone list's own lines (name cut or
// padded to 24, then the ID), and one export line a student in the site's
// dialer profile. Every profile but the fixed columns writes each field
// through the one CSV writer and its formula guard (a lone ID too: "=1+2"
// or a quote in an ID would run or break the file); the fixed columns make
// control characters blanks and put the guard's apostrophe inside the
// column's width, so the columns stay where the dialer reads them.

#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "data/StudentRecord.h"
#include "platform/text/CsvText.h"

namespace kvt {

enum class DialerProfile { Standard, LevelList, AlertNow, IdList, SchoolMessenger, FixedColumns };

// "Standard", "levellist" ...; Standard for anything else.
DialerProfile DialerProfileNamed(std::string_view name);

// Whether the profile writes from the student's record (else from the list line alone).
bool ProfileReadsRecord(DialerProfile profile);

inline constexpr std::size_t kDialerNameWidth = 24;

std::string PhoneListLine(std::string_view name, std::string_view id);
std::string NamePartOf(std::string_view line);  // characters 1 to 24
std::string IdPartOf(std::string_view line);    // from character 25 on

// The phone list's lines from the member grid's rows: name and ID, only
// the rows whose status begins "owes" when onlyOwes.
struct DialerGridRow {
  std::string name, id, status;
};
std::vector<std::string> PhoneListLines(const std::vector<DialerGridRow>& rows, bool onlyOwes);

// "Sort List": whole lines alphabetically, letter case ignored.
void SortPhoneList(std::vector<std::string>& lines);

// The remove button's caption for a clicked line: "Remove " and the word
// after the line's first blank, up to the next blank.
std::string RemoveCaptionFor(std::string_view line);

// "View Record"'s match: the trimmed IDs equal, or the record's ID is the
// list's with one or more of its leading zeros removed.
bool ViewRecordIdsMatch(std::string_view listId, std::string_view recordId);

// The file name typed, with ".txt" appended when it has no "."; nothing
// when it is empty after leading blanks.
std::optional<std::string> DialerFileName(std::string_view typed);

// The FixedColumns match: the trimmed texts equal, or both all digits and
// equal in value ("00123" and "123"); "KVT12" matches only "KVT12".
bool FixedColumnsIdsMatch(std::string_view listId, std::string_view recordId);

// The key two IDs share exactly when FixedColumnsIdsMatch matches them; empty
// for a blank ID, which matches nothing.
std::string FixedColumnsIdKey(std::string_view id);

// What the line of one student needs beyond the list line and the record.
struct DialerContext {
  std::string today;         // dt: "09-15-21"
  std::string shortDate;     // the system's short date form
  int levelNumber = 0;       // 1 to 4 for the default titles, else 0
  std::string stageTitle;    // the title of the student's highest stage (1 when none)
  CsvFormulas formulas = CsvFormulas::AsTyped;
};

struct DialerLine {
  std::string line;
  std::string noBlankMessage;  // a one-word name where the profile wants two: told after the export
};

// record: the student the ID part names, for the profiles that read it.
DialerLine DialerExportLine(DialerProfile profile, const std::string& listLine, const StudentRecord* record,
                            const DialerContext& context);

// Names a hard-copy column holds for n lines that fit the page: four columns of equal length.
int HardCopyColumnLength(int n);

}  // namespace kvt
