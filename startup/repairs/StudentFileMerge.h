#pragma once
// The merge of a second student file a person placed as NewData.dat (with
// newteacher.dat, the staff file its staff keys belong to).
//
// Every step is one rename or one whole-file rewrite, so a cut anywhere
// leaves each student exactly once where the next start finds it:
// - MergeNewData takes NewData.dat in with one rename to maindata.merge;
//   maindata.dat stays the school's file and is loaded as usual.
// - MergeMaindata builds the merged file once as maindata.merged (the
//   incoming students with their staff keys made this school's, then every
//   record of the school's file), puts it in maindata.dat's place and only
//   then removes maindata.merge, newteacher.dat and the merged copy. A
//   start cut short in between finds maindata.merge and the merged copy
//   and installs the same file again: no key is converted twice, no
//   student appended twice. The file is then opened again (OpenFiles),
//   which puts the students in order for this run.
// - A new NewData.dat that arrives while a merge is unfinished waits for
//   the next start; the unfinished merge's students are never thrown away.

#include <string>
#include <vector>

#include "data/StaffTable.h"

namespace kvt {

struct ProgramState;

// The incoming file's staff keys as this school's: each key is looked up
// in the incoming staff lines (the first line starting with it; the rest
// of the line is the staff code) and the code in the school's table. A
// key either side does not know is kept; the count of those is returned.
int ConvertStaffKeys(std::vector<std::string>& incoming, const std::vector<std::string>& incomingStaff,
                     const StaffRows& staff);

// The merged records: the incoming ones up to their last student, every
// record of the school's file, then the rest of the incoming file (its
// end marker); the opening's order check puts them in place.
std::string MergedStudentRecords(const std::vector<std::string>& incoming, const std::vector<std::string>& school);

// Start-up step with NewData.dat present.
void MergeNewData(ProgramState& s);
// Start-up step with maindata.merge present, the settings loaded.
void MergeMaindata(ProgramState& s);

}  // namespace kvt
