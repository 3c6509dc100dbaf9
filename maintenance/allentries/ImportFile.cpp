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
  return ReadImportFile(std::vector<std::string_view>(lines.begin(), lines.end()));
}

ImportFile ReadImportFile(std::span<const std::string_view> lines) {
  ImportFile out;
  out.lines.reserve(lines.size());
  const auto refuse = [&](std::size_t n, std::string why) {
    out.lines.clear();
    out.refusedLine = n;
    out.why = std::move(why);
    return out;
  };
  CsvLine read;  // one for the whole file: its fields keep their room
  for (std::size_t n = 1; n <= lines.size(); ++n) {
    std::string_view text = lines[n - 1];
    // A spreadsheet that saved the export again may put a byte order mark first.
    if (n == 1 && text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    if (ReadCsvLineInto(text, ',', read) != CsvLineEnd::Read) return refuse(n, std::string(CsvLineProblem(read.end)));
    for (std::string& cell : read.fields) RemoveFormulaGuard(cell);
    const std::vector<std::string>& f = read.fields;
    if (f.size() < kStudentFields + 1) return refuse(n, "the line has too few fields");
    ImportLine& line = out.lines.emplace_back();
    line.studentId = RTrim(f[0]);
    line.name.reserve(f[1].size() + 1 + f[2].size());
    line.name += f[1];
    line.name += ' ';
    line.name += f[2];
    line.entry = f[kStudentFields];
    if (line.entry.empty()) continue;
    if (line.entry.size() != HistoryEntry::kWidth) return refuse(n, "the entry is not 8 characters");
    if (f.size() < kEntryFields) return refuse(n, "the line has too few fields");
    line.hasNote = f[8] == "yes";
    line.dateText = f[9];
    line.description = f[kEntryFields - 1];
    const bool notePath = f.back().starts_with("][");
    if (line.hasNote && notePath) line.notePath = f.back().substr(2);
    // The writer's station decides whether time and location stand
    // before the value: the line's length tells, not this station.
    if (f.size() - (notePath ? 1 : 0) >= kEntryFields + 3) {
      line.time = f[kEntryFields];
      line.location = f[kEntryFields + 1];
    }
  }
  return out;
}

}  // namespace kvt::maintenance
