#pragma once
// Program-wide values of the student records and day codes: the one
// record buffer, the open data files, the school calendar, the code tables
// of the site, and the seams into work that other subsystems fill.

#include <cstdint>
#include <functional>
#include <string>

#include "core/ExtensionRecord.h"
#include "core/SiteTables.h"
#include "core/StudentRecord.h"
#include "platform/fs/RecordFile.h"

namespace kvt {

struct ProgramState;

// Calls out of the record layer. An empty seam does nothing.
struct CoreSeams {
  // Pauses the main window's network and web timers.
  std::function<void(ProgramState&)> stopTimers;
  // Adds the step-up code "$" to site.dat and reloads the site tables.
  std::function<void(ProgramState&)> setUpBumpOption;
  // One line for StartUp.log; writes only while start-up tracing is on.
  std::function<void(ProgramState&, const std::string& line)> traceLine;
  // A notice the user reads and confirms with OK.
  std::function<void(ProgramState&, const std::string& text)> showMessage;
};

struct CoreState {
  // maindata.dat (#1) and extend.dat (#2), open for the whole run.
  RecordFile studentFile;
  RecordFile extendFile;

  StudentRecord CurrentRecord;
  std::uint32_t CurrentRecordNo = 0;  // 0 = the buffer belongs to no record
  std::uint32_t j = 0;                // number of the last student record
  ExtensionRecord ExtensionBuffer;

  // School calendar.
  std::string StartUpDate;     // NZ.dat; empty until read
  std::string YearStartWork;   // the start date the last conversion used
  std::string DateWork;        // in/out register of DateCode
  std::string dj;              // today's day code
  std::string dt;              // today as "mm-dd-yy" in the system's order
  bool USA = true;             // the system reads dates month first
  std::string Archive = "current";

  SiteTables site;
  CoreSeams seams;
};

}  // namespace kvt
