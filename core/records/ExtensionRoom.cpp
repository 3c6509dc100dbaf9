/*
 * Works out how many extension records histories can still link to, and whether a student's new
 * entries fit. ExtensionRoomFor simulates the carries the entries would cause and compares them
 * with the room left; TellNoExtensionRoom logs and shows the refusal.
 */
#include "core/records/ExtensionRoom.h"

#include <algorithm>

#include "core/records/HistoryGrowth.h"
#include "core/records/StudentFile.h"
#include "core/services/MasterLog.h"
#include "core/services/UserTalk.h"
#include "data/HistoryEntry.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

std::string WithThousands(std::uint32_t n) {
  std::string digits = std::to_string(n);
  // Works from the right so earlier inserts don't shift later ones: 1234567 becomes 1234,567 and
  // then 1,234,567.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

}  // namespace

ExtensionRoom ExtensionRoomNow(ProgramState& s) { return ExtensionRoomOf(s.core.extendFile); }

ExtensionRoom ExtensionRoomOf(RecordFile& extendFile) {
  const std::uint32_t next = NextExtensionRecordNo(extendFile);
  ExtensionRoom room;
  // History records start at number 2, so a next number of 10 means 8 are used. The test keeps the
  // unsigned subtraction from wrapping, and the cap does the same for left below.
  room.used = std::min(next < 2 ? 0 : next - 2, kExtensionRecordsInReach);
  room.left = kExtensionRecordsInReach - room.used;
  return room;
}

std::string ExtensionRoomText(const ExtensionRoom& room) {
  std::string text = "extend.dat holds " + WithThousands(room.used) + " of the " +
                     WithThousands(kExtensionRecordsInReach) + " history records it can link (";
  if (room.left == 0) return text + "full)";
  // Rounded down, so a file with room left never reads as 100%.
  return text + std::to_string(std::uint64_t{room.used} * 100 / kExtensionRecordsInReach) + "% full, " +
         WithThousands(room.left) + " left)";
}

void TellNoExtensionRoom(ProgramState& s, const StudentRecord& record) {
  const std::string name = record.NameTrimmed(), room = ExtensionRoomText(ExtensionRoomNow(s));
  WriteMasterLog(s, "extend.dat is full: the history of " + name +
                        " was not extended past record 9999 and the new entry was not added (" + room + ")");
  Tell(s, "The history of " + name + " cannot be extended: " + room + ", and a history reaches no record past 9999. " +
              "The new entry was not saved. Please call " + s.install.supportContact + " at " + s.install.supportPhone +
              ".");
}

std::uint32_t ExtensionsNeeded(const StudentRecord& record, std::size_t entries) {
  // Counts free slots from the last one backwards and stops at the first used one, so a gap among
  // older entries is not counted as room.
  std::size_t free = 0;
  while (free < kHistorySlots && record.HistorySlot(kHistorySlots - free).IsFree()) ++free;
  // A carry leaves the newest slots and the link; the rest of the record is free.
  const std::size_t freedByCarry = kHistorySlots - kSlotsKeptByExtension - 1;
  std::uint32_t carries = 0;
  const auto carryWhenFull = [&] {
    // A carry is counted only when an entry finds no slot: with 2 free, two entries need none and
    // the third needs one. Filling the last slot costs nothing yet.
    if (free > 0) return;
    ++carries;
    free = freedByCarry;
  };
  for (std::size_t i = 0; i < entries; ++i) {
    carryWhenFull();
    --free;
  }
  return carries;
}

bool ExtensionRoomFor(ProgramState& s, const StudentRecord& record, std::size_t entries) {
  const std::uint32_t needed = ExtensionsNeeded(record, entries);
  // Entries that fit in the record's own slots pass even when extend.dat is full, without asking
  // the file.
  return needed == 0 || ExtensionRoomNow(s).left >= needed;
}

}  // namespace kvt
