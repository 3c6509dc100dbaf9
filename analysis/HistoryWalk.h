#pragma once
// The one history walk of the analysis reports: History from its first
// entry, then each linked extension record, on the chain walk (which never
// visits a record twice and stops at a damaged link). An extension record
// newer than the last entry the report examined is passed over by its own
// link, the rule the student reports keep too; an empty record (first byte
// below a blank) ends the student.

#include <functional>
#include <string_view>

#include "core/records/HistoryChain.h"

namespace kvt {

class RecordFile;

enum class EntrySeen {
  PassedOver,  // not one the report looks at: the last examined day stays
  Examined,    // its day is the last examined day
  EndsStudent, // nothing older counts
};

using AnalysisVisitor = std::function<EntrySeen(const HistoryEntry& entry)>;

ChainWalk WalkAnalysisHistory(RecordFile& extendFile, std::string_view history, const AnalysisVisitor& visit);

}  // namespace kvt
