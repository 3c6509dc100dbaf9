#pragma once
// The end-of-term tools that change every student: one pass over records
// 1 to j, the changed records on disk in one crash-safe rewrite, so a cut
// leaves every student as before or every one changed.

#include <cstdint>
#include <functional>
#include <string>

#include "data/StudentRecord.h"

namespace kvt {

struct ProgramState;

using PassProgress = std::function<void(std::uint32_t)>;

// change returns whether it changed the record. The number changed;
// FileError when the rewrite fails (the file then as before). The record
// screen shows no student after a rewrite.
std::uint32_t RewriteStudents(ProgramState& s, const std::function<bool(StudentRecord&)>& change,
                              const PassProgress& progress = {});

// Every history emptied, DataSince today, the level marks of a new
// student; then the extension file emptied, which no history names now.
// The data files are closed afterwards: the program ends.
void ZeroOutRecords(ProgramState& s, const PassProgress& progress = {});

// In field (StudentField::RollKey or AdvisorKey) key1 and key2 exchanged.
std::uint32_t SwapStaffKeys(ProgramState& s, RecordField field, const std::string& key1, const std::string& key2,
                            const PassProgress& progress = {});
// RollKey and AdvisorKey exchanged in every record.
std::uint32_t FlipStaffKeys(ProgramState& s, const PassProgress& progress = {});
std::uint32_t SetDataSinceAll(ProgramState& s, const std::string& dayCode, const PassProgress& progress = {});

// The default answer of the data-since question: record 5's DataSince,
// else the first student's, else today's.
std::string DataSinceOffered(ProgramState& s);

}  // namespace kvt
