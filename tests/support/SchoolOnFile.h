#pragma once
// A small school put straight into the open student file, and the file
// replaced whole as a download or a restore replaces it: the two kinds of
// change the tests of a kept student copy make beside their own.

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt::test {

inline void PutSchool(ProgramState& s, const std::vector<StudentRecord>& school) {
  for (std::uint32_t n = 1; n <= school.size(); ++n) s.core.studentFile.Write(n, school[n - 1].Bytes());
  s.core.studentFile.Write(static_cast<std::uint32_t>(school.size() + 1), EndMarkerRecord().Bytes());
  s.core.StudentCount = static_cast<std::uint32_t>(school.size());
}

// maindata.dat replaced while closed, then opened anew.
inline void ReplaceStudentFile(ProgramState& s, const std::vector<StudentRecord>& school) {
  std::string bytes;
  for (const StudentRecord& r : school) bytes += r.Bytes();
  bytes += EndMarkerRecord().Bytes();
  CloseDataFiles(s);
  ReplaceFile(s.fs, "maindata.dat", bytes, ".tmp");
  s.core.studentFile = RecordFile(s.fs, "maindata.dat", StudentRecord::kLength);
  s.core.extendFile = RecordFile(s.fs, "extend.dat", ExtensionRecord::kLength);
  s.core.StudentCount = static_cast<std::uint32_t>(school.size());
}

inline StudentRecord OnFileAt(ProgramState& s, std::uint32_t n) { return StudentRecord(s.core.studentFile.Read(n)); }

}  // namespace kvt::test
