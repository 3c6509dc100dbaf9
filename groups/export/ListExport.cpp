/*
 * Builds the text of an exported member list and the file names it goes under; nothing here opens
 * a file or talks to the user. The heading line and the member lines take the same chosen columns
 * in the same order, and every field passes through CsvField, so line and heading stay aligned.
 * The name functions turn a title or a typed name into a file name part, and the web folder
 * functions put an expiry code between "flag." and that name. RunsByCode tells a caller where to
 * split the rows into one list a code.
 */
#include "groups/export/ListExport.h"

#include <algorithm>

#include "core/calendar/DayCode.h"
#include "platform/text/ByteText.h"
#include "platform/text/PlainFileName.h"

namespace kvt {
namespace {

// Both line builders walk this range, ends included; columns 0 and 1 of chosen are not looked at,
// since the name is written in any case.
constexpr std::size_t kFirstChosen = 2, kStatusColumn = 10;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement is not itself replaced; from
  // must not be empty, or the loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void RemoveAll(std::string& text, char c) { std::erase(text, c); }

// A cell as the grid shows it. The guard looks past leading blanks (the
// first name's, a padded cell's) and goes right before what would run.
std::string ListCell(const std::string& text, CsvFormulas formulas) {
  if (formulas == CsvFormulas::AsTyped) return CsvField(text);
  // For a cell of blanks only the search gives npos; min turns it into the text's length, as
  // substr would throw on npos.
  const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
  return CsvField(text.substr(0, start) + FormulaSafeText(std::string_view(text).substr(start)));
}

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
  // The name as the grid shows it ("Adams, Amy") fills the two name fields,
  // the first name with its leading blank; a name without its comma still
  // fills both, so the columns stay under their headings.
  const std::string& name = row[1];
  // Only the first comma splits: "Adams, Amy, Jr" gives "Adams" and " Amy, Jr".
  const std::size_t comma = name.find(',');
  std::string line = comma == std::string::npos ? ListCell(name, formulas) + ","
                                                : ListCell(name.substr(0, comma), formulas) + "," +
                                                      ListCell(name.substr(comma + 1), formulas);
  for (std::size_t col = kFirstChosen; col <= kStatusColumn; ++col)
    if (chosen[col]) line += "," + ListCell(row[col], formulas);
  return line;
}

std::string ProposedListName(const std::string& title) {
  std::string name = title;
  // Drops a one-character prefix and its hyphen, "F-Girls" becoming "Girls"; a first hyphen
  // further on is kept.
  if (name.find('-') == 1) name.erase(0, 2);
  ReplaceAll(name, ": ", "-");
  RemoveAll(name, '?');
  RemoveAll(name, '*');
  // Hyphens and the blanks after them go in turn, so "- - Smith" ends as "Smith".
  while (!name.empty() && name.front() == '-') {
    name.erase(0, 1);
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  }
  RemoveAll(name, ' ');
  // Compared after the blanks are gone: "Current status: owes 2" is "Currentstatus-owes2" by now,
  // and its first 14 characters go.
  if (name.starts_with("Currentstatus-")) name.erase(0, 14);
  return name;
}

std::optional<std::string> ListFileName(const std::string& typed) {
  std::string name = typed;
  // Comes before the check, so a colon is mended while other unfit characters refuse the name.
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
  // Takes the two characters behind "flag.": "flag.ABowes2.txt" gives "AB". A file name under 7
  // characters has no such pair and gets "XX".
  const std::string expiry = file.size() >= 7 ? file.substr(5, 2) : "XX";
  return folder + "flag." + expiry + name + ".txt";
}

std::vector<CodeRun> RunsByCode(const std::vector<MemberRow>& rows, std::size_t codeColumn) {
  std::vector<CodeRun> runs;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // Only neighbouring rows are joined: codes A, A, B, A give runs 0-2, 2-3 and 3-4, with end one
    // past the last row. One run a code needs rows already grouped by code.
    if (runs.empty() || rows[k][codeColumn] != runs.back().code) runs.push_back({rows[k][codeColumn], k, k});
    runs.back().end = k + 1;
  }
  return runs;
}

}  // namespace kvt
