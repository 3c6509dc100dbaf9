#pragma once
// Deleting a student's record from the biographical editor: asked, then
// only for the site's verification code typed masked, with a few tries a
// run (each wrong one in the master log, never the code itself); the
// record named "zzz zzz" and its exceptions.tmp line written as one.

#include <cstdint>
#include <string>

namespace kvt {

struct ProgramState;
class StudentRecord;

inline constexpr int kDeleteCodeTries = 3;

// Who may delete: a station whose student file is the whole truth, or
// one that sends the delete to the Publisher.
bool MayDeleteStudents(const ProgramState& s);

enum class CodeAnswer { Right, Wrong, Cancelled, TriesUsedUp, NoCode };

// One ask of the code; a wrong answer is logged and counted in
// s.roster's tries (shared by every delete of the run).
CodeAnswer AskDeleteCode(ProgramState& s, const std::string& studentName);

// The record at recordNo (holding `student`) becomes a deleted one, with
// its exceptions.tmp line; the BIO "X" request follows the write; then the
// file is put in order, no record is current and j stops at the last
// student. FileError when the write fails: nothing changed, nothing posted.
void DeleteStudentRecord(ProgramState& s, std::uint32_t recordNo, const StudentRecord& student);

}  // namespace kvt
