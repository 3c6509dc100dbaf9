#include "core/records/RecordsTogether.h"

#include <charconv>
#include <deque>
#include <string_view>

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

// Views into the journal read, or into the changes and the old bytes read
// for them.
struct JournalEntry {
  bool extension = false;
  std::uint32_t recordNo = 0;
  std::string_view before, after;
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

// "F <length> <name>", the bytes, CR LF: after the records.
std::string FileBytes(const std::vector<FileChange>& files) {
  std::string out;
  for (const FileChange& file : files)
    out += "F " + std::to_string(file.bytes.size()) + " " + file.path + "\r\n" + file.bytes + "\r\n";
  return out;
}

std::string JournalBytes(const std::vector<JournalEntry>& entries, const std::vector<FileChange>& files) {
  std::string out = kJournalHead;
  // Sized once: a change of every record is megabytes, not copied at each doubling.
  std::size_t size = out.size() + std::char_traits<char>::length(kJournalEnd);
  for (const JournalEntry& e : entries) size += 2 + 10 + 2 + e.before.size() + e.after.size() + 2;
  for (const FileChange& file : files) size += 2 + 20 + 1 + file.path.size() + 2 + file.bytes.size() + 2;
  out.reserve(size);
  char number[16];
  for (const JournalEntry& e : entries) {
    out += e.extension ? "E " : "M ";
    out.append(number, std::to_chars(number, number + sizeof number, e.recordNo).ptr);
    out += "\r\n";
    out += e.before;
    out += e.after;
    out += "\r\n";
  }
  return out + FileBytes(files) + kJournalEnd;
}

// The file line at at, when it is one; at then past it.
std::optional<FileChange> ParsedFile(const std::string& bytes, std::size_t& at) {
  const std::size_t eol = bytes.find("\r\n", at);
  if (eol == std::string::npos || bytes.compare(at, 2, "F ") != 0) return std::nullopt;
  const std::size_t space = bytes.find(' ', at + 2);
  if (space == std::string::npos || space >= eol) return std::nullopt;
  const std::string length = bytes.substr(at + 2, space - at - 2);
  const std::string name = bytes.substr(space + 1, eol - space - 1);
  if (length.empty() || length.size() > 7 || length.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  // A plain name of the data folder only: the journal never writes elsewhere.
  if (name.empty() || name.find_first_of("\\/:*?\"<>|") != std::string::npos) return std::nullopt;
  const std::size_t n = std::stoul(length);
  if (bytes.size() < eol + 2 + n + 2 || bytes.compare(eol + 2 + n, 2, "\r\n") != 0) return std::nullopt;
  FileChange file{name, bytes.substr(eol + 2, n)};
  at = eol + 2 + n + 2;
  return file;
}

// Empty when the bytes are not a whole journal; the entries view bytes.
std::vector<JournalEntry> ParsedJournal(const std::string& bytes, bool& whole, std::vector<FileChange>& files) {
  whole = false;
  std::vector<JournalEntry> entries;
  const std::string head = kJournalHead;
  if (bytes.compare(0, head.size(), head) != 0) return {};
  std::size_t at = head.size();
  while (at < bytes.size()) {
    while (bytes.compare(at, 2, "F ") == 0) {
      std::optional<FileChange> file = ParsedFile(bytes, at);
      if (!file) return {};
      files.push_back(std::move(*file));
    }
    if (bytes.compare(at, std::string::npos, kJournalEnd) == 0) {
      whole = true;
      return entries;
    }
    if (!files.empty()) return {};  // the files come last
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
    e.before = std::string_view(bytes).substr(at, n);
    e.after = std::string_view(bytes).substr(at + n, n);
    at += 2 * n + 2;
    entries.push_back(std::move(e));
  }
  return {};
}

// fresh: no record is known to hold its new bytes yet (they were read just
// before the journal was written), so none is read again; a run of
// records one after the other of one file is written in one go.
void ApplyJournal(ProgramState& s, const std::vector<JournalEntry>& entries, const std::vector<FileChange>& files,
                  bool fresh = false) {
  std::string run;
  for (std::size_t i = 0; i < entries.size();) {
    const JournalEntry& e = entries[i];
    RecordFile& file = FileOf(s, e.extension);
    if (!fresh) {
      if (!file.Holds(e.recordNo, e.after)) file.Write(e.recordNo, std::string(e.after));
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < entries.size() && entries[j].extension == e.extension && entries[j].recordNo == e.recordNo + (j - i)) ++j;
    if (j == i + 1) {
      file.Write(e.recordNo, std::string(e.after));
    } else {
      run.clear();
      for (std::size_t k = i; k < j; ++k) run.append(entries[k].after);
      file.WriteRecords(e.recordNo, run);
    }
    i = j;
  }
  SyncRecordFiles(s);
  for (const FileChange& file : files) {
    if (!(s.fs.FileExists(file.path) && ReadAll(s.fs, file.path) == file.bytes)) ReplaceFile(s.fs, file.path, file.bytes);
  }
  s.fs.Kill(kRecordsJournal);
}

}  // namespace

void WriteRecordsTogether(ProgramState& s, const std::vector<RecordChange>& changes,
                          const std::optional<FileChange>& alongside) {
  WriteRecordsTogether(s, changes, alongside ? std::vector<FileChange>{*alongside} : std::vector<FileChange>{});
}

void WriteRecordsTogether(ProgramState& s, const std::vector<RecordChange>& changes,
                          const std::vector<FileChange>& alongside) {
  if (s.fs.FileExists(kRecordsJournal)) FinishRecordsJournal(s);
  // Each record's new bytes whole, a short one padded in a copy of its own.
  std::deque<std::string> padded;
  std::vector<std::string_view> after;
  after.reserve(changes.size());
  std::size_t oldBytes = 0;
  for (const RecordChange& c : changes) {
    const std::size_t n = LengthOf(c.extension);
    after.push_back(c.bytes.size() == n ? std::string_view(c.bytes)
                                        : std::string_view(padded.emplace_back(PaddedRecord(c.bytes, c.extension))));
    oldBytes += n;
  }
  // What every record holds now, read once a run of records one after the
  // other of one file (past the file's end NUL, as Holds compares it): both
  // the check that it changes and the journal's old bytes.
  std::string before(oldBytes, '\0'), run;
  std::vector<JournalEntry> entries;
  entries.reserve(changes.size());
  for (std::size_t i = 0, at = 0; i < changes.size();) {
    const RecordChange& c = changes[i];
    const std::size_t n = LengthOf(c.extension);
    std::size_t j = i + 1;
    while (j < changes.size() && changes[j].extension == c.extension && changes[j].recordNo == c.recordNo + (j - i)) ++j;
    FileOf(s, c.extension).ReadRecords(c.recordNo, static_cast<std::uint32_t>(j - i), run);
    run.copy(before.data() + at, run.size());
    for (std::size_t k = i; k < j; ++k, at += n) {
      const std::string_view old = std::string_view(before).substr(at, n);
      if (old != after[k]) entries.push_back({changes[k].extension, changes[k].recordNo, old, after[k]});
    }
    i = j;
  }
  if (entries.empty() && alongside.empty()) return;
  if (entries.size() == 1 && alongside.empty()) {
    FileOf(s, entries[0].extension).Write(entries[0].recordNo, std::string(entries[0].after));
    return;
  }
  if (entries.empty() && alongside.size() == 1) {
    ReplaceFile(s.fs, alongside[0].path, alongside[0].bytes);
    return;
  }
  // A power cut must find on the disk the bytes the journal calls old.
  SyncRecordFiles(s);
  ReplaceFile(s.fs, kRecordsJournal, JournalBytes(entries, alongside));
  ApplyJournal(s, entries, alongside, true);
}

void SyncRecordFiles(ProgramState& s) {
  for (RecordFile* file : {&s.core.extendFile, &s.core.studentFile}) {
    if (file->IsOpen() && file->Unsynced()) file->Flush();
  }
}

bool FinishRecordsJournal(ProgramState& s) {
  if (!s.fs.FileExists(kRecordsJournal)) return false;
  bool whole = false;
  std::vector<FileChange> alongside;
  const std::string journal = ReadAll(s.fs, kRecordsJournal);  // the entries view it
  const std::vector<JournalEntry> entries = ParsedJournal(journal, whole, alongside);
  bool fits = whole && !(entries.empty() && alongside.empty());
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
  ApplyJournal(s, entries, alongside);
  WriteMasterLogDated(s, std::string(kRecordsJournal) + " finished: a change of several records cut short");
  return true;
}

}  // namespace kvt
