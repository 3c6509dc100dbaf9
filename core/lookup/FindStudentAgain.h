#pragma once
// After the record screen closed (Close may put the file into name order)
// the record number kept from before can name another student. Every
// window that closes the screen and goes on with the student finds it
// again here.

#include <cstdint>

namespace kvt {

struct ProgramState;
class StudentRecord;

// The record number of the student: by the trimmed ID, by the stored name
// when the ID is blank (the first record of that name); 0 when gone.
std::uint32_t FindStudentAgain(ProgramState& s, const StudentRecord& student);

// Whether record holds the student by that rule: the same trimmed ID, or
// the same name when the student's ID is blank.
bool HoldsSameStudent(const StudentRecord& record, const StudentRecord& student);

}  // namespace kvt
