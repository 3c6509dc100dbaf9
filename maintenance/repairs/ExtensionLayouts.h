#pragma once
// The texts the extension chain check reads in and writes into extend.dat
// records (128 bytes, CR LF kept in 127-128 so the file stays one line a
// record).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvt {

// The slot (from 1) of the first link before a free slot of slots (a
// history, or the slots of an extension record), or 0; and that link's
// record number when it is four digits.
std::size_t FirstLinkSlot(std::string_view slots);
std::optional<std::uint32_t> FirstLinkTarget(std::string_view slots);
// The same over the slots a walk reads of an extension record (the
// relinked place included).
std::size_t LinkSlot(std::string_view record);
std::optional<std::uint32_t> LinkTarget(std::string_view record);

// The name part: characters 114-126; of a relinked record the five after
// its "/" at 121; of a rewritten record (emptied, duplicate) the 13 after
// its first "/", cut at an inner "/" the same way.
std::string NamePart(std::string_view record);

// True for a day code a date can be read from (two capitals, not "AA").
bool IsDatedDayCode(std::string_view code);

// The layouts written: the link put after the 14 full slots; a copy of
// another record cleared; a record that does not belong in its chain; a
// record repeating the one before it. Each keeps the record's link.
std::string RelinkedRecord(std::string_view record, std::uint32_t olderRecord);
std::string ClearedCopy(std::string_view record, std::uint32_t recordNo);
std::string EmptiedRecord(std::string_view record);
std::string MarkedDuplicate(std::string_view record);

}  // namespace kvt
