#pragma once
// Several records of the two data files changed as one, where entries move
// from record to record (a re-sort of a chain): written one by one in
// place, a kill between two writes could leave an entry in neither. The
// old and new bytes go first into the journal records.redo (one
// crash-safe write), then the records into place, then both files are
// synced and the journal removed. The opening finishes a journal it finds,
// so a kill at any point leaves every record old or every record new.
// Small files of the data folder can go along (the mark that a shared
// batch's line is posted, with the record it was posted to).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kRecordsJournal = "records.redo";

struct RecordChange {
  bool extension = false;  // extend.dat, else maindata.dat
  std::uint32_t recordNo = 0;
  std::string bytes;  // the whole record
};

// A whole file of the data folder, written with the records.
struct FileChange {
  std::string path;  // a plain name in the data folder
  std::string bytes;
};

// Writes every change that alters its record; more than one such change,
// or one with a file alongside, goes through the journal: the data files
// synced first (SyncRecordFiles: what the journal calls their old bytes is
// on the disk), the journal synced before any record changes in place, the
// records synced before the journal goes. A journal left
// by a write that failed earlier in this run is finished first, never
// written over. FileError when a write fails: the journal then stays for
// the next opening to finish.
void WriteRecordsTogether(ProgramState& s, const std::vector<RecordChange>& changes,
                          const std::optional<FileChange>& alongside = std::nullopt);
// The same with several files (names differ); two or more go through the
// journal also without a record.
void WriteRecordsTogether(ProgramState& s, const std::vector<RecordChange>& changes,
                          const std::vector<FileChange>& alongside);

// What was written in place into the two data files is on the disk when
// this returns (a file not written since its last sync is left alone):
// extend.dat first, so a student record never reaches the disk ahead of the
// extension records it links. A change is reported saved only after this;
// FileError when a sync fails, the change then in the files but perhaps not
// on the disk.
void SyncRecordFiles(ProgramState& s);

// At the opening, with both files open: a journal whose every record still
// holds its old or its new bytes is finished; one made for other files (a
// file replaced since) or unreadable is put aside with a master-log line.
// True when one was finished.
bool FinishRecordsJournal(ProgramState& s);

}  // namespace kvt
