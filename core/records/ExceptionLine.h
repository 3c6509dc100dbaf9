#pragma once
// ExceptionLine of exceptions.tmp: "<day code>,<student ID>,<name>" for a
// student deleted, renamed or given a new ID, the ID and name as stored
// (10 and 28 characters). Its readers use comma field input, so a name
// holding a comma or a quote is written as one quoted field.

#include <string>

namespace kvt {

struct ProgramState;
class StudentRecord;

std::string ExceptionLineText(const std::string& dayCode, const std::string& studentId, const std::string& name);

// Appends the record's line, dated today (dj), to exceptions.tmp in the
// data folder.
void AppendExceptionLine(ProgramState& s, const StudentRecord& record);

}  // namespace kvt
