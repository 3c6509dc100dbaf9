#pragma once
// A change made to many student records at once: records 1 to j in one
// pass, the changed ones committed together, so a crash leaves every
// record old or new and the change never half done.

#include <cstddef>
#include <functional>

namespace kvt {

struct ProgramState;
class StudentRecord;

// change returns whether it changed the record; the number changed.
// Leaves no record current.
std::size_t ChangeEveryStudent(ProgramState& s, const std::function<bool(StudentRecord&)>& change);

}  // namespace kvt
