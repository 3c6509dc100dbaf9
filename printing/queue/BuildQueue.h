#pragma once
// Building the day's queue list.dat from the student file and the
// confirmation-slip queue, refreshing each queued student's standing.

#include <array>
#include <cstddef>
#include <string>

namespace kvt {

struct ProgramState;

// The print task manager's boxes and options the build reads.
struct QueueOptions {
  std::array<bool, 14> grades{};  // [0] "Include All Grades", 1 to 13 the grade boxes
  std::array<bool, 8> stages{};   // [0] "Include All Stages", 1 to 7 the stage boxes
  bool slips = true;              // chkSlips
  bool byRoll = true;             // "A-Day - by Roll" (else "B-Day - by Advisor")
  bool otherStaff = false;        // chkLunchAsAdvisor
  bool sortByGrade = false;
  bool knowsEveryStudent = true;  // may delete a queue file of an unknown ID
};

struct QueueBuilt {
  long lines = 0;        // ListCounter
  long betterLines = 0;  // lines of better.tmp
};

// The grade box of a grade code: its place in GradeCodes, 0 when absent.
std::size_t GradeBoxOf(const std::string& gradeCodes, char gradeCode);

// Writes list.dat (and better.tmp when the better list is on and slips are
// asked for), in one pass over the students; prints the bettered list when
// a student climbed. The wait window shows while the students are read.
QueueBuilt BuildQueue(ProgramState& s, const QueueOptions& options);

// The message for a queue file whose student is gone.
std::string GoneStudentText(const std::string& name, const std::string& id);

}  // namespace kvt
