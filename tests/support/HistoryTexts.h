#pragma once
// The whole history of a record, entry texts newest first, through the
// one chain walker; `end` tells how the walk ended.

#include <string>
#include <vector>

#include "core/records/HistoryChain.h"
#include "data/StudentRecord.h"
#include "state/ProgramState.h"

namespace kvt::test {

inline std::vector<std::string> HistoryTexts(ProgramState& s, const StudentRecord& record,
                                             ChainEnd* end = nullptr) {
  std::vector<std::string> out;
  const ChainWalk walk = WalkHistoryChain(s, record, [&](const HistoryEntry& e, const EntryPlace&) {
    out.emplace_back(e.Text());
    return true;
  });
  if (end) *end = walk.end;
  return out;
}

}  // namespace kvt::test
