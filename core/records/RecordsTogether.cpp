#include "core/records/RecordsTogether.h"

#include "data/ExtensionRecord.h"
#include "data/StudentRecord.h"
#include "core/services/MasterLog.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kJournalHead = "KVT records journal\r\n";
constexpr const char* kJournalEnd = "end\r\n";

struct JournalEntry {
  bool extension = false;
  std::uint32_t recordNo = 0;
  std::string before, after;
};

RecordFile& FileOf(ProgramState& s, bool extension) {
  return extension ? s.core.extendFile : s.core.studentFile;
}

std::size_t LengthOf(bool extension) { return extension ? ExtensionRecord::kLength : StudentRecord::kLength; }

std::string PaddedRecord(const std::string& bytes, bool extension) {
  std::string r = bytes.substr(0, LengthOf(extension));
  r.resize(LengthOf(extension), '\0');
  return r;
}

std::string JournalBytes(const std::vector<JournalEntry>& entries) {
  std::string out = kJournalHead;
  for (const JournalEntry& e : entries) {
    out += std::string(e.extension ? "E " : "M ") + std::to_string(e.recordNo) + "\r\n";
    out += e.before;
    out += e.after;
    out += "\r\n";
  }
  return out + kJournalEnd;
}

// Empty when the bytes are not a whole journal.
std::vector<JournalEntry> ParsedJournal(const std::string& bytes, bool& whole) {
  whole = false;
  std::vector<JournalEntry> entries;
  const std::string head = kJournalHead;
  if (bytes.compare(0, head.size(), head) != 0) return {};
  std::size_t at = head.size();
  while (at < bytes.size()) {
    if (bytes.compare(at, std::string::npos, kJournalEnd) == 0) {
      whole = true;
      return entries;
    }
    const std::size_t eol = bytes.find("\r\n", at);
    if (eol == std::string::npos || eol - at < 3 || bytes[at + 1] != ' ') return {};
    JournalEntry e;
    if (bytes[at] == 'E') {
      e.extension = true;
    } else if (bytes[at] != 'M') {
      return {};
    }
    const std::string number = bytes.substr(at + 2, eol - at - 2);
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) return {};
    e.recordNo = static_cast<std::uint32_t>(std::stoul(number));
    const std::size_t n = LengthOf(e.extension);
    at = eol + 2;
    if (e.recordNo == 0 || bytes.size() < at + 2 * n + 2 || bytes.compare(at + 2 * n, 2, "\r\n") != 0) return {};
    e.before = bytes.substr(at, n);
    e.after = bytes.substr(at + n, n);
    at += 2 * n + 2;
    entries.push_back(std::move(e));
  }
  return {};
}

void ApplyJournal(ProgramState& s, const std::vector<JournalEntry>& entries) {
  bool students = false, extensions = false;
  for (const JournalEntry& e : entries) {
    RecordFile& file = FileOf(s, e.extension);
    if (file.Holds(e.recordNo, e.after)) continue;
    file.Write(e.recordNo, e.after);
    (e.extension ? extensions : students) = true;
  }
  if (students) s.core.studentFile.Flush();
  if (extensions) s.core.extendFile.Flush();
  s.fs.Kill(kRecordsJournal);
}

}  // namespace

void WriteRecordsTogether(ProgramState& s, const std::vector<RecordChange>& changes) {
  std::vector<JournalEntry> entries;
  for (const RecordChange& c : changes) {
    RecordFile& file = FileOf(s, c.extension);
    const std::string after = PaddedRecord(c.bytes, c.extension);
    if (file.Holds(c.recordNo, after)) continue;
    entries.push_back({c.extension, c.recordNo, PaddedRecord(file.Read(c.recordNo), c.extension), after});
  }
  if (entries.empty()) return;
  if (entries.size() == 1) {
    FileOf(s, entries[0].extension).Write(entries[0].recordNo, entries[0].after);
    return;
  }
  ReplaceFile(s.fs, kRecordsJournal, JournalBytes(entries));
  ApplyJournal(s, entries);
}

bool FinishRecordsJournal(ProgramState& s) {
  if (!s.fs.FileExists(kRecordsJournal)) return false;
  bool whole = false;
  const std::vector<JournalEntry> entries = ParsedJournal(ReadAll(s.fs, kRecordsJournal), whole);
  bool fits = whole && !entries.empty();
  for (const JournalEntry& e : entries) {
    if (!fits) break;
    RecordFile& file = FileOf(s, e.extension);
    fits = file.Holds(e.recordNo, e.before) || file.Holds(e.recordNo, e.after);
  }
  if (!fits) {
    KeepCopyAside(s.fs, kRecordsJournal, "unused");
    s.fs.Kill(kRecordsJournal);
    WriteMasterLogDated(s, std::string(kRecordsJournal) + " did not fit the data files and was put aside");
    return false;
  }
  ApplyJournal(s, entries);
  WriteMasterLogDated(s, std::string(kRecordsJournal) + " finished: a change of several records cut short");
  return true;
}

}  // namespace kvt
