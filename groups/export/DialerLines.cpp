#include "groups/export/DialerLines.h"

#include "core/lookup/NameForms.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

std::string Fitted(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string WithoutLeadingZeros(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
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

std::string DialerField(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (c != ',' && c != '\r' && c != '\n') out += c;
  return out;
}

bool FixedColumnsIdsMatch(std::string_view listId, std::string_view recordId) {
  const std::string a = Trim(listId), b = Trim(recordId);
  if (a.empty() || b.empty()) return false;
  if (AllDigits(a) && AllDigits(b)) return WithoutLeadingZeros(a) == WithoutLeadingZeros(b);
  return a == b;
}

DialerLine DialerExportLine(DialerProfile profile, const std::string& listLine, const StudentRecord* record,
                            const DialerContext& context) {
  const std::string id = IdPartOf(listLine);
  const std::string name = record ? DialerField(RTrim(record->Name())) : std::string();
  const std::string phone = record ? DialerField(record->Phone()) : std::string();
  switch (profile) {
    case DialerProfile::Standard: return {id, {}};
    case DialerProfile::IdList: return {RTrim(id), {}};
    case DialerProfile::LevelList: return {id + "," + context.today + "," + std::to_string(context.levelNumber), {}};
    case DialerProfile::AlertNow: {
      if (name.find(' ') == std::string::npos) return {std::nullopt, NoBlankMessage(name)};
      const std::string turned = SwappedNameOrder(name);
      return {turned + "," + RTrim(phone) + "," + FirstWord(turned) + "," + AsciiLower(context.stageTitle), {}};
    }
    case DialerProfile::SchoolMessenger: {
      if (name.find(' ') == std::string::npos) return {std::nullopt, NoBlankMessage(name)};
      std::string listed = name;
      listed[listed.find(' ')] = ',';
      return {RTrim(id) + "," + listed + "," + Fitted(phone, 14), {}};
    }
    case DialerProfile::FixedColumns: {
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
      const std::string sex = flags.find('M') != std::string::npos   ? "M  "
                              : flags.find('F') != std::string::npos ? "F  "
                                                                     : "?  ";
      return {Fitted(id, 12) + Fitted(AsciiUpper(DialerField(last)), 25) + Fitted(AsciiUpper(DialerField(first)), 15) +
                  Fitted(digits, 15) + sex + context.shortDate,
              {}};
    }
  }
  return {id, {}};
}

int HardCopyColumnLength(int n) { return n <= 0 ? 0 : (n - 1) / 4 + 1; }

}  // namespace kvt
