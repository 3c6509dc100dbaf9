#pragma once
// The newest seal this computer has verified, so an older table put back
// byte for byte (a removed user back, a status lowered since) is refused:
// users.ver beside users.key, one line "<number>,<signed on>,<key>", the
// key in base64, so a new key starts the count afresh. A computer that has
// verified none takes the first good seal, also one of number 0 (signed
// before seals were numbered), and keeps its number.

#include <cstdint>
#include <optional>
#include <string>

#include "core/usertable/TableSeal.h"
#include "platform/clock/Clock.h"

namespace kvt {

class FileSystem;

inline constexpr const char* kSealSeenFile = "users.ver";

// The number kept in seenFile for this public key; none when the file is
// missing, of another key, or does not read.
std::optional<SealStamp> SeenSealStamp(const FileSystem& fs, const std::string& seenFile, const std::string& publicKey);

// A good seal checked against the one seen: Older (why naming both
// signings) when its number is lower; a higher number is kept first,
// whole (FileError when it cannot be written). Any other seal as it is.
TableSeal CheckedAgainstSeen(FileSystem& fs, const std::string& seenFile, const std::string& publicKey, TableSeal seal);

// The number KVTKeyward signs next: above the seal's own and above the
// one this computer has seen.
std::uint64_t NextSealNumber(const TableSeal& current, const std::optional<SealStamp>& seen);
// "yyyy-mm-dd hh:mm:ss", the seal's date of signing.
std::string SealDateText(const DateTime& when);

}  // namespace kvt
