#include "maintenance/allentries/ExportLines.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "core/calendar/SchoolYear.h"
#include "core/lookup/StudentIdPath.h"
#include "core/records/ChainDamage.h"
#include "core/records/DataSince.h"
#include "core/records/EachHistoryEntry.h"
#include "core/records/HistoryChain.h"
#include "core/records/NoteFiles.h"
#include "core/records/StudentFile.h"
#include "core/services/Text.h"
#include "core/services/UserTalk.h"
#include "data/ExtensionRecord.h"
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
bool HoldsSeparator(std::uint64_t bytes) { return WordHoldsByte(bytes, '\\') || WordHoldsByte(bytes, '/'); }
// Whether any of the bytes quotes a CSV field.
bool HoldsQuotingByte(std::uint64_t bytes) {
  return WordHoldsByte(bytes, ',') || WordHoldsByte(bytes, '"') || WordHoldsByte(bytes, '\r') || WordHoldsByte(bytes, '\n');
}

// An entry's field: most entries need neither quotes nor a guard (no byte
// that quotes, no start a spreadsheet may run, no apostrophe first), and go
// out as they are; every other through the one CSV writer.
// Whether none of the bytes quotes a CSV field.
bool NoQuotingByte(std::string_view bytes) {
  return std::none_of(bytes.begin(), bytes.end(), [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
}
bool EntryFieldPlain(std::string_view entry) {
  return entry.size() == HistoryEntry::kWidth && !StartMayNeedFormulaGuard(entry[0]) &&
         !HoldsQuotingByte(EightBytes(entry));
}
void AppendEntryField(std::string& out, std::string_view entry, CsvFormulas formulas) {
  if (EntryFieldPlain(entry)) {
    out.append(entry.data(), entry.size());
    return;
  }
  AppendCsvField(out, entry, formulas);
}

// a < b as texts compare, without a call for two bytes.
bool DayBefore(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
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
  // A line an entry's slot, about a hundred bytes each: room for more than
  // is written is only kept address space, and the lines are never copied
  // as the buffer grows.
  bytes_.reserve(128 * (std::size_t{s.core.StudentCount} * kHistorySlots +
                        std::size_t{s.core.extendFile.RecordCount()} * kExtensionSlots));
  std::string root = notesRoot_;
  root.pop_back();
  try {
    noteTree_ = s.fs.ListEntriesTwoDeep(root);
    notesListed_ = true;
  } catch (const FileError&) {
    // Each student's folder is then listed for itself.
  }
  for (std::uint32_t k = 0; k < noteTree_.size(); ++k) {
    const std::string& name = noteTree_[k].entry.name;
    noteNamed_.emplace(name, k);
    // Under other cases the name that sorts first byte-wise answers, as a
    // path is resolved.
    const auto [at, made] = noteFolded_.emplace(AsciiLower(name), Folded{k, false});
    if (made) continue;
    at->second.others = true;
    if (name < noteTree_[at->second.first].entry.name) at->second.first = k;
  }
  if (!tnlColumns_) return;
  if (auto files = ListingOf(s.fs, tnlFolder_, ListKind::Files)) {
    tnlFiles_ = std::move(*files);
    tnlListed_ = true;
  }
}

void ExportLines::AddPrefix(std::string& out, const StudentRecord& r) {
  const std::string_view bytes = r.Bytes();
  // The comma form splits the name at its first blank; a name without one
  // has no first name.
  const std::string_view name = RTrimmed(FieldView(bytes, StudentField::Name));
  const std::size_t blank = name.find(' ');
  AppendCsvField(out, RTrimmed(FieldView(bytes, StudentField::StudentID)), formulas_);
  out += ',';
  AppendCsvField(out, blank == std::string_view::npos ? name : name.substr(0, blank), formulas_);
  out += ',';
  AppendCsvField(out, blank == std::string_view::npos ? std::string_view() : name.substr(blank + 1), formulas_);
  out += ',';
  AppendCsvField(out, FieldView(bytes, StudentField::GradeCode), formulas_);
  out += ',';
  out += StaffField(FieldView(bytes, StudentField::RollKey));
  out += ',';
  out += StaffField(FieldView(bytes, StudentField::AdvisorKey));
  out += ',';
  AppendQuotedCsvField(out, RTrimmed(FieldView(bytes, StudentField::Phone)), formulas_);
  out += ',';
}

const ListedFolderEntry* ExportLines::NoteFolderEntry(const std::string& component) const {
  const auto folded = noteFolded_.find(AsciiLower(component));
  if (folded == noteFolded_.end()) return nullptr;
  if (folded->second.others) {
    if (const auto named = noteNamed_.find(component); named != noteNamed_.end()) return &noteTree_[named->second];
  }
  return &noteTree_[folded->second.first];
}

void ExportLines::KnowNoteFolder(Files& f) const {
  if (f.folderKnown) return;
  f.folderKnown = true;
  const auto component = StudentIdPathComponent(f.id);
  if (!component) return;
  f.noteFolder.assign(notesRoot_);
  f.noteFolder += *component;
  f.noteHead.assign(",][");
  f.noteHead += f.noteFolder;
  f.noteHead += '\\';
  f.noteHeadPlain = NoQuotingByte(std::string_view(f.noteHead).substr(1));
}

void ExportLines::FilesOfStudent(const StudentRecord& r, Files& f) const {
  f.id.assign(RTrimmed(FieldView(r.Bytes(), StudentField::StudentID)));
  f.folderKnown = false;
  f.noteFolder.clear();
  f.noteHead.clear();
  f.notesListed = false;
  f.tnlLines.clear();
  f.tnlColumns = false;
  // A student without a folder in the listing has no note but one a key
  // with a separator names: its path waits for that.
  const ListedFolderEntry* folder = notesListed_ ? NoteFolderEntry(f.id) : nullptr;
  if (notesListed_ && !tnlColumns_ && !folder) {
    f.notes.Assign({});
    f.notesListed = true;
    return;
  }
  KnowNoteFolder(f);
  // An ID that names no file has no time-and-location columns either.
  if (f.noteFolder.empty()) return;
  const std::string& component = f.id;  // what StudentIdPathComponent made of it
  f.tnlColumns = tnlColumns_;
  if (notesListed_) {
    if (!folder || folder->entry.plainFile) {
      f.notes.Assign({});  // no folder, no note
      f.notesListed = true;
    } else if (folder->entry.folder && folder->listed) {
      f.notes.Assign(folder->entries);
      f.notesListed = true;
    }
    // Else a link or a folder not read: left to the look-up of each name,
    // which says what it always said.
  } else {
    try {
      f.notes.Assign(s_.fs.ListEntries(f.noteFolder));
      f.notesListed = true;
    } catch (const FileError&) {
      // As above.
    }
  }
  if (!tnlColumns_) return;
  const std::string tnlName = component + ".txt";
  const std::string tnlFile = tnlFolder_ + "\\" + tnlName;
  if ((!tnlListed_ || Holds(tnlFiles_, tnlName)) && s_.fs.FileExists(tnlFile))
    f.tnlLines = ReadBoundedLines(s_.fs, tnlFile, kOutsideTextLimit);
}

bool ExportLines::HasNote(Files& f, std::string_view text) {
  KnowNoteFolder(f);
  if (f.noteFolder.empty()) return false;
  // A key holding a separator names a file in a folder below, outside the
  // listing (the grid key keeps the entry's separators).
  const std::uint64_t bytes = EightBytes(text);
  const bool below = HoldsSeparator(bytes);
  if (f.notesListed && !below && f.notes.Empty()) return false;
  // Most entries are their own grid key: made only for a note there.
  const bool ownKey = !WordHoldsByte(bytes, ':') && !WordHoldsByte(bytes, '<') && !WordHoldsByte(bytes, '>') &&
                      !WordHoldsByte(bytes, '=');
  if (f.notesListed && !below && ownKey) {
    if (!f.notes.HoldsNote(text)) return false;
    key_.assign(text);
    return true;
  }
  key_.assign(text);
  GridNoteKeyInPlace(key_);
  if (f.notesListed && !below) return f.notes.HoldsNote(key_);
  notePath_.assign(f.noteFolder);
  notePath_ += '\\';
  notePath_ += key_;
  notePath_ += ".txt";
  return s_.fs.FileExists(notePath_);
}

void ExportLines::Put(std::string_view text) { bytes_.append(text.data(), text.size()); }

std::string ExportLines::TakeBytes() { return std::move(bytes_); }

void ExportLines::AddStudent(StudentOnFile& student) {
  const StudentRecord& r = student.record;
  prefix_.clear();
  AddPrefix(prefix_, r);
  std::copy_n(prefix_.begin(), std::min(prefix_.size(), plainLine_.size()), plainLine_.begin());
  if (r.HistorySlot(1).IsFree()) {
    Put(prefix_);
    Put(",,,,,,,No entries for this record\r\n"sv);
    return;
  }
  FilesOfStudent(r, files_);
  Files& files = files_;
  history_.assign(FieldView(r.Bytes(), StudentField::History));
  std::string& since = since_;
  since.assign(FieldView(r.Bytes(), StudentField::DataSince));
  const TimeAndLocation none;
  TimeAndLocation matched;
  // Every entry goes out, restart entries and what lies behind them too,
  // whatever the screen is set to show: an import brings back only these.
  // Visited in place: the walk writes only the student's own record, never extend.dat.
  EachHistoryEntry(s_.core.extendFile, history_, walk_, [&](const HistoryEntry& e, const EntryPlace&) {
    const char kind = e.Kind();
    if (kind == ' ') return false;
    if (static_cast<unsigned char>(kind) < 32) {
      Tell(s_, "KVT has detected data that may be corrupted. Please call " + s_.install.supportPhone + " for assistance.",
           ui::MsgIcon::Critical, r.NameTrimmed());
      return false;
    }
    // Only an older day can move it: the test is made without a copy an entry.
    if (DayBefore(e.Text().substr(6, 2), since) && MoveDataSinceBack(student.record, e)) {
      WriteStudent(s_, student);
      since = student.record.DataSince();
    }
    const bool tnlAsked = TakesPrefix(kind) && !files.tnlLines.empty();
    if (tnlAsked) matched = MatchTimeAndLocation(files.tnlLines, e);
    AddLine(files, e, tnlAsked ? matched : none);
    return true;
  });
  if (walk_.Damaged()) ReportDamagedChain(s_, r, walk_, "ShowHistory");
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
  // A restart kept here is its kind's alone, whatever its other bytes.
  const bool kindAlone = e.Kind() == EntryKind::RestartEntry;
  const std::uint32_t code = kindAlone ? std::uint32_t{static_cast<unsigned char>(text[0])} << 24
                                       : static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24 |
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

const ExportLines::DateFields& ExportLines::MadeDateFields(std::string_view dayCode, std::size_t at) {
  return *(dateOf_[at] = &dates_.Of(dayCode, [&](DateFields& made) {
    days_.DateInto(dayCode, row_.dateText);
    made.withoutNote = ",no,";
    AppendCsvField(made.withoutNote, row_.dateText, formulas_);
    made.withoutNote += ',';
    made.withNote = ",yes," + made.withoutNote.substr(4);
    made.padded = padded_.Keep(made.withoutNote);
    made.paddedWithNote = padded_.Keep(made.withNote);
    made.plainDay = NoQuotingByte(dayCode);
  }));
}

const std::string& ExportLines::StaffField(std::string_view staffKey) {
  return staffFields_.Of(staffKey, [&](std::string& made) {
    staff_.Into(staffKey, row_.staff);
    AppendCsvField(made, row_.staff, formulas_);
  });
}

void ExportLines::TailTable::Grow() {
  std::vector<std::uint64_t> keys = std::move(keys_);
  std::vector<const Tail*> tails = std::move(tails_);
  keys_.assign(std::max<std::size_t>(keys.size() * 2, 1024), 0);
  tails_.assign(keys_.size(), nullptr);
  used_ = 0;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (keys[k] != 0) Of(keys[k]) = tails[k];
  }
}

std::string_view ExportLines::PaddedTexts::Keep(std::string_view text) {
  constexpr std::size_t kChunk = 64 * 1024;
  const std::size_t room = text.size() + kPad;
  if (chunks_.empty() || chunks_.back().size() + room > chunks_.back().capacity())
    chunks_.emplace_back().reserve(std::max(kChunk, room));
  std::vector<char>& chunk = chunks_.back();
  const std::size_t at = chunk.size();
  chunk.insert(chunk.end(), text.begin(), text.end());
  chunk.resize(at + room, '\0');
  return {chunk.data() + at, text.size()};
}

namespace {

// n bytes from a text with kPad readable bytes after it, to a place with as
// many bytes of room after n: whole blocks, each a fixed-size copy.
template <std::size_t kBlock>
char* CopyInBlocks(char* to, std::string_view from) {
  for (std::size_t k = 0; k < from.size(); k += kBlock) std::memcpy(to + k, from.data() + k, kBlock);
  return to + from.size();
}

}  // namespace

bool ExportLines::AddPlainLine(std::string_view shown, const HistoryEntry& e, const TimeAndLocation& tnl,
                               const Files& files, bool note, const CodedText*& coded) {
  const std::string_view text = e.Text();
  // The bytes that decide the tail: kind, staff, code and details; a
  // restart's kind and staff while restart.dat is missing. The key is never
  // 0: an entry's kind is no control byte.
  const bool restartAlike = e.Kind() == EntryKind::RestartEntry && noRestartFile_ && e.Code() != '$';
  std::uint64_t key = 0;
  if (restartAlike) std::memcpy(&key, text.data(), 3);
  else std::memcpy(&key, text.data(), 6);
  const Tail*& slot = tailOf_.Of(key);
  if (slot == &noTail_) return false;
  if (!slot) {
    coded = &TextOfCode(e, tnl);
    if (coded == &uncached_) {
      slot = &noTail_;
      return false;
    }
    std::string tail;
    if (!coded->staffCleared) tail = StaffField(text.substr(1, 2));
    tail += coded->middle;
    tail += coded->valueLine;
    // A restart's bytes past its staff are not in its key: looked at each time.
    slot = &tails_.emplace_back(Tail{padded_.Keep(tail), !StartMayNeedFormulaGuard(shown[0]) && NoQuotingByte(shown.substr(0, 6))});
  }
  const Tail& tail = *slot;
  // The day code's fields straight from its two bytes, made on first use.
  const std::size_t day = std::size_t{static_cast<unsigned char>(text[6])} << 8 | static_cast<unsigned char>(text[7]);
  const DateFields* known = dateOf_[day];
  const DateFields& date = known ? *known : MadeDateFields(text.substr(6, 2), day);
  if (!tail.plainHead || !date.plainDay || (restartAlike && !NoQuotingByte(shown.substr(3, 3)))) return false;
  // A note's line: its mark, and its path after the value.
  std::string_view ending = tail.text;
  // The path most often needs no quotes: its bytes go out as they are.
  const bool plainNote = note && files.noteHeadPlain && !HoldsQuotingByte(EightBytes(key_));
  if (note) ending.remove_suffix(2);
  if (note && !plainNote) {
    notePath_.assign("][");
    notePath_ += files.noteFolder;
    notePath_ += '\\';
    notePath_ += key_;
    notePath_ += ".txt";
    noteField_.assign(1, ',');
    AppendCsvField(noteField_, notePath_, formulas_);
    noteField_ += "\r\n"sv;
  }
  const std::string_view dateText = note ? date.paddedWithNote : date.padded;
  constexpr std::string_view kNoteEnd = ".txt\r\n";
  const std::size_t noteBytes = plainNote ? files.noteHead.size() + HistoryEntry::kWidth + kNoteEnd.size() : 0;
  const std::size_t n = prefix_.size() + HistoryEntry::kWidth + dateText.size() + ending.size();
  // Made whole after the student's fields, put there once a student, so
  // the buffer grows once a line.
  if (n + noteBytes > plainLine_.size() - kPad) return false;
  char* at = plainLine_.data() + prefix_.size();
  std::memcpy(at, shown.data(), HistoryEntry::kWidth);
  at += HistoryEntry::kWidth;
  at = CopyInBlocks<kPad>(at, dateText);
  at = CopyInBlocks<kPad>(at, ending);
  if (plainNote) {
    at = std::copy(files.noteHead.begin(), files.noteHead.end(), at);
    at = std::copy(key_.begin(), key_.end(), at);
    std::copy(kNoteEnd.begin(), kNoteEnd.end(), at);
  }
  Put(std::string_view(plainLine_.data(), n + noteBytes));
  if (note && !plainNote) Put(noteField_);
  return true;
}

void ExportLines::AddLine(Files& files, const HistoryEntry& e, const TimeAndLocation& tnl) {
  const std::string_view text = e.Text();
  // Most students have no note: told without a call.
  const bool noNote = (files.folderKnown && files.noteFolder.empty()) ||
                      (files.notesListed && files.notes.Empty() && !HoldsSeparator(EightBytes(text)));
  const bool note = !noNote && HasNote(files, text);
  const CsvFormulas f = formulas_;
  // The assignment's fifth character is written as a dot.
  std::array<char, HistoryEntry::kWidth> shownBytes{};
  std::copy(text.begin(), text.end(), shownBytes.begin());
  if (e.Kind() == EntryKind::DirectAssignmentEntry) shownBytes[4] = '.';
  const std::string_view shown(shownBytes.data(), shownBytes.size());
  const CodedText* coded = nullptr;
  if (!files.tnlColumns && AddPlainLine(shown, e, tnl, files, note, coded)) return;
  if (!coded) coded = &TextOfCode(e, tnl);
  std::string& out = line_;
  out.assign(prefix_);
  AppendEntryField(out, shown, f);
  const DateFields& date = DateFieldsOf(text.substr(6, 2));
  out += note ? date.withNote : date.withoutNote;
  // An entry decoded for itself alone gives its own staff text.
  if (coded == &uncached_) AppendCsvField(out, row_.staff, f);
  else if (!coded->staffCleared) out += StaffField(text.substr(1, 2));
  out += coded->middle;
  if (files.tnlColumns) {
    AppendCsvField(out, tnl.time, f);
    out += ',';
    AppendCsvField(out, tnl.location, f);
    out += ',';
  }
  if (!note) {
    out += coded->valueLine;
    Put(out);
    return;
  }
  out += coded->value;
  notePath_.assign("][");
  notePath_ += files.noteFolder;
  notePath_ += '\\';
  notePath_ += key_;
  notePath_ += ".txt";
  out += ',';
  AppendCsvField(out, notePath_, f);
  out += "\r\n"sv;
  Put(out);
}

}  // namespace kvt::maintenance
