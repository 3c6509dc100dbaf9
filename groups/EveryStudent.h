#pragma once
// A change made to many student records at once: records 1 to j in one
// pass, the changed ones committed together, so a crash leaves every
// record old or new and the change never half done.

#include <cstddef>
#include <functional>

namespace kvt {

struct ProgramState;
class StudentRecord;
class RecordImage;

// change returns whether it changed the record; the number changed.
std::size_t ChangeEveryStudent(ProgramState& s, const std::function<bool(StudentRecord&)>& change);

// The image of the student file committed once (nothing while the data
// are read-only). A file rewritten whole is one the record screen's
// buffer no longer stands for: the screen forgets its student, so no
// later write of its buffer puts back what the pass changed. A pass that
// changed nothing leaves the screen its student.
void CommitEveryStudent(ProgramState& s, RecordImage& students);

}  // namespace kvt
