#pragma once
// The phone-dialer export's lines: the phone list's own lines (name cut or
// padded to 24, then the ID), and one export line a student in the site's
// dialer profile. The profiles have no quoting, so a comma, CR or LF is
// taken out of every name and phone field.

#include <optional>
#include <string>
#include <string_view>

#include "data/StudentRecord.h"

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

// The text without commas, CR and LF.
std::string DialerField(std::string_view text);

// The FixedColumns match: the trimmed texts equal, or both all digits and
// equal in value ("00123" and "123"); "KVT12" matches only "KVT12".
bool FixedColumnsIdsMatch(std::string_view listId, std::string_view recordId);

// What the line of one student needs beyond the list line and the record.
struct DialerContext {
  std::string today;         // dt: "09-15-21"
  std::string shortDate;     // the system's short date form
  int levelNumber = 0;       // 1 to 4 for the default titles, else 0
  std::string stageTitle;    // the title of the student's highest stage (1 when none)
};

struct DialerLine {
  std::optional<std::string> line;  // nothing: the export stops at this student
  std::string stopMessage;          // the no-blank message
};

// record: the student the ID part names, for the profiles that read it.
DialerLine DialerExportLine(DialerProfile profile, const std::string& listLine, const StudentRecord* record,
                            const DialerContext& context);

// Names a hard-copy column holds for n lines that fit the page: four columns of equal length.
int HardCopyColumnLength(int n);

}  // namespace kvt
