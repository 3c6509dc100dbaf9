#pragma once
// Every entry of one staff member given to another: the RollKey and
// AdvisorKey of each student and the staff key of each history entry, in
// the student file and in every extension record. Each file is changed in
// memory and committed whole, extend.dat first, so a failure leaves each
// file old or new; running it again finishes the work, since a key already
// changed is not met again.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/HistoryEntry.h"
#include "data/StudentRecord.h"

namespace kvt {

struct ProgramState;

// An entry that names a staff member by its characters 2 and 3: links,
// fresh starts and forced levels use those places otherwise.
bool EntryNamesStaff(const HistoryEntry& entry);

// The entries of history (up to the first free one) whose staff key is
// oldKey given newKey; how many were changed.
std::size_t ReassignEntries(std::string& history, std::size_t entries, const std::string& oldKey,
                            const std::string& newKey);
// RollKey, AdvisorKey and History of one student; whether it changed.
bool ReassignStudent(StudentRecord& r, const std::string& oldKey, const std::string& newKey);

struct StaffReassignment {
  std::uint32_t students = 0;    // student records changed
  std::uint32_t extensions = 0;  // extension records changed
  bool extensionsWritten = false;
  bool studentsWritten = false;
  std::string failure;  // the file error, told as FileErrorMessage; empty when done
  bool Done() const { return failure.empty(); }
};

// progress(n, of): record n of the file being walked (students 1..j, then
// extension records 2..last). Nothing is written on a read-only buffer
// (another year shown): that is a failure too. Afterwards no student is
// current.
StaffReassignment ReassignStaffKey(ProgramState& s, const std::string& oldKey, const std::string& newKey,
                                   const std::function<void(std::uint32_t, std::uint32_t)>& progress = nullptr);

// What the user is told after a reassignment that stopped part-way.
std::string ReassignStoppedText(const StaffReassignment& r);

}  // namespace kvt
