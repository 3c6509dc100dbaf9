/*
 * Counts how often two kinds of grid value occur together and writes the counts as comma-separated
 * lines. MakeCrossTable turns each kind into a grid column, gathers the distinct texts of both
 * columns, then adds each row to the cell of its pair. Column values may be sort keys or long item
 * texts, so a separate list of headings is made for display and export.
 */
#include "analysis/custom/CrossTab.h"

#include <algorithm>
#include <unordered_map>

#include "analysis/ExportLines.h"
#include "platform/text/ByteText.h"
#include "platform/text/CsvText.h"

namespace kvt {
namespace {

constexpr const char* kKindLabels[kCrossKinds] = {"Name", "Date", "Staff", "Infraction", "Time", "Location", "Grade"};
constexpr int kKindColumns[kCrossKinds] = {kCustomName, kCustomDate, kCustomStaff, kCustomItem,
                                           kCustomTime, kCustomLocation, kCustomGrade};
constexpr int kTimeKind = 4, kInfractionKind = 3;

// Out-of-range kinds are pulled to the nearest end, so -1 reads as 0 and 9 as 6, and the tables
// are not indexed outside their bounds.
int KindAt(int kind) { return std::clamp(kind, 0, kCrossKinds - 1); }

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search goes on after the inserted text, so a run of blanks is halved rather than
  // collapsed: three become two.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Each text once (case counts), in case-folded order, and where each stands.
struct Distinct {
  std::vector<std::string> values;
  std::unordered_map<std::string, std::size_t> at;
};
Distinct DistinctTexts(const CustomRows& rows, int col) {
  Distinct d;
  for (const CustomRow& r : rows)
    if (d.at.emplace(r.cells[static_cast<std::size_t>(col)], 0).second) d.values.push_back(r.cells[static_cast<std::size_t>(col)]);
  // Texts differing only in case remain separate values and, the sort being stable, keep the order
  // in which they were first met.
  std::stable_sort(d.values.begin(), d.values.end(), [](const std::string& a, const std::string& b) { return AsciiFoldedLess(a, b); });
  // The 0 stored while gathering was a placeholder; the true index is known once the values are
  // sorted.
  for (std::size_t i = 0; i < d.values.size(); ++i) d.at[d.values[i]] = i;
  return d;
}

}  // namespace

const char* CrossKindLabel(int kind) { return kKindLabels[KindAt(kind)]; }
int CrossRowColumn(int kind) { return kKindColumns[KindAt(kind)]; }
// Keys starting "AM", "MM", "PM" and "ZZZZ" sort in that order, which the shown times would not.
int CrossColumnColumn(int kind) { return KindAt(kind) == kTimeKind ? kCustomTimeKey : kKindColumns[KindAt(kind)]; }

std::string InfractionHeading(const std::string& text) {
  std::string t = LTrim(AsciiUpper(text));
  // Blanks around the marks make "/" and "-" words of their own, so the loop below keeps them as
  // it keeps a first letter.
  ReplaceAll(t, "/", " ~ ");
  ReplaceAll(t, "-", " ` ");
  ReplaceAll(t, "  ", " ");
  if (t.size() < 2) return t;
  t[1] = '-';
  // t[n] is the first letter of the word being shortened. "F-FIGHTING ~ PHYSICAL AGGRESSION"
  // becomes "F-F~ PHYSICAL AGGRESSION", then "F-F~PHYSICAL AGGRESSION", then "F-F~PAGGRESSION",
  // which the resize cuts to "F-F~PA".
  std::size_t n = 2;
  for (std::size_t blank = t.find(' '); blank != std::string::npos; blank = t.find(' ')) {
    if (blank < n + 1) {  // a blank inside the kept part is dropped, never kept for ever
      t.erase(blank, 1);
      continue;
    }
    ++n;
    t = t.substr(0, n) + t.substr(blank + 1);
  }
  // After a trailing blank n + 1 can pass the length; without the minimum the resize would add
  // null characters.
  t.resize(std::min(t.size(), n + 1));
  std::replace(t.begin(), t.end(), '~', '/');
  std::replace(t.begin(), t.end(), '`', '-');
  return t;
}

std::string TimeKeyHeading(const std::string& key) {
  if (key == "ZZZZ") return "n/a";
  if (key.starts_with("AM") || key.starts_with("PM")) return key.substr(2) + " " + key.substr(0, 2);
  if (key.starts_with("MM")) return key.substr(2) + " PM";
  return key;
}

CrossTable MakeCrossTable(const CustomRows& rows, int rowKind, int columnKind) {
  CrossTable table;
  table.rowKind = CrossKindLabel(rowKind);
  table.columnKind = CrossKindLabel(columnKind);
  const int yCol = CrossRowColumn(rowKind), xCol = CrossColumnColumn(columnKind);
  const Distinct ys = DistinctTexts(rows, yCol), xs = DistinctTexts(rows, xCol);
  table.rowValues = ys.values;
  table.columnValues = xs.values;
  for (const std::string& x : xs.values) {
    const int kind = KindAt(columnKind);
    // Columns are told apart by value, so two items shortened to the same heading still have a
    // column each.
    table.columnHeadings.push_back(kind == kTimeKind ? TimeKeyHeading(x) : kind == kInfractionKind ? InfractionHeading(x) : x);
  }
  table.counts.assign(ys.values.size(), std::vector<long>(xs.values.size(), 0));
  for (const CustomRow& r : rows)
    ++table.counts[ys.at.at(r.cells[static_cast<std::size_t>(yCol)])][xs.at.at(r.cells[static_cast<std::size_t>(xCol)])];
  return table;
}

std::vector<std::string> CrossTableCsvLines(const CrossTable& table, CsvFormulas formulas) {
  const auto quoted = [formulas](const std::string& cell) { return QuotedCsvField(cell, formulas); };
  std::string heading = quoted("");
  for (const std::string& h : table.columnHeadings) heading += "," + quoted(h);
  std::vector<std::string> lines = {heading};
  for (std::size_t r = 0; r < table.rowValues.size(); ++r) {
    std::string line = quoted(table.rowValues[r]);
    for (const long n : table.counts[r]) line += "," + quoted(std::to_string(n));
    lines.push_back(std::move(line));
  }
  return lines;
}

bool ExportCrossTable(ProgramState& s, const std::string& path, const CrossTable& table) {
  return WriteExportLines(s, path, CrossTableCsvLines(table, ExportFormulas(s.install)));
}

}  // namespace kvt
