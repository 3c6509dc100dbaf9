#pragma once
// The pass of the later reports over the student file: records 1 to j read
// by number into a record of their own (the record buffer is never the
// scan's), a deleted record ("zzz zzz") passed over wherever it stands, the
// first "Zyyy" placeholder ending the file; the wait window shows the name
// and the progress, and the main window's timers wait.

#include <cstdint>
#include <functional>

namespace kvt {

struct ProgramState;
class StudentRecord;

// visit returns false to end the pass.
void ScanReportStudents(ProgramState& s, const char* caption,
                        const std::function<bool(std::uint32_t recordNo, const StudentRecord& r)>& visit);

}  // namespace kvt
