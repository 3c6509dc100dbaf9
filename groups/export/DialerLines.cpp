/*
 * Builds and takes apart the text lines of the phone list, and turns one list line with its
 * student's record into one export line. The list line is the common form: a name of fixed width
 * with the ID behind it, so PhoneListLine, NamePartOf and IdPartOf must agree on kDialerNameWidth.
 * DialerExportLine picks the fields by profile and sends them through the CSV writer or through
 * fixed columns. The code touches neither files nor program state; what it needs of them arrives
 * in the DialerContext.
 */
#include "groups/export/DialerLines.h"

#include <algorithm>

#include "core/lookup/NameForms.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

// Cuts or pads to exactly width bytes: "Ann" at width 5 gets two blanks, and "Annabel" becomes
// "Annab".
std::string Fitted(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// A fixed column: a control character (a Tab a spreadsheet would split at,
// a line end) made a blank, and, under the guard, a text a spreadsheet
// would run given its apostrophe inside the width, so every later column
// keeps its place.
std::string FixedColumn(std::string_view text, std::size_t width, CsvFormulas formulas) {
  std::string plain(text.substr(0, width));
  for (char& c : plain)
    if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') c = ' ';
  // The apostrophe takes a place of its own, so a text that fills the column loses its last
  // character: "=1+23" at width 5 becomes "'=1+2".
  if (formulas == CsvFormulas::Guarded && NeedsFormulaGuard(plain)) return Fitted("'" + plain, width);
  return Fitted(plain, width);
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string WithoutLeadingZeros(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  // All zeros become a single "0", so "0" and "000" count as the same number and the result is
  // never empty.
  return first == std::string_view::npos ? "0" : std::string(digits.substr(first));
}

std::string FirstWord(std::string_view text) { return std::string(text.substr(0, text.find(' '))); }

std::string NoBlankMessage(const std::string& name) {
  return name + "'s name does not include a space. Please correct and then try again.";
}

}  // namespace

DialerProfile DialerProfileNamed(std::string_view name) {
  const std::string lower = AsciiLower(Trim(name));
  if (lower == "levellist") return DialerProfile::LevelList;
  if (lower == "alertnow") return DialerProfile::AlertNow;
  if (lower == "idlist") return DialerProfile::IdList;
  if (lower == "schoolmessenger") return DialerProfile::SchoolMessenger;
  if (lower == "fixedcolumns") return DialerProfile::FixedColumns;
  return DialerProfile::Standard;
}

bool ProfileReadsRecord(DialerProfile profile) {
  return profile != DialerProfile::Standard && profile != DialerProfile::IdList;
}

std::string PhoneListLine(std::string_view name, std::string_view id) { return Fitted(name, kDialerNameWidth) + std::string(id); }
std::string NamePartOf(std::string_view line) { return std::string(line.substr(0, kDialerNameWidth)); }
std::string IdPartOf(std::string_view line) {
  return line.size() > kDialerNameWidth ? std::string(line.substr(kDialerNameWidth)) : std::string();
}

std::vector<std::string> PhoneListLines(const std::vector<DialerGridRow>& rows, bool onlyOwes) {
  std::vector<std::string> lines;
  for (const DialerGridRow& row : rows) {
    // The first row without a name ends the list; rows after it are not looked at, even if they
    // have names.
    if (row.name.empty()) break;
    if (onlyOwes && !row.status.starts_with("owes")) continue;
    lines.push_back(PhoneListLine(row.name, RTrim(row.id)));
  }
  return lines;
}

void SortPhoneList(std::vector<std::string>& lines) {
  // Stable, so lines that differ only in letter case stay in the order they had. As the name comes
  // first in a line, the ID decides only between equal names.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const std::string& a, const std::string& b) { return AsciiLower(a) < AsciiLower(b); });
}

std::string RemoveCaptionFor(std::string_view line) {
  const std::size_t blank = line.find(' ');
  // For "Doe, Jane" the caption is "Remove Jane". A line without a blank gives the bare "Remove ".
  if (blank == std::string_view::npos) return "Remove ";
  const std::string_view rest = line.substr(blank + 1);
  return "Remove " + std::string(rest.substr(0, rest.find(' ')));
}

bool ViewRecordIdsMatch(std::string_view listId, std::string_view recordId) {
  const std::string wanted = Trim(listId), held = Trim(recordId);
  if (wanted.empty() || held.empty()) return false;
  if (wanted == held) return true;
  // Zeros come off the list's ID only. "0012" in the list matches a record's "012" or "12", but
  // "12" in the list does not match a record's "0012". The last character always stays, so "000"
  // ends at "0".
  std::string_view shorter = wanted;
  while (shorter.size() > 1 && shorter.front() == '0') {
    shorter.remove_prefix(1);
    if (shorter == held) return true;
  }
  return false;
}

std::optional<std::string> DialerFileName(std::string_view typed) {
  // Only tests for a name of nothing but blanks. Leading blanks are not removed from the name
  // returned.
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  std::string name(typed);
  if (name.find('.') == std::string::npos) name += ".txt";
  return name;
}

std::string FixedColumnsIdKey(std::string_view id) {
  const std::string trimmed = Trim(id);
  if (trimmed.empty()) return "";
  // The prefix keeps "#123" (a text ID) apart from the number 123.
  return AllDigits(trimmed) ? "#" + WithoutLeadingZeros(trimmed) : "=" + trimmed;
}

bool FixedColumnsIdsMatch(std::string_view listId, std::string_view recordId) {
  const std::string a = FixedColumnsIdKey(listId);
  return !a.empty() && a == FixedColumnsIdKey(recordId);
}

DialerLine DialerExportLine(DialerProfile profile, const std::string& listLine, const StudentRecord* record,
                            const DialerContext& context) {
  const std::string id = IdPartOf(listLine);
  const std::string name = record ? RTrim(record->Name()) : std::string();
  const std::string phone = record ? record->Phone() : std::string();
  const auto csv = [&context](const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) line += (line.empty() ? "" : ",") + CsvField(field, context.formulas);
    return line;
  };
  // A one-word name is the last name alone: the line keeps its fields and
  // the rest of the list is written; the user is told to correct it.
  const std::string noBlank = name.find(' ') == std::string::npos ? NoBlankMessage(name) : std::string();
  switch (profile) {
    case DialerProfile::Standard: return {csv({id}), {}};
    case DialerProfile::IdList: return {csv({RTrim(id)}), {}};
    case DialerProfile::LevelList: return {csv({id, context.today, std::to_string(context.levelNumber)}), {}};
    case DialerProfile::AlertNow: {
      // Only a name with a blank is turned. The third field is the first word of the turned name,
      // so a one-word name appears in both fields.
      const std::string turned = noBlank.empty() ? SwappedNameOrder(name) : name;
      return {csv({turned, RTrim(phone), FirstWord(turned), AsciiLower(context.stageTitle)}), noBlank};
    }
    case DialerProfile::SchoolMessenger: {
      // The first blank divides the name: "Doe Jane Ann" gives the last name "Doe" and the first
      // name "Jane Ann". Without a blank, substr up to npos takes the whole name as the last name.
      const std::size_t blank = name.find(' ');
      const std::string last = name.substr(0, blank);
      const std::string first = blank == std::string::npos ? std::string() : name.substr(blank + 1);
      return {csv({RTrim(id), last, first, Fitted(phone, 14)}), noBlank};
    }
    case DialerProfile::FixedColumns: {
      // The name comes from the list line here, not from the record, so it is already limited to
      // 24 characters and is divided at its comma instead of a blank.
      const std::string part = NamePartOf(listLine);
      const std::size_t comma = part.find(',');
      // A one-word name is a last name with the first name left blank.
      const std::string last = comma == std::string::npos ? RTrim(part) : part.substr(0, comma);
      const std::string first =
          comma == std::string::npos ? std::string() : Trim(part.substr(comma + 1));
      std::string digits;
      for (const char c : phone)
        if (c != '-') digits += c;
      const std::string flags = record ? record->FlagRegister() : std::string();
      // M is looked for first, so flags holding both letters give "M". Each text is three
      // characters wide, as this column does not pass through FixedColumn.
      const std::string sex = flags.find('M') != std::string::npos   ? "M  "
                              : flags.find('F') != std::string::npos ? "F  "
                                                                     : "?  ";
      const CsvFormulas f = context.formulas;
      // The widths 12, 25, 15, 15 and 3 add up to 70, so the date starts at character 71. It comes
      // last and is not padded.
      return {FixedColumn(id, 12, f) + FixedColumn(AsciiUpper(last), 25, f) + FixedColumn(AsciiUpper(first), 15, f) +
                  FixedColumn(digits, 15, f) + sex + context.shortDate,
              {}};
    }
  }
  return {id, {}};
}

// Rounds a quarter of n up: 8 names give 2 a column, 9 give 3. With 9 names three columns are full
// and the fourth stays empty.
int HardCopyColumnLength(int n) { return n <= 0 ? 0 : (n - 1) / 4 + 1; }

}  // namespace kvt
