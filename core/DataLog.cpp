/*
 * Adds lines to the data log: an entry carries date, time and text in three print zones, and both
 * writers end in the same append.
 */
#include "core/DataLog.h"

#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

void AppendDataLogLine(ProgramState& s, const std::string& line) { AppendLine(s.fs, kDataLogFile, line); }

void WriteDataLog(ProgramState& s, const std::string& text) {
  const DateTime now = s.clock->Now();
  ZoneLine line;
  line.Zone(s.dates.ShortDate(now.date)).Zone(s.dates.LongTime(now.hour, now.minute, now.second)).Zone(text);
  AppendDataLogLine(s, line.Text());
}

void WriteDataLogContinuation(ProgramState& s, const std::string& text) {
  ZoneLine line;
  // The empty zone keeps the date column blank.
  line.Zone("").Zone(text);
  AppendDataLogLine(s, line.Text());
}

}  // namespace kvt
