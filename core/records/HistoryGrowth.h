#pragma once
// Growing a student's history. The forms that take a record change that
// record and write only the extension records; its owner writes the record
// (RecordTransaction). The forms without one work on CurrentRecord and
// write it back when CurrentRecordNo is not 0.

#include <cstddef>
#include <string_view>

#include "data/HistoryEntry.h"
#include "data/StudentRecord.h"

namespace kvt {

struct ProgramState;

// The newest slots a history keeps when its oldest go to extend.dat.
inline constexpr std::size_t kSlotsKeptByExtension = 8;

// Whether the carry syncs extend.dat itself, or leaves it to the caller's
// one crash-safe step that writes every record linking the new ones
// (WriteRecordsTogether syncs the data files before its journal): a
// step carrying several histories syncs once.
enum class CarrySync { Now, ByTheStep };

// Moves the 14 oldest slots into a new record of extend.dat, synced (or
// left to the step), and leaves a link in slot 9 (the record's owner
// writes it after). False, with nothing written, when the new record would
// pass 9999 (the most a link's four digits hold): the user is told and the
// master log keeps a line. False, silently, while the buffer is read-only.
bool ExtendHistory(ProgramState& s, StudentRecord& record, CarrySync sync = CarrySync::Now);
bool ExtendHistory(ProgramState& s);

// The rule every writer of entries follows: extends first when the history
// is full, then puts the entry in slot 1. False when the history is full
// and cannot be extended; the entry is then not added (adding it would
// push the oldest entry out).
bool AddHistoryEntry(ProgramState& s, StudentRecord& record, const HistoryEntry& entry);
bool AddHistoryEntry(ProgramState& s, const HistoryEntry& entry);

// One extra-code entry (kind "M" or "m") per character of codes, up to
// seven: "." ends the list, "0" is passed over; the last code ends up
// newest. False when the history could not be extended; the codes after
// that point are not added.
bool AddHistoryEntries(ProgramState& s, StudentRecord& record, std::string_view codes,
                       std::string_view dayCode, std::string_view staffKey, char kind);
bool AddHistoryEntries(ProgramState& s, std::string_view codes, std::string_view dayCode,
                       std::string_view staffKey, char kind);

}  // namespace kvt
