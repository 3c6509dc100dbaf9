/*
 * Replaces the five data files with those of a chosen set and keeps the earlier ones under .old
 * names for an undo. RollBackData writes each new file under a work name and collects the moves,
 * then one MoveSetIntoPlace puts them all in; UndoRollBack builds its moves directly from the .old
 * names. The marker's day code decides whether .old copies are made or left alone.
 * MissingRollBackSource and MissingOldCopies are to be asked beforehand, and ReopenAfterRollBack
 * must follow, since both operations leave the data files closed.
 */
#include "maintenance/rollback/DataRollBack.h"

#include <vector>

#include "core/records/LostRecords.h"
#include "core/records/OpenFiles.h"
#include "core/records/SetInPlace.h"
#include "core/records/WeekdaySets.h"
#include "core/services/MasterLog.h"
#include "core/settings/KVTdata.h"
#include "core/settings/SITEdata.h"
#include "data/StudentRecord.h"
#include "maintenance/repairs/DdrsSwitch.h"
#include "maintenance/rollback/RollBackSets.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kWorkEnding = ".rbk";
constexpr const char* kOldEnding = ".old";

// The files in the order the copies are logged: student, extension, staff,
// then the two settings files, which always come from the set.
struct RolledFile {
  const char* live;
  const char* setSuffix;
  bool student;
};
const std::vector<RolledFile>& RolledFiles() {
  static const std::vector<RolledFile> files = {{"maindata.dat", kSetStudentFile, true},
                                                {"extend.dat", kSetExtendFile, false},
                                                {"teacher.dat", kSetStaffFile, false},
                                                {"kvt.dat", kSetKvtFile, false},
                                                {"site.dat", kSetSiteFile, false}};
  return files;
}

// The name is cut at its first dot, so "maindata.dat" gives "maindata.old".
std::string OldName(const std::string& live) { return live.substr(0, live.find('.')) + kOldEnding; }

// In a support-only roll-back the student, extension and staff files keep the station's own data;
// just the two settings files are read from the set.
bool FromOwnOldCopy(const RolledFile& f, bool supportOnly) {
  return supportOnly && std::string(f.setSuffix) != kSetKvtFile && std::string(f.setSuffix) != kSetSiteFile;
}

// Only whole records, the source's trailing markers dropped, then one
// fresh marker: nothing of an earlier file stays behind it for the
// opening's count to find, and the file does not grow a marker a roll-back.
std::string FreshStudentFile(const std::string& bytes) {
  // If a record had 100 bytes, 1050 bytes would be cut to 1000, two trailing markers would bring
  // that down to 800, and the fresh marker would make it 900.
  std::size_t end = bytes.size() - bytes.size() % StudentRecord::kLength;
  while (end > 0 && StudentRecord(std::string_view(bytes).substr(end - StudentRecord::kLength, StudentRecord::kLength))
                        .IsEndMarker())
    end -= StudentRecord::kLength;
  return bytes.substr(0, end) + EndMarkerRecord().Bytes();
}

void Rule(ProgramState& s) { AppendMasterLogLine(s, std::string(55, '=')); }

void KillIfThere(ProgramState& s, const std::string& path) {
  if (s.fs.FileExists(path)) s.fs.Kill(path);
}

// What a restore from the rescue copy would bring back is now the old data.
void AfterRollBack(ProgramState& s) { KillIfThere(s, kRescueCopyFile); }

}  // namespace

std::optional<std::string> MissingRollBackSource(ProgramState& s, const DataRollBack& r) {
  if (!s.fs.FileExists(r.set + kSetStudentFile)) return "The main data file for this date is missing.";
  // Without a marker the optional is empty and equals no day code, so this counts as the first
  // roll-back of the day.
  const bool sameDay = RollBackMarkerDay(s.fs) == s.core.dj;
  for (const RolledFile& f : RolledFiles()) {
    std::string source = r.set + f.setSuffix;
    // This must pick the same source as RollBackData does: the .old copy once today's first
    // roll-back has made it, the live file before that.
    if (FromOwnOldCopy(f, r.supportOnly)) source = sameDay ? OldName(f.live) : f.live;
    if (!s.fs.FileExists(source)) return "The file " + source + " for this roll back is missing.";
  }
  return std::nullopt;
}

void RollBackData(ProgramState& s, const DataRollBack& r) {
  CloseDataFiles(s);
  // Moves left from an interrupted run are finished before anything is read, or the copies below
  // could come from a mixture of old and new files.
  FinishSetMoves(s.fs, "");
  const std::string today = s.core.dj;
  // Just the day's first roll-back makes .old copies. After going to Wednesday and then to Monday
  // on one day, they still hold the data from before Wednesday's set went in.
  const bool firstToday = RollBackMarkerDay(s.fs) != today;
  SetMoves moves;
  auto stage = [&](const std::string& file, const std::string& bytes) {
    // No live file is touched while staging, so an error up to the move leaves the current data as
    // it was.
    ReplaceFile(s.fs, file + kWorkEnding, bytes);
    moves.emplace_back(file + kWorkEnding, file);
  };
  for (const RolledFile& f : RolledFiles()) {
    const std::string live = ReadAll(s.fs, f.live);
    if (firstToday) stage(OldName(f.live), live);
    std::string source;
    // For a station's own files on a later roll-back of the day, the .old copy is the source,
    // which takes back what the earlier one did to them.
    if (!FromOwnOldCopy(f, r.supportOnly)) source = ReadAll(s.fs, r.set + f.setSuffix);
    else source = firstToday ? live : ReadAll(s.fs, OldName(f.live));
    stage(f.live, f.student ? FreshStudentFile(source) : source);
  }
  if (firstToday) stage(RollBackMarkerName(today), "");
  MoveSetIntoPlace(s.fs, "", moves);

  for (const std::string& marker : s.fs.List("old.*")) {
    // Six characters are "old." and a two-character day code, so a file such as "old.txt" is left
    // alone, and so is the marker just written.
    if (firstToday && !NamesEqual(marker, RollBackMarkerName(today)) && marker.size() == 6) KillIfThere(s, marker);
  }
  if (!r.supportOnly) {
    for (const char* file : {"maindata.dat ", "extend.dat ", "teacher.dat "}) WriteMasterLog(s, file + r.caption);
  }
  const std::size_t to = r.question.find("to:");
  Rule(s);
  // The log gets the question from "to:" onward, or the whole question when it has no such part.
  WriteMasterLog(s, "Data Rolled Back " + (to == std::string::npos ? r.question : r.question.substr(to)));
  Rule(s);
  AfterRollBack(s);
  if (!s.core.sharing.SharedFolder().empty()) ReplaceLines(s.fs, DdrsOffPath(s), {s.dates.ShortDate(s.clock->Today())});
}

std::string MissingOldCopies(ProgramState& s) {
  std::string missing;
  for (const RolledFile& f : RolledFiles()) {
    if (!s.fs.FileExists(OldName(f.live))) missing += (missing.empty() ? "" : ", ") + OldName(f.live);
  }
  return missing;
}

void UndoRollBack(ProgramState& s, const std::string& markerDate, const std::string& undoCaption) {
  CloseDataFiles(s);
  FinishSetMoves(s.fs, "");
  SetMoves moves;
  // The copies are moved, not duplicated, so a finished undo uses them up and MissingOldCopies
  // will then name them.
  for (const RolledFile& f : RolledFiles()) moves.emplace_back(OldName(f.live), f.live);
  MoveSetIntoPlace(s.fs, "", moves);
  // With the marker gone, another roll-back on the same day counts as the first again and makes
  // new .old copies.
  if (const std::optional<std::string> day = RollBackMarkerDay(s.fs)) KillIfThere(s, RollBackMarkerName(*day));
  AfterRollBack(s);
  Rule(s);
  WriteMasterLog(s, "Roll Back Un-Did The " + markerDate + " version of your data has been restored.");
  AppendMasterLogLine(s, "Was: " + undoCaption);
  Rule(s);
}

void ReopenAfterRollBack(ProgramState& s) {
  CloseDataFiles(s);
  KVTdata(s);
  SITEdata(s);
}

}  // namespace kvt
