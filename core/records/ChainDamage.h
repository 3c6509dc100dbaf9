#pragma once
// What the readers of a history do with a chain the walk found damaged.

#include <string>

namespace kvt {

struct ProgramState;
struct ChainWalk;
class StudentRecord;

// A link to record 0, to the header, past the end of extend.dat or not a
// number: the repair message for the student in CurrentRecord and a block
// in Log.dat naming the link. `where` names the routine.
void ReportDamagedChain(ProgramState& s, const ChainWalk& walk, const std::string& where);
void ReportDamagedChain(ProgramState& s, const StudentRecord& student, const ChainWalk& walk,
                        const std::string& where);

// A record that links to itself: the link becomes a free slot, so the
// record's own entries stay in the history and the chain ends there; the
// repair is noted in Log.dat.
void CutSelfLink(ProgramState& s, const ChainWalk& walk, const std::string& where);
void CutSelfLink(ProgramState& s, const StudentRecord& student, const ChainWalk& walk, const std::string& where);

}  // namespace kvt
