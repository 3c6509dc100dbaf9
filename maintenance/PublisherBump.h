#pragma once
// The utilities' "Bump Publisher": the seat of a Publisher that is no
// longer running taken through the one seat bump (core/services/SeatBump.h),
// which takes the verification code or the installation's support code.
// After a bump the program ends at once, for the user to start it again
// as the Publisher.

namespace kvt {

struct ProgramState;

void BumpPublisherSeat(ProgramState& s);

}  // namespace kvt
