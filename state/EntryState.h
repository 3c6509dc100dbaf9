#pragma once
// Program-wide values of the entry of the day's work (its calls into later
// work are members of state/ports/EntryPort.h).

namespace kvt {

struct EntryState {
  int MinorEntryMode = 0;  // 0 infractions, 1 minor infractions
};

}  // namespace kvt
