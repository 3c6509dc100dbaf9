#include "maintenance/allentries/ExportLines.h"

#include <algorithm>
#include <array>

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
      tnlColumns_(s.fs.FolderExists(tnlFolder_)) {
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

bool ExportLines::HasNote(const Files& f) {
  if (f.noteFolder.empty()) return false;
  // A key holding a separator names a file in a folder below, outside the listing.
  const bool below = std::any_of(key_.begin(), key_.end(), [](char c) { return c == '\\' || c == '/'; });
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
  const HistoryDecodeTables tables{days_, staff_};
  const std::string history = r.History();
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
    if (MoveDataSinceBack(student.record, e)) WriteStudent(s_, student);
    TimeAndLocation tnl;
    if (TakesPrefix(kind) && !files.tnlLines.empty()) tnl = MatchTimeAndLocation(files.tnlLines, e);
    DecodeHistoryEntryInto(s_, e, tnl, tables, row_);
    AddLine(out, files, e, tnl);
    return true;
  });
  if (walk.Damaged()) ReportDamagedChain(s_, r, walk, "ShowHistory");
}

void ExportLines::AddLine(std::string& out, const Files& files, const HistoryEntry& e, const TimeAndLocation& tnl) {
  const std::string_view text = e.Text();
  key_.assign(text);
  GridNoteKeyInPlace(key_);
  const bool note = HasNote(files);
  const CsvFormulas f = formulas_;
  const HistoryRow& row = row_;
  out += prefix_;
  if (e.Kind() == EntryKind::DirectAssignmentEntry) {
    // The assignment's fifth character is written as a dot.
    std::array<char, HistoryEntry::kWidth> shown{};
    std::copy(text.begin(), text.end(), shown.begin());
    shown[4] = '.';
    AppendCsvField(out, std::string_view(shown.data(), shown.size()), f);
  } else {
    AppendCsvField(out, text, f);
  }
  out += note ? ",yes,"sv : ",no,"sv;
  AppendCsvField(out, row.dateText, f);
  out += ',';
  AppendCsvField(out, row.staff, f);
  out += ',';
  AppendCsvField(out, RTrimmed(row.type), f);
  out += ',';
  AppendQuotedCsvField(out, RTrimmed(row.detail), f);
  out += ',';
  AppendCsvField(out, std::string_view(&row.code, 1), f);
  out += ',';
  AppendQuotedCsvField(out, row.description, f);
  out += ',';
  if (files.tnlColumns) {
    AppendCsvField(out, tnl.time, f);
    out += ',';
    AppendCsvField(out, tnl.location, f);
    out += ',';
  }
  AppendCsvField(out, row.points, f);
  if (note) {
    notePath_.assign("][");
    notePath_ += files.noteFolder;
    notePath_ += '\\';
    notePath_ += key_;
    notePath_ += ".txt";
    out += ',';
    AppendCsvField(out, notePath_, f);
  }
  out += "\r\n"sv;
}

}  // namespace kvt::maintenance
