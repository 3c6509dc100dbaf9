#pragma once
// The one walk over a student's whole history: the entries of History,
// then of each linked extension record, newest to oldest. Every reader of
// a history uses it; it ends at a free slot, at a damaged link, and never
// visits a record twice.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "data/HistoryEntry.h"

namespace kvt {

class RecordFile;
class RecordImage;
class StudentRecord;
struct ProgramState;

enum class ChainEnd {
  Complete,          // a free slot or the last slot without a link
  StoppedByVisitor,  // the visitor asked to stop
  ZeroLink,          // a link to record 0
  BadLink,           // a link that is not four digits, or names the header
  PastEnd,           // a link beyond the end of extend.dat
  SelfLink,          // a record that links to itself
  Cycle,             // a link back to a record already walked
};

// Where an entry lies: record 0 is History itself, else the extension
// record's number; slots count from 1.
struct EntryPlace {
  std::uint32_t recordNo = 0;
  std::size_t slot = 0;
};

struct ChainWalk {
  ChainEnd end = ChainEnd::Complete;
  std::vector<std::uint32_t> records;  // extension records walked, in order
  HistoryEntry endingLink;             // the link that ended a damaged walk
  EntryPlace endingPlace;              // where that link lies
  bool Damaged() const {
    return end != ChainEnd::Complete && end != ChainEnd::StoppedByVisitor;
  }
};

// The visitor sees every entry except free slots and links; it returns
// false to stop the walk. An empty visitor walks the links only.
using ChainVisitor = std::function<bool(const HistoryEntry& entry, const EntryPlace& place)>;

ChainWalk WalkHistoryChain(RecordFile& extendFile, std::string_view history, const ChainVisitor& visit);
ChainWalk WalkHistoryChain(ProgramState& s, const StudentRecord& record, const ChainVisitor& visit);
// The same over extend.dat held in memory by work that rewrites it.
ChainWalk WalkHistoryChain(const RecordImage& extend, std::string_view history, const ChainVisitor& visit);

// The same walk without a visitor, ending exactly as WalkHistoryChain with
// an empty one does: it reads only each slot's first bytes and the linked
// records in place, for the start's check of every chain.
ChainWalk WalkHistoryLinks(RecordFile& extendFile, std::string_view history);
// The same into walk, whose room a check of many chains reuses.
void WalkHistoryLinks(RecordFile& extendFile, std::string_view history, ChainWalk& walk);

}  // namespace kvt
