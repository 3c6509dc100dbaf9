#pragma once
// A student added at the end of the student file: every box checked into
// a record of its own (the record buffer is not touched while checking),
// then the record and the end marker behind it written as one, and j, the
// buffer and its number moved on together. A refusal changes nothing.

#include <optional>
#include <string>
#include <variant>

#include "data/StudentRecord.h"
#include "roster/StudentBoxes.h"

namespace kvt {

struct ProgramState;

struct NewStudent {
  StudentRecord record;
  std::string rollCode, advisorCode;  // the codes the two keys stand for, as the request sends them
};

// The staff key of a staff box ("none" when empty); an unknown code opens
// the unknown-staff dialog through the lookup, and a code still unknown
// after it is refused.
std::variant<std::string, BoxRefusal> StaffKeyOfBox(ProgramState& s, const std::string& box, StudentBox which);

// The record the boxes make, or the first refusal in the window's order
// (name, staff codes, grade, ethnic code, ID, date).
std::variant<NewStudent, BoxRefusal> CheckNewStudent(ProgramState& s, const StudentBoxes& boxes);

// The ADD payload: name, grade, phone and ID padded as stored, the two
// staff codes, the register.
std::vector<std::string> AddRequestPayload(const NewStudent& student);

// Writes the student as record j + 1 and the end marker as j + 2 (both or
// neither), then j := j + 1 and the new record current; on a station that
// sends new students the ADD request follows the write. FileError when the
// write fails: nothing changed, nothing posted. A failed post is told; the
// record stays marked "X" for the rescue to send.
void AddNewStudent(ProgramState& s, const NewStudent& student);

}  // namespace kvt
