#pragma once
// What a log-on and a password change ask of the table's seal
// (core/usertable/TableSeal.h) before they use a user's line: a line
// whose user ID or status KVTKeyward did not sign is refused, and the
// first-password path is open only to a line the seal marks pending.

#include <string>

#include "core/usertable/TableSeal.h"

namespace kvt {

struct ProgramState;

// The seal as this station reads it: users.key beside the programs, the
// seal of the shared folder. Read while the table is held, so KVTKeyward,
// which writes the seal only while holding the table, is never half seen.
// A seal older than one this computer verified is Older; a newer one is
// kept (SealNumber.h): FileError when that cannot be written.
TableSeal ReadStationSeal(ProgramState& s);

// What is wrong with the seal as a whole ("" when it is good).
std::string SealFault(const TableSeal& seal);

// Why the line may not be used, for the user ("" when it may).
std::string SealRefusal(const TableSeal& seal, const UserLine& line);

}  // namespace kvt
