#pragma once
// Program-wide values of the student records and day codes: the one
// record buffer, the open data files, the school calendar and the code
// tables of the site.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/DataYear.h"
#include "data/ExtensionRecord.h"
#include "data/KvtSettings.h"
#include "data/SharingValues.h"
#include "data/StudentOnFile.h"
#include "data/SiteTables.h"
#include "data/StaffTable.h"
#include "data/StudentRecord.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/SharedFileLock.h"
#include "state/Registers.h"

namespace kvt {

struct ProgramState;

// The log lines of a run that no log took, and what the first one met.
struct LogFailures {
  std::uint32_t count = 0;
  std::string first;
};

struct CoreState {
  // maindata.dat (#1) and extend.dat (#2), open for the whole run.
  RecordFile studentFile;
  RecordFile extendFile;
  std::uint32_t StudentCount = 0;  // number of the last student record

  StudentRecord CurrentRecord;
  std::uint32_t CurrentRecordNo = 0;  // 0 = the buffer belongs to no record
  // studentFile's change stamps when the buffer was read or written, and
  // what it held then; its readers look again when they moved
  // (core/records/CopyOnFile.h). A buffer set since to another student is
  // taken as read when it is set.
  struct BufferStamps {
    std::uint64_t changesAt = 0;
    std::uint64_t openingsAt = 0;
    StudentOnFile held;
  } CurrentStamps;
  // Set while the buffer holds a record of another year (last year's view):
  // its number means nothing in the open files, so no writer may store it.
  bool RecordBufferReadOnly = false;
  ExtensionRecord ExtensionBuffer;
  Registers registers;  // of the original routines only

  // School calendar.
  std::string StartUpDate;     // NZ.dat; empty until read
  std::string YearStartWork;   // the start date the last conversion used
  std::string dj;              // today's day code
  std::string dt;              // today as "mm-dd-yy" in the system's order
  bool USA = true;             // the system reads dates month first
  DataYear dataYear;  // whose data is open: this year's, an archive's, last year's
  // Set while last year's data set is copied: the names that carry the
  // year folder (core/calendar/SchoolYear.h) are then last year's.
  bool lastYearsNamesLent = false;

  SiteTables site;
  // The school's name from kvt.dat; the original routines also lend it as
  // a mode word for the length of a call (core/services/SchoolMode.h).
  std::string School;
  KvtSettings kvt;
  SharingValues sharing;
  // How long a shared file's lock is waited for (tests look without sleeping).
  LockWait sharedLockWait;

  // The main window's background timers.
  bool WebTimerWasOn = false;   // the web timer is to run when re-armed
  // The last PublishWeb wrote every page of the set.
  bool WebPagesWritten = false;
  // Print jobs running now, one inside another (core/services/PrintJob.h).
  int PrintJobsOpen = 0;
  // Log lines this run could not write (core/services/LogLine.h).
  LogFailures logFailures;
  // Time of day (seconds since midnight, whole) of the last user action.
  double LastActivityTime = 0;
  // The clock's monotonic reading at that action.
  double LastActivityMonotonic = 0;

  // The standing of the student in CurrentRecord.
  std::string AsOfDate;        // a date: the standing as of that day; "" = today
  long CurrentDemerits = 0;    // ComputeLevel
  std::string LevelDigit;      // "4" level One .. "1" level Four
  std::string LevelTitleText;
  std::string BackOnLevelDate1, BackOnLevelDate2, BackOnLevelDate3;  // a date or "n/a"
  bool DropRestartEntries = false;  // the re-sort leaves restart markers out
  // While a ThresholdMarksScan lives: whether the marker ThresholdsOn was
  // there when the scan began.
  std::optional<bool> ThresholdMarksForScan;

  // The staff table of teacher.dat, loaded by OpenFiles.
  StaffRows StaffTable;
  // Marks of the student lookup and the data checks.
  std::string LastSearchedName;  // display form
  bool CheckOrderPending = false;
  std::uint32_t ProbeRecordNo = 0;  // the search's probe; after a miss, where the name would stand
  bool DuplicateCheckOn = false;    // a nested search already let the user choose
  int FlagLetter = 0;               // set to 1 by StaffLookup
  // The site's own word set (mdc.txt) while ModSetActive: the word for a
  // student, and the pod names shown instead of grades (0 for K and for
  // an unknown grade, 1 to 9, 10 to 14 for A to E).
  std::string StudentWord = "Student";
  std::array<std::string, 15> PodNames{};

  // The school's words, set by the start-up and shown by every subsystem.
  std::string GradeWord = "Grade", GradesWord = "Grades", StudentsWord = "Students";
  std::string PhoneWord = "Phone", LongPhoneWord = "Home Phone Number";
  bool BirthDateInPhone = false;
  std::string LevelWord = "Quorin Level";
  bool CANADA = false;
};

}  // namespace kvt
