/*
 * Builds master log lines and passes them to AppendMasterLogLine, which drops the result of
 * AppendLogLine, so callers never learn of a failure.
 */
#include "core/services/MasterLog.h"

#include "core/calendar/SchoolYear.h"
#include "core/services/LogLine.h"
#include "core/services/LogStamp.h"
#include "state/ProgramState.h"

namespace kvt {

std::string MasterLogPath(const ProgramState& s) {
  // Worked out anew for each line, so the name follows whatever YearFolderName gives at that
  // moment.
  return s.BasePath() + "Master." + YearFolderName(s) + ".log";
}

void AppendMasterLogLine(ProgramState& s, const std::string& line) { AppendLogLine(s, MasterLogPath(s), line); }

void WriteMasterLog(ProgramState& s, const std::string& text) {
  ZoneLine line = StampedZoneLine(s);
  line.Zone(text);
  AppendMasterLogLine(s, line.Text());
}

void WriteMasterLogDated(ProgramState& s, const std::string& text) {
  ZoneLine line;
  line.Zone(s.dates.ShortDate(s.clock->Today())).Zone(text);
  AppendMasterLogLine(s, line.Text());
}

}  // namespace kvt
