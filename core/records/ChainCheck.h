#pragma once
// At start, every student's history chain through extend.dat is walked
// once: a chain that breaks off (a link to record 0, to the header, past
// the end, back into itself) hides the student's older entries, and the
// user is told before anyone works with those records. A record linking
// to itself hides nothing and is left to the readers, which cut it.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;
enum class ChainEnd;

struct BrokenChain {
  std::string student;  // the name as the record holds it, trimmed
  std::string link;     // the link that ended the walk ("EXTE0099")
  std::string why;      // "past the end of extend.dat", ...
};

// "points past the end of extend.dat" and the like; "" for a sound end.
std::string WhyChainEnded(ChainEnd end);

// The students of records 1 to the end marker whose chain is damaged.
std::vector<BrokenChain> FindBrokenChains(ProgramState& s);

// One master-log line naming every broken chain and, when there is one, a
// message that says what to do. Changes no file.
void ReportBrokenChains(ProgramState& s);

}  // namespace kvt
