/*
 * Reads the clock once, so a line's date and time belong to the same moment.
 */
#include "core/services/LogStamp.h"

#include "state/ProgramState.h"

namespace kvt {

ZoneLine StampedZoneLine(ProgramState& s) {
  const DateTime now = s.clock->Now();
  ZoneLine line;
  line.Zone(s.dates.ShortDate(now.date)).Zone(s.dates.LongTime(now.hour, now.minute, now.second));
  return line;
}

}  // namespace kvt
