#pragma once
// What the record screen's labels show for the student in the buffer:
// plain functions of the record and the settings, so each rule is tested
// without a window.

#include <optional>
#include <string>

#include "platform/ui/Colors.h"

namespace kvt {

struct ProgramState;
class StudentRecord;

// The name's colour by ChangeMark: red for "X" and "E", blue for "R" and
// "C", black otherwise.
Color NameColour(char changeMark);

// The grade label; nothing for "#" (the label keeps what it shows).
std::optional<std::string> GradeLabel(ProgramState& s, char gradeCode);

// The status label: "Withdrawn", "Off Track" (an "O", also with "W"), or
// "free" / the title of the highest stage.
std::string StatusLabel(const ProgramState& s, const StudentRecord& r);
bool IsWithdrawnOrOffTrack(const StudentRecord& r);

// The demerit label before points or totals: the count and " demerits",
// or "More than 99 demerits" from 99 on.
std::string DemeritsLabel(long demerits);
// The label as points: 20 less the demerits, "Less than zero points"
// below 0.
std::string PointsLabel(long demerits);

// The ethnic code shown (capitals; empty for "??").
std::string EthnicLabel(const std::string& code);

}  // namespace kvt
