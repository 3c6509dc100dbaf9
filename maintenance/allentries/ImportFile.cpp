#include "maintenance/allentries/ImportFile.h"

#include "data/HistoryEntry.h"
#include "platform/text/ByteText.h"
#include "platform/text/CsvRead.h"
#include "platform/text/Utf8Text.h"

namespace kvt::maintenance {

namespace {

constexpr std::size_t kStudentFields = 7;
constexpr std::size_t kEntryFields = 15;  // through the description

}  // namespace

ImportFile ReadImportFile(const std::vector<std::string>& lines) {
  ImportFile out;
  const auto refuse = [&](std::size_t n, std::string why) {
    out.lines.clear();
    out.refusedLine = n;
    out.why = std::move(why);
    return out;
  };
  for (std::size_t n = 1; n <= lines.size(); ++n) {
    std::string_view text = lines[n - 1];
    // A spreadsheet that saved the export again may put a byte order mark first.
    if (n == 1 && text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    CsvLine read = ReadCsvLine(text, ',');
    if (read.end != CsvLineEnd::Read) return refuse(n, std::string(CsvLineProblem(read.end)));
    for (std::string& cell : read.fields) cell = FormulaGuardRemoved(cell);
    const std::vector<std::string>& f = read.fields;
    if (f.size() < kStudentFields + 1) return refuse(n, "the line has too few fields");
    ImportLine line;
    line.studentId = RTrim(f[0]);
    line.name = f[1] + " " + f[2];
    line.entry = f[kStudentFields];
    if (!line.entry.empty()) {
      if (line.entry.size() != HistoryEntry::kWidth) return refuse(n, "the entry is not 8 characters");
      if (f.size() < kEntryFields) return refuse(n, "the line has too few fields");
      line.hasNote = f[8] == "yes";
      line.dateText = f[9];
      line.description = f[kEntryFields - 1];
      const bool notePath = f.back().rfind("][", 0) == 0;
      if (line.hasNote && notePath) line.notePath = f.back().substr(2);
      // The writer's station decides whether time and location stand
      // before the value: the line's length tells, not this station.
      if (f.size() - (notePath ? 1 : 0) >= kEntryFields + 3) {
        line.time = f[kEntryFields];
        line.location = f[kEntryFields + 1];
      }
    }
    out.lines.push_back(std::move(line));
  }
  return out;
}

}  // namespace kvt::maintenance
