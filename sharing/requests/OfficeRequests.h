#pragma once
// The Publisher's handlers of the requests that change no student's
// entries: STF (ReqStf, a staff code another station added), CLR
// (ReqClear, an Editor's start-of-day clearing of its grades), LOG and
// TKL (ReqLog, a line of the month's request log). Each takes the line
// and returns its change for the request pass to write with the mark
// (RequestEffect.h), or is safe to apply again after a kill: a staff code
// on file is not added twice, a log line already last is not written
// twice.

#include <string>

#include "sharing/requests/RequestEffect.h"
#include "sharing/requests/RequestLine.h"

namespace kvt {

struct ProgramState;

RequestEffect ReqStf(ProgramState& s, const RequestLine& line);
RequestEffect ReqClear(ProgramState& s, const RequestLine& line);
// The log lives in the shared folder share (with its backslash).
RequestEffect ReqLog(ProgramState& s, const RequestLine& line, const std::string& share);

// "Log For September.txt" for a month 1 to 12.
std::string RequestLogName(int month);

// The text of a one-field payload whole, also as an older station wrote
// it, its commas unquoted.
std::string WholePayload(const RequestLine& line);

}  // namespace kvt
