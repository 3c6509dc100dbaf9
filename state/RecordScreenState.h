#pragma once
// Program-wide values of the student record screen and the seams to two of
// its own steps (what it offers other subsystems is its port,
// state/ports/RecordScreenPort.h).

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "data/StudentOnFile.h"
#include "data/StudentRecord.h"

namespace kvt {

struct ProgramState;

// Two of the record screen's own steps that Video and the screen's window
// reach without including them (the notes window for the shared alert,
// last year's view). ConnectRecordScreen fills both; an empty seam (a test
// that connects nothing) shows the not-available notice.
struct RecordScreenSeams {
  using Window = std::function<void(ProgramState&)>;
  // The notes window loaded for the shared alert (optSharedAlert hidden and
  // selected).
  Window showSharedAlert;
  // The last-year view's toggle (cmdViewArchive), pressed by Close too.
  Window viewArchive;
};

// What last year's view comes back to (recordscreen/lastyear/): this
// year's folder and student, and the calendar values the view lends out.
struct LastYearViewReturn {
  bool active = false;
  std::string thisYearFolder;
  StudentRecord thisYearStudent;
  std::uint32_t thisYearRecordNo = 0;
  std::string startUpDate, dj, dt;
  bool readOnlyBefore = false;
};

// The student the record screen shows, its own copy: no other subsystem
// writes it. The stamps are the student file's (RecordFile::Changes and
// Openings) when the copy was read; the screen reads the student again
// when they moved (recordscreen/ScreenStudent.h).
struct ScreenStudent {
  StudentOnFile student;  // record number 0: the screen shows no one
  std::uint64_t changesAt = 0;
  std::uint64_t openingsAt = 0;
};

struct RecordScreenState {
  RecordScreenSeams seams;
  ScreenStudent shown;
  // A student is open: the request pass, the rescue, publishing, the web
  // engine and the copier wait until the screen lets it go.
  bool ShowsStudent() const { return shown.student.recordNo != 0; }

  // Last year's record is on the screen (the buffer is read-only then).
  bool ArchiveView = false;
  bool ArchiveExists = false;  // last year's folder lies beside this year's
  LastYearViewReturn lastYearReturn;
  bool ShowAll = false;      // the screen's "Show All" box was checked
  long TotalDemerits = 0;    // all listed D, T and A entries, while ShowTotalDemerits
  // Full paths of the note drafts an open entry window still holds; the
  // note-folder check keeps them.
  std::set<std::string> HeldNoteDrafts;
};

}  // namespace kvt
