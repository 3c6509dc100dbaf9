#include "maintenance/allentries/ImportFile.h"

#include "data/HistoryEntry.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/text/ByteText.h"
#include "platform/text/CsvText.h"
#include "platform/text/OutsideCsv.h"

namespace kvt::maintenance {

namespace {

constexpr std::size_t kStudentFields = 7;
constexpr std::size_t kEntryFields = 15;  // through the description
constexpr std::size_t kNoEntriesFields = 15;  // the seven, seven commas and "No entries for this record"

bool IsHeading(std::span<const std::string_view> values) {
  return IsCsvHeadingRow(values, {"id", "studentid", "lastname", "firstname", "grade", "roll", "advisor", "phone",
                                  "entry", "note", "date", "staff", "kind", "step", "code", "description", "time",
                                  "location", "value", "demerits", "notepath"});
}

// The fields the import takes (0-based): the ID, the entry, its note mark,
// date and description, time and location, the note path. The names only
// caption the wait window; the rest is the export's text for the reader.
bool Taken(std::size_t column, std::size_t fields, bool notePath) {
  if (column == 0 || (column >= kStudentFields && column <= kStudentFields + 2) || column == kEntryFields - 1) return true;
  if (notePath && column + 1 == fields) return true;
  return fields - (notePath ? 1 : 0) == kEntryFields + 3 && (column == kEntryFields || column == kEntryFields + 1);
}

// The export's guard off a value that holds one (kept apart: the check
// for the apostrophe is made for every value taken).
[[gnu::noinline]] std::string_view GuardOff(std::string_view cell) {
  if (HoldsFormulaGuard(cell)) cell.remove_prefix(1);
  return cell;
}

// The export's guard comes off every value the import takes.
inline std::string_view Unguarded(std::string_view cell) {
  return !cell.empty() && cell.front() == '\'' ? GuardOff(cell) : cell;
}

// A line's fields (valueAt(k) for field k of size) checked and put into
// line; false, with why, when the line is refused.
// head: the line's bytes through the first name, empty when not known;
// before: the line before, whose head was before's own (or nothing).
template <typename ValueAt>
[[gnu::always_inline]] inline bool TakeLine(const ValueAt& valueAt, std::size_t size, const OutsideRecord& record,
                                            std::string_view head, const ImportLine* before,
                                            std::string_view beforeHead, ImportLine& line, std::string& why) {
  const auto f = [&](std::size_t k) { return Unguarded(valueAt(k)); };
  const std::string_view entry = size > kStudentFields ? f(kStudentFields) : std::string_view();
  const bool entryLine = !entry.empty();
  const std::string_view lastValue = entryLine ? f(size - 1) : std::string_view();
  const bool notePath = lastValue.starts_with("][");
  const std::size_t counted = size - (notePath ? 1 : 0);
  // The export writes 16 fields an entry, 18 with time and location,
  // one more with a note path; 15 for a student without entries.
  if (!entryLine && size != kNoEntriesFields) {
    why = CsvFieldCountText(size, "15 are");
    return false;
  }
  if (entryLine && counted != kEntryFields + 1 && counted != kEntryFields + 3) {
    why = CsvFieldCountText(size, notePath ? "17 or 19 are" : "16 or 18 are");
    return false;
  }
  if (record.marked)
    for (std::size_t col = 0; col < size; ++col)
      if (record.faults[col] != CsvValueFault::None && Taken(col, size, notePath)) {
        why = CsvValueFaultText(col, record.faults[col]);
        return false;
      }
  if (before != nullptr && !head.empty() && SameBytes(head, beforeHead)) {
    // The same bytes make the same values: taken over, not made again.
    line.studentId = before->studentId;
    line.lastName = before->lastName;
    line.firstName = before->firstName;
  } else {
    line.studentId = f(0);
    while (line.studentId.ends_with(' ')) line.studentId.remove_suffix(1);
    line.lastName = f(1);
    line.firstName = f(2);
  }
  if (!entryLine) return true;
  line.entry = entry;
  if (line.entry.size() != HistoryEntry::kWidth) {
    why = "the entry is not 8 characters";
    return false;
  }
  line.hasNote = f(8) == "yes";
  line.dateText = f(9);
  if (ReadsDescription(line.entry)) line.description = f(kEntryFields - 1);
  if (line.hasNote && notePath) line.notePath = lastValue.substr(2);
  // The writer's station decides whether time and location stand
  // before the value: the line's length tells, not this station.
  if (counted == kEntryFields + 3) {
    line.time = f(kEntryFields);
    line.location = f(kEntryFields + 1);
  }
  return true;
}

// The lines of a file at the density of its first 64 KB, so the lines
// are not copied each time their room doubles.
std::size_t LinesAbout(std::string_view bytes) {
  const std::string_view start = bytes.substr(0, 64 * 1024);
  const auto lines = static_cast<double>(std::count(start.begin(), start.end(), '\n') + 1);
  const double scale = static_cast<double>(bytes.size()) / static_cast<double>(std::max<std::size_t>(start.size(), 1));
  return static_cast<std::size_t>(lines * scale * 1.05);
}

}  // namespace

std::string ImportLine::Name() const {
  std::string name;
  name.reserve(lastName.size() + 1 + firstName.size());
  name += lastName;
  name += ' ';
  name += firstName;
  return name;
}

ImportFile ReadImportFile(std::string_view bytes) {
  ImportFile out;
  const auto refuse = [&](std::size_t n, std::string why) {
    out.lines.clear();
    out.texts.clear();
    out.read = OutsideCsv();
    out.refusedLine = n;
    out.why = std::move(why);
    return std::move(out);
  };
  // One record at a time: only the values taken are kept, the reader's
  // own room for one record's values used again for the next.
  OutsideCsvStream stream(bytes, ',', CsvLimits{}, out.read.changedValues);
  out.read.separator = stream.Separator();
  out.lines.reserve(LinesAbout(stream.Rest()));
  out.texts.reserve(out.lines.capacity());
  std::vector<std::string_view> valuesRead;
  std::vector<CsvValueFault> faultsRead;
  OutsideRecord record;
  PlainLine plain;
  std::string why;
  std::string_view beforeHead;  // the last line kept's bytes through the first name
  for (std::size_t r = 0;; ++r) {
    valuesRead.clear();
    faultsRead.clear();
    // The first record whole, for the heading; every other plain line is
    // left where the scan found its values, each made when it is taken.
    if (!(r == 0 ? stream.Next(record, valuesRead, faultsRead) : stream.NextPlain(record, plain, valuesRead, faultsRead)))
      break;
    const std::size_t n = record.line;
    if (record.end != CsvLineEnd::Read) return refuse(n, std::string(CsvLineProblem(record.end)));
    const bool isPlain = r != 0 && plain.plain;
    if (isPlain ? plain.blank : record.Blank()) continue;
    if (r == 0 && IsHeading(record.values)) continue;
    ImportLine& line = out.lines.emplace_back();
    const ImportLine* before = out.lines.size() > 1 ? &line - 1 : nullptr;
    out.texts.push_back(record.text);
    // A plain line's head: its bytes up to the separator after the first
    // name. The general reader's values are not the bytes: no head.
    const std::string_view head =
        isPlain && plain.count > 3 ? std::string_view(plain.data, plain.ends[3]) : std::string_view();
    const bool taken =
        isPlain ? TakeLine([&](std::size_t k) { return plain.Value(k); }, plain.count, record, head, before,
                           beforeHead, line, why)
                : TakeLine([&](std::size_t k) { return record.values[k]; }, record.values.size(), record, head,
                           before, beforeHead, line, why);
    if (!taken) return refuse(n, std::move(why));
    beforeHead = head;
  }
  out.read.utf8 = stream.Utf8();  // asked at the end: a file of plain lines is not looked over again
  return out;
}

}  // namespace kvt::maintenance
