#pragma once
// Removing withdrawn students from the student file: "Delete Withdrawn
// Students" takes them all, the rule window those its rule picks. Both
// only on a station whose file is the whole truth, behind the
// verification code, with the timers running again afterwards.
//
// A removed record becomes a blank deleted record ("zzz zzz"). Every
// removed student's exceptions.tmp line is written first (one whole
// write), then the records in one commit of the whole file: a cut
// leaves either no record removed or all of them, and never a removed
// student without a line.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "maintenance/withdrawn/WithdrawnRules.h"

namespace kvt {

struct ProgramState;
class StudentRecord;

inline constexpr const char* kWithdrawnReportFile = "WithdrawnDeleted.txt";

// The number of withdrawn records among 1 to j.
std::uint32_t CountWithdrawn(ProgramState& s);

// Each withdrawn record that `picked` takes removed; the stored names of
// the removed, in record order. progress(n, removedSoFar, name) after
// each record (name empty unless it was removed). FileError when a write
// fails, the records then as they were.
using RemovalProgress = std::function<void(std::uint32_t, std::uint32_t, const std::string&)>;
std::vector<std::string> RemoveWithdrawnRecords(ProgramState& s,
                                                const std::function<bool(const StudentRecord&)>& picked,
                                                const RemovalProgress& progress = {});

// The click of "Delete Withdrawn Students": every withdrawn student, then
// the file sorted, the rescue copy dropped and the data published.
void DeleteWithdrawnStudents(ProgramState& s);

// "Remove Records Now" of the rule window: the removal, the report
// (offered to view), then "Remove Blank Names", which ends the program
// when the user agrees. False when nothing was done (not allowed, wrong
// code, a failed write), so the window stays.
bool RemoveWithdrawnByRule(ProgramState& s, WithdrawnRule rule, std::uint32_t listed);

}  // namespace kvt
