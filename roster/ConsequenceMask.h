#pragma once
// A student's consequence mask: the stages 1 to 7 that may be assigned
// to the student. The dialog works on a value it is given and returns
// the value set; the mask is written to the record the editor keeps, once
// it is found to hold the same student (a window beside it may have put
// another student into the buffer meanwhile).

#include <array>
#include <cstdint>
#include <string>

namespace kvt {

struct ProgramState;
class StudentRecord;

// Bit i (value 2^i) of the checked stages i = 1..7; bit 0 never.
std::uint8_t MaskOfStages(const std::array<bool, 8>& checked);
bool StageInMask(std::uint8_t mask, int stage);

// The dialog's help text.
std::string MaskHelpText();

// Writes mask as the ConsequenceMask of the student opened (the record at
// keptNo, or the student found again when that record holds another),
// marked as changed here; the buffer takes it too when it holds that
// record. The record number written, 0 when the student is gone.
// FileError when the write fails.
std::uint32_t WriteConsequenceMask(ProgramState& s, std::uint32_t keptNo, const StudentRecord& opened,
                                   std::uint8_t mask);

}  // namespace kvt
