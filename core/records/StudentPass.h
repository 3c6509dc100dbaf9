#pragma once
// A pass over many students (a list, a report, recomputing the school):
// both record files are read into memory once and the threshold marker is
// looked at once, instead of a few reads and a folder lookup per student.
// Passes nest. Writes made during the pass reach the disk at once.

#include "core/standing/Level.h"
#include "platform/fs/RecordFile.h"

namespace kvt {

struct ProgramState;

class StudentPass {
 public:
  explicit StudentPass(ProgramState& s);
  StudentPass(const StudentPass&) = delete;
  StudentPass& operator=(const StudentPass&) = delete;

 private:
  ThresholdMarksScan marks_;
  RecordFile::Sweep students_;
  RecordFile::Sweep extensions_;
};

}  // namespace kvt
