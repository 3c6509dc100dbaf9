#pragma once
// The tardy lists every print run ends with while TardyMethod.txt is there:
// the third-tardy list under its header page, then a tardy report for each
// student past the later counts.

namespace kvt {

struct ProgramState;

inline constexpr long kTardyReportDays = 999;

// False when it did not print (core/services/PrintJob.h).
bool PrintTardyLists(ProgramState& s);

}  // namespace kvt
