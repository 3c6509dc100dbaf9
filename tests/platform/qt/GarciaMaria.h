#pragma once
// The record screen's windows are looked at on one student, Maria Garcia
// of grade 9, whose history may run on into an extension record.

#include <string>
#include <vector>

#include "data/ExtensionRecord.h"
#include "data/HistoryEntry.h"
#include "core/records/StudentFile.h"
#include "data/StudentRecord.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {

inline std::string PackedEntries(const std::vector<std::string>& entries) {
  std::string packed;
  for (const auto& e : entries) packed += HistoryEntry(e).Text();
  return packed;
}

inline StudentRecord GarciaMaria(const std::string& id, const std::vector<std::string>& history) {
  StudentRecord r = NewStudentRecord();
  r.SetName("Garcia Maria");
  r.SetStudentID(id);
  r.SetGradeCode('9');
  r.SetDataSince("AB");
  r.SetHistory(PackedEntries(history));
  return r;
}

// r becomes record 1 and the buffer's student; its history's link
// "EXTE0002" finds older in extension record 2.
inline void PutStudentWithOlderEntries(ProgramState& s, const StudentRecord& r, const std::vector<std::string>& older) {
  s.core.extendFile.Write(1, ExtensionHeaderBytes(2));
  s.core.extendFile.Write(2, ExtensionRecord::Make(PackedEntries(older), r.Name()).Bytes());
  s.core.CurrentRecord = r;
  s.core.CurrentRecordNo = 1;
  s.core.StudentCount = 1;
  WriteCurrentRecord(s);
}

}  // namespace kvt::qt::testing
