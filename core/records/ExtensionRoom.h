#pragma once
// How much of extend.dat's reach is used. A history link holds four digits,
// so record 9999 is the last a chain can reach (record 1 is the header):
// a school that fills it is told before a change would need a record
// past it, and the change is then refused whole, before any of it is
// written.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/StudentRecord.h"

namespace kvt {

struct ProgramState;
class RecordFile;

// The records a history can be carried into: 2 to 9999.
inline constexpr std::uint32_t kExtensionRecordsInReach = 9998;

struct ExtensionRoom {
  std::uint32_t used = 0;  // of kExtensionRecordsInReach
  std::uint32_t left = 0;
};

ExtensionRoom ExtensionRoomNow(ProgramState& s);  // of the open extend.dat
ExtensionRoom ExtensionRoomOf(RecordFile& extendFile);

// "extend.dat holds 9,998 of the 9,998 history records it can link (full)",
// with the share used where it is not full.
std::string ExtensionRoomText(const ExtensionRoom& room);

// The master log's line and the user's notice that record's history
// cannot be carried on, with how full extend.dat is.
void TellNoExtensionRoom(ProgramState& s, const StudentRecord& record);

// The most extension records adding `entries` entries to record can take,
// each carried as AddHistoryEntry carries: before an entry that finds the
// last slot taken.
std::uint32_t ExtensionsNeeded(const StudentRecord& record, std::size_t entries);

// Whether a change adding `entries` entries to record finds the room it may
// need in extend.dat; checked before the change writes anything.
bool ExtensionRoomFor(ProgramState& s, const StudentRecord& record, std::size_t entries);

}  // namespace kvt
