/*
 * Formats log lines as print zones and sends them all through AppendDataLogLine to the one log
 * file.
 */
#include "core/records/DataLog.h"

#include "core/services/LogLine.h"
#include "platform/fs/PrintZones.h"
#include "core/services/LogStamp.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

void AppendDataLogLine(ProgramState& s, const std::string& line) { AppendLogLine(s, kDataLogFile, line); }

void WriteDataLog(ProgramState& s, const std::string& text) {
  ZoneLine line = StampedZoneLine(s);
  line.Zone(text);
  AppendDataLogLine(s, line.Text());
}

void WriteDataLogContinuation(ProgramState& s, const std::string& text) {
  ZoneLine line;
  // The empty first zone puts the text in the second, setting it apart from a stamped line.
  line.Zone("").Zone(text);
  AppendDataLogLine(s, line.Text());
}

}  // namespace kvt
