#pragma once
// The utilities' buttons that do their work themselves: Send Report,
// Force Download and the date shift of the crystal ball.

#include <string>

namespace kvt {

struct ProgramState;

// Report.hdr written new, then the report sent when a mailer is set up;
// without one the user is sent to the software update.
void SendReport(ProgramState& s);

// The next start takes a fresh copy of the shared data; the program ends
// once the marker is written (a failed write is told and the program runs on).
void ForceDownload(ProgramState& s);

// The crystal ball: cancels a shift that is on, or asks for a date to
// compute standings as of. The date typed, "" when no shift is on.
enum class DateShift { Cancelled, Kept, Set, Refused };
DateShift ShiftDataDate(ProgramState& s);

inline constexpr const char* kDateShiftOn = "Date Shift On";
inline constexpr const char* kDateShiftOff = "Date Shift Off";

}  // namespace kvt
