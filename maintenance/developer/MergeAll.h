#pragma once
// Merge All: the histories of another installation's student file
// (maindata.mrg in the data folder) put above this file's, matched by
// StudentID; a student with no match is added after the last one. Worked
// out in memory and written with one journal (WriteRecordsTogether), so a
// cut leaves every history as before or every one merged; the copy of the
// merged file written with it (maindata.mrg.done) keeps the same file from
// being merged twice.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/records/RecordsTogether.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kMergeSourceFile = "maindata.mrg";
inline constexpr const char* kMergedSourceFile = "maindata.mrg.done";

struct MergeAllPlan {
  std::vector<RecordChange> records;
  std::uint32_t merged = 0;       // students whose histories took entries
  std::uint32_t added = 0;        // students added after the last one
  std::uint32_t linksDropped = 0;  // students whose older entries stayed behind
  std::uint32_t lastStudent = 0;  // j afterwards
  bool extensionsFull = false;    // extend.dat would pass record 9999: nothing to write
};

// other: the whole maindata.mrg (whole records only are read).
MergeAllPlan PlanMergeAll(ProgramState& s, std::string_view other);

// The tool: asks nothing, merges, tells what it did and ends the program.
void MergeAll(ProgramState& s);

}  // namespace kvt
