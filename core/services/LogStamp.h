#pragma once
// The opening zones of a dated log line: now's date, then the time.

#include "platform/fs/PrintZones.h"

namespace kvt {

struct ProgramState;

ZoneLine StampedZoneLine(ProgramState& s);

}  // namespace kvt
