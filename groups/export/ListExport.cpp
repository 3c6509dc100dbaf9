#include "groups/export/ListExport.h"

#include <algorithm>

#include "core/calendar/DayCode.h"
#include "platform/text/ByteText.h"
#include "platform/text/PlainFileName.h"

namespace kvt {
namespace {

constexpr std::size_t kFirstChosen = 2, kStatusColumn = 10;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void RemoveAll(std::string& text, char c) { std::erase(text, c); }

}  // namespace

std::string ListHeadingLine(const ListHeadingWords& words, const ChosenColumns& chosen) {
  const std::string headings[kMemberColumns] = {"",     "",         words.phone, "Stu. ID",  words.level, "Roll",
                                                "Advisor", words.grade, "Day Back", "Total DM", "Status"};
  std::string line = "Last Name,First Name";
  for (std::size_t col = kFirstChosen; col <= kStatusColumn; ++col)
    if (chosen[col]) line += "," + CsvField(headings[col]);
  return line;
}

std::string ListMemberLine(const MemberRow& row, const ChosenColumns& chosen, CsvFormulas formulas) {
  // The grid shows the records' fixed-width fields: their padding, and the
  // blank after the name's comma, are no part of a value.
  const std::string& name = row[1];
  const std::size_t comma = name.find(',');
  // A name without its comma still fills both name fields, so the columns stay under their headings.
  std::string line = comma == std::string::npos ? CsvField(RTrim(name), formulas) + ","
                                                : CsvField(RTrim(name.substr(0, comma)), formulas) + "," +
                                                      CsvField(Trim(name.substr(comma + 1)), formulas);
  for (std::size_t col = kFirstChosen; col <= kStatusColumn; ++col)
    if (chosen[col]) line += "," + CsvField(RTrim(row[col]), formulas);
  return line;
}

std::string ProposedListName(const std::string& title) {
  std::string name = title;
  if (name.find('-') == 1) name.erase(0, 2);
  ReplaceAll(name, ": ", "-");
  RemoveAll(name, '?');
  RemoveAll(name, '*');
  while (!name.empty() && name.front() == '-') {
    name.erase(0, 1);
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  }
  RemoveAll(name, ' ');
  if (name.starts_with("Currentstatus-")) name.erase(0, 14);
  return name;
}

std::optional<std::string> ListFileName(const std::string& typed) {
  std::string name = typed;
  std::replace(name.begin(), name.end(), ':', '-');
  if (!IsPlainFileName(name)) return std::nullopt;
  return name;
}

std::string WebListExpiry(int todayNumber, int days) { return days > 0 ? DayCodeOf(todayNumber + days) : "XX"; }

std::string WebListFile(const std::string& webPath, const std::string& expiry, const std::string& name) {
  return webPath + "flag." + expiry + name + ".txt";
}

std::optional<std::string> ClassListFile(const std::string& webList, const std::string& code) {
  const std::string name = Trim(code) + "'s class list";
  if (!IsPlainFileName(name)) return std::nullopt;
  const std::size_t folderEnd = webList.find_last_of("\\/");
  const std::string folder = folderEnd == std::string::npos ? "" : webList.substr(0, folderEnd + 1);
  const std::string file = webList.substr(folder.size());
  const std::string expiry = file.size() >= 7 ? file.substr(5, 2) : "XX";
  return folder + "flag." + expiry + name + ".txt";
}

std::vector<CodeRun> RunsByCode(const std::vector<MemberRow>& rows, std::size_t codeColumn) {
  std::vector<CodeRun> runs;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (runs.empty() || rows[k][codeColumn] != runs.back().code) runs.push_back({rows[k][codeColumn], k, k});
    runs.back().end = k + 1;
  }
  return runs;
}

}  // namespace kvt
