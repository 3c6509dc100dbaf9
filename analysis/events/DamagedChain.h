#pragma once
// A student whose history chain is not well formed, met by a count: the
// user may mark the student withdrawn so the record is repaired from the
// record screen, or delete the record, which asks for the verification
// code first as the editor's delete does.

#include <cstdint>
#include <string>

#include "analysis/events/EventTally.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kDamagedChainQuestion =
    "This student's history is damaged (its links loop or lead nowhere); what could be read of it is counted."
    "\r\rWould you like to mark the student withdrawn, so the record can be repaired?";
inline constexpr const char* kDeleteInsteadQuestion =
    "Would you like to delete this record instead? This needs the verification code.";
inline constexpr const char* kCodePrompt = "Please enter the verification code.";
inline constexpr const char* kWrongCode = "That code is not correct. The record has not been deleted.";
inline constexpr const char* kRecordOpenNotice =
    "This student's record is open. Close it before the record can be deleted.";

inline constexpr const char* kReadOnlyMarkNotice = "This data is open for reading only: no record was marked.";
inline constexpr const char* kNoFreePlaceForWithdrawn =
    " has no free place in the Flag Register to mark as WITHDRAWN. Please repair the record.";

// "W" in the first free place of FlagRegister (a flag already there is
// never written over), in one record write, then sent to the Publisher as
// an FLG request off the Publisher. False when no place is free, the data
// is open for reading only or the write failed (each told).
bool MarkWithdrawnForRepair(ProgramState& s, std::uint32_t recordNo);
// The record marked deleted in one record write, then its ExceptionLine
// and a master-log line. False when the write failed (told).
bool DeleteDamagedRecord(ProgramState& s, std::uint32_t recordNo);

// The questions: Yes marks withdrawn; No offers the delete behind the
// code; Cancel ends the count.
DamagedAnswer OfferChainRepair(ProgramState& s, std::uint32_t recordNo);

}  // namespace kvt
