#pragma once
// The lines of the day's queue list.dat: detention, back-on-level-One and
// confirmation lines, each naming its student by record number + 1000.

#include <cstdint>
#include <string>

#include "data/StudentRecord.h"
#include "data/StaffTable.h"

namespace kvt {

class StudentRecord;

inline constexpr std::uint8_t kOwedBit = 1;

// "a" to "g" for the highest stage owed, "@" when the student is queued
// only through the non-progressive mark (or owes with no stage set).
char StageLetter(std::uint8_t consequenceByte);
// The stage box (1 to 7) that filters a stage letter; "@" goes with 1.
int StageBoxOf(char stageLetter);
// The grade column: the grade code ("K" as "0") when sorted by grade, else "x".
char GradeColumn(char gradeCode, bool sortByGrade);
// Record 1 is "1001".
std::string RecordTag(std::uint32_t recordNo);
// The four characters a queue line starts with: the staff code padded to
// four, or "!" + key + "!" for a key the staff table lacks.
std::string QueueStaffCode(const StaffRows& staff, const std::string& key);

// Whether the student is on the queue at all: owes, or owes a
// non-progressive slip.
bool OwesSlip(const StudentRecord& r);

std::string DetentionLine(const std::string& staffCode, std::uint8_t consequenceByte, char gradeColumn,
                          std::uint32_t recordNo, bool keepAtSign);
std::string BackOnLevelOneLine(const std::string& staffCode, std::uint32_t recordNo);
std::string ConfirmationQueueLine(const std::string& staffCode, char consequence, char gradeColumn,
                                  std::uint32_t recordNo);

}  // namespace kvt
