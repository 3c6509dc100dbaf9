#include "maintenance/allentries/ExportLines.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/calendar/SchoolYear.h"
#include "core/lookup/StudentIdPath.h"
#include "core/lookup/StudentNames.h"
#include "core/records/ChainDamage.h"
#include "core/records/DataSince.h"
#include "core/records/HistoryChain.h"
#include "core/records/NoteFiles.h"
#include "core/records/StudentFile.h"
#include "core/services/UserTalk.h"
#include "data/StudentRecord.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt::maintenance {

using namespace std::string_view_literals;

namespace {

std::string_view RTrimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A listing of a folder made once a pass; nothing when the folder could not
// be looked at, so each name is then looked up as it is asked for.
std::optional<std::vector<std::string>> ListingOf(const FileSystem& fs, const std::string& folder, ListKind kind) {
  try {
    return fs.List(folder + "\\", kind);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

// The listing is in the file system's name order.
bool Holds(const std::vector<std::string>& names, const std::string& name) {
  const auto at = std::lower_bound(names.begin(), names.end(), name, NameLess);
  return at != names.end() && NamesEqual(*at, name);
}

// An entry's eight bytes as one number, for tests of all eight at once.
std::uint64_t EightBytes(std::string_view text) {
  std::uint64_t v = 0;
  std::memcpy(&v, text.data(), sizeof v);
  return v;
}
constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
// Whether any of the bytes is c.
bool HoldsByteOf(std::uint64_t bytes, unsigned char c) {
  const std::uint64_t x = bytes ^ (kOnes * c);
  return ((x - kOnes) & ~x & kHighs) != 0;
}
// Whether any of the bytes quotes a CSV field.
bool HoldsQuotingByte(std::uint64_t bytes) {
  return HoldsByteOf(bytes, ',') || HoldsByteOf(bytes, '"') || HoldsByteOf(bytes, '\r') || HoldsByteOf(bytes, '\n');
}

// An entry's field: most entries need neither quotes nor a guard (no byte
// that quotes, no start a spreadsheet may run, no apostrophe first), and go
// out as they are; every other through the one CSV writer.
void AppendEntryField(std::string& out, std::string_view entry, CsvFormulas formulas) {
  const char first = entry.empty() ? '\0' : entry[0];
  const bool plainStart = first != '=' && first != '+' && first != '@' && first != '\t' && first != '\r' &&
                          first != '-' && first != '\'';
  if (entry.size() == HistoryEntry::kWidth && plainStart && !HoldsQuotingByte(EightBytes(entry))) {
    out.append(entry.data(), entry.size());
    return;
  }
  AppendCsvField(out, entry, formulas);
}

// Looked at once a pass; a file that cannot be looked at is read for each
// restart, as each restart's text reads it.
bool RestartFileAbsent(const FileSystem& fs) {
  try {
    return !fs.FileExists("restart.dat");
  } catch (const FileError&) {
    return false;
  }
}

bool TakesPrefix(char kind) {
  return kind != EntryKind::ContactEntry && kind != EntryKind::BravoEntry &&
         kind != EntryKind::FreshStartOrForceLevel;
}

}  // namespace

ExportLines::ExportLines(ProgramState& s)
    : s_(s),
      formulas_(ExportFormulas(s.install)),
      days_(s),
      staff_(s),
      notesRoot_(NotesRoot(s)),
      tnlFolder_(s.core.sharing.SharedFolder() + "TnL" + YearFolderName(s)),
      tnlColumns_(s.fs.FolderExists(tnlFolder_)),
      noRestartFile_(RestartFileAbsent(s.fs)) {
  std::string root = notesRoot_;
  root.pop_back();
  if (auto folders = ListingOf(s.fs, root, ListKind::Folders)) {
    noteFolders_ = std::move(*folders);
    notesListed_ = true;
  }
  if (!tnlColumns_) return;
  if (auto files = ListingOf(s.fs, tnlFolder_, ListKind::Files)) {
    tnlFiles_ = std::move(*files);
    tnlListed_ = true;
  }
}

void ExportLines::AddPrefix(std::string& out, const StudentRecord& r) const {
  // The comma form splits the name at its first blank; a name without one
  // has no first name.
  const std::string comma = CommaForm(r.Name());
  const std::size_t at = comma.find(", ");
  const std::string_view name = comma;
  AppendCsvField(out, RTrimmed(r.StudentID()), formulas_);
  out += ',';
  AppendCsvField(out, at == std::string::npos ? name : name.substr(0, at), formulas_);
  out += ',';
  AppendCsvField(out, at == std::string::npos ? std::string_view() : name.substr(at + 2), formulas_);
  out += ',';
  const char grade = r.GradeCode();
  AppendCsvField(out, std::string_view(&grade, 1), formulas_);
  out += ',';
  AppendCsvField(out, staff_.Of(r.RollKey()), formulas_);
  out += ',';
  AppendCsvField(out, staff_.Of(r.AdvisorKey()), formulas_);
  out += ',';
  AppendQuotedCsvField(out, RTrimmed(r.Phone()), formulas_);
  out += ',';
}

ExportLines::Files ExportLines::FilesOfStudent(const StudentRecord& r) const {
  Files f;
  const auto component = StudentIdPathComponent(r.StudentID());
  if (!component) return f;
  f.noteFolder = notesRoot_ + *component;
  if (!notesListed_ || Holds(noteFolders_, *component)) {
    try {
      f.notes.emplace(s_.fs.ListEntries(f.noteFolder));
    } catch (const FileError&) {
      // Left to the look-up of each name, which says what it always said.
    }
  } else {
    f.notes.emplace(std::vector<FolderEntry>());  // no folder, no note
  }
  f.tnlColumns = tnlColumns_;
  const std::string tnlName = *component + ".txt";
  const std::string tnlFile = tnlFolder_ + "\\" + tnlName;
  if (tnlColumns_ && (!tnlListed_ || Holds(tnlFiles_, tnlName)) && s_.fs.FileExists(tnlFile))
    f.tnlLines = ReadBoundedLines(s_.fs, tnlFile, kOutsideTextLimit);
  return f;
}

bool ExportLines::HasNote(const Files& f, std::string_view text) {
  if (f.noteFolder.empty()) return false;
  // A key holding a separator names a file in a folder below, outside the
  // listing (the grid key keeps the entry's separators).
  const std::uint64_t bytes = EightBytes(text);
  const bool below = HoldsByteOf(bytes, '\\') || HoldsByteOf(bytes, '/');
  if (f.notes && !below && f.notes->Empty()) return false;
  key_.assign(text);
  GridNoteKeyInPlace(key_);
  if (f.notes && !below) return f.notes->HoldsNote(key_);
  notePath_.assign(f.noteFolder);
  notePath_ += '\\';
  notePath_ += key_;
  notePath_ += ".txt";
  return s_.fs.FileExists(notePath_);
}

void ExportLines::AddStudent(std::string& out, StudentOnFile& student) {
  const StudentRecord& r = student.record;
  prefix_.clear();
  AddPrefix(prefix_, r);
  if (r.HistorySlot(1).IsFree()) {
    out += prefix_;
    out += ",,,,,,,No entries for this record\r\n";
    return;
  }
  const Files files = FilesOfStudent(r);
  const std::string history = r.History();
  std::string since = r.DataSince();
  // Every entry goes out, restart entries and what lies behind them too,
  // whatever the screen is set to show: an import brings back only these.
  const ChainWalk walk = WalkHistoryChain(s_.core.extendFile, history, [&](const HistoryEntry& e, const EntryPlace&) {
    const char kind = e.Kind();
    if (kind == ' ') return false;
    if (static_cast<unsigned char>(kind) < 32) {
      Tell(s_, "KVT has detected data that may be corrupted. Please call " + s_.install.supportPhone + " for assistance.",
           ui::MsgIcon::Critical, r.NameTrimmed());
      return false;
    }
    // Only an older day can move it: the test is made without a copy an entry.
    if (e.Text().substr(6, 2) < since && MoveDataSinceBack(student.record, e)) {
      WriteStudent(s_, student);
      since = student.record.DataSince();
    }
    TimeAndLocation tnl;
    if (TakesPrefix(kind) && !files.tnlLines.empty()) tnl = MatchTimeAndLocation(files.tnlLines, e);
    AddLine(out, files, e, tnl);
    return true;
  });
  if (walk.Damaged()) ReportDamagedChain(s_, r, walk, "ShowHistory");
}

namespace {

// The kinds whose columns but date and staff follow from the kind, code
// and details alone ("$" aside: its first look-up may set up the code).
// A restart's text comes from restart.dat: without that file it is the
// same for every restart.
bool CodeDecidesColumns(const HistoryEntry& e, const TimeAndLocation& tnl, bool noRestartFile) {
  if (tnl.found || e.Code() == '$') return false;
  switch (e.Kind()) {
    case EntryKind::RestartEntry: return noRestartFile;
    case EntryKind::InfractionEntry:
    case EntryKind::MinorEntry:
    case EntryKind::DirectAssignmentEntry:
    case EntryKind::ExtraCodeEntry:
    case EntryKind::ExtraMinorCodeEntry:
    case EntryKind::ServedEntry:
    case EntryKind::ContactEntry:
    case EntryKind::BravoEntry: return true;
    default: return false;
  }
}

}  // namespace

const ExportLines::CodedText& ExportLines::TextOfCode(const HistoryEntry& e, const TimeAndLocation& tnl) {
  const bool cached = CodeDecidesColumns(e, tnl, noRestartFile_);
  const std::string_view text = e.Text();
  const std::uint32_t code = static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24 |
                             static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 16 |
                             static_cast<std::uint32_t>(static_cast<unsigned char>(text[4])) << 8 |
                             static_cast<std::uint32_t>(static_cast<unsigned char>(text[5]));
  if (cached) {
    if (const auto found = codes_.find(code); found != codes_.end()) return found->second;
  }
  // The whole decoding, date and staff too: an entry not kept shows them from row_.
  DecodeHistoryEntryInto(s_, e, tnl, HistoryDecodeTables{days_, staff_}, row_);
  CodedText& made = cached ? codes_[code] : uncached_;
  const CsvFormulas f = formulas_;
  std::string& m = made.middle;
  m.assign(1, ',');
  AppendCsvField(m, RTrimmed(row_.type), f);
  m += ',';
  AppendQuotedCsvField(m, RTrimmed(row_.detail), f);
  m += ',';
  AppendCsvField(m, std::string_view(&row_.code, 1), f);
  m += ',';
  AppendQuotedCsvField(m, row_.description, f);
  m += ',';
  made.value.clear();
  AppendCsvField(made.value, row_.points, f);
  made.valueLine = made.value + "\r\n";
  made.staffCleared = row_.staff.empty();
  return made;
}

const ExportLines::DateFields& ExportLines::DateFieldsOf(std::string_view dayCode) {
  return dates_.Of(dayCode, [&](DateFields& made) {
    days_.DateInto(dayCode, row_.dateText);
    made.withoutNote = ",no,";
    AppendCsvField(made.withoutNote, row_.dateText, formulas_);
    made.withoutNote += ',';
    made.withNote = ",yes," + made.withoutNote.substr(4);
  });
}

const std::string& ExportLines::StaffField(std::string_view staffKey) {
  return staffFields_.Of(staffKey, [&](std::string& made) {
    staff_.Into(staffKey, row_.staff);
    AppendCsvField(made, row_.staff, formulas_);
  });
}

void ExportLines::AddLine(std::string& out, const Files& files, const HistoryEntry& e, const TimeAndLocation& tnl) {
  const std::string_view text = e.Text();
  const bool note = HasNote(files, text);
  const CsvFormulas f = formulas_;
  const CodedText& coded = TextOfCode(e, tnl);
  out += prefix_;
  if (e.Kind() == EntryKind::DirectAssignmentEntry) {
    // The assignment's fifth character is written as a dot.
    std::array<char, HistoryEntry::kWidth> shown{};
    std::copy(text.begin(), text.end(), shown.begin());
    shown[4] = '.';
    AppendEntryField(out, std::string_view(shown.data(), shown.size()), f);
  } else {
    AppendEntryField(out, text, f);
  }
  const DateFields& date = DateFieldsOf(text.substr(6, 2));
  out += note ? date.withNote : date.withoutNote;
  // An entry decoded for itself alone gives its own staff text.
  if (&coded == &uncached_) AppendCsvField(out, row_.staff, f);
  else if (!coded.staffCleared) out += StaffField(text.substr(1, 2));
  out += coded.middle;
  if (files.tnlColumns) {
    AppendCsvField(out, tnl.time, f);
    out += ',';
    AppendCsvField(out, tnl.location, f);
    out += ',';
  }
  if (!note) {
    out += coded.valueLine;
    return;
  }
  out += coded.value;
  notePath_.assign("][");
  notePath_ += files.noteFolder;
  notePath_ += '\\';
  notePath_ += key_;
  notePath_ += ".txt";
  out += ',';
  AppendCsvField(out, notePath_, f);
  out += "\r\n"sv;
}

}  // namespace kvt::maintenance
