#pragma once
// Check Extension Linking: three passes over extend.dat, each from the last
// record in use down to record 2, on the file held in memory and written
// back in one crash-safe commit, so a cut leaves the old file or the new.
//   1. a full record without a link gets one to the nearest lower record of
//      the same name part (copies of it met on the way are cleared), unless
//      two neighbouring students share that name part or something links
//      to that record already;
//   2. walking each chain, a record newer than the one that led to it is
//      emptied, keeping its link;
//   3. walking each chain, a record repeating the one before it is marked.
// Every walk is the record layer's: it never visits a record twice and
// stops at a link to nowhere, which is reported. A record that two links
// lead to is left as it is and reported: emptying it would take one of the
// two students' entries.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;
class RecordImage;

// What the passes know of the student file: the Name of records 1 to j and
// the first extension record each history links to (0 for none).
struct ChainCheckStudents {
  std::vector<std::string> names;
  std::vector<std::uint32_t> firstLinks;
};

struct ChainCheckFindings {
  std::vector<std::string> tooSimilar;  // "<Name> - <Name>", not relinked
  std::vector<std::string> damaged;     // "record 7: EXTE0099 points past the end of extend.dat"
  std::set<std::uint32_t> damagedAt;    // records already reported
  std::size_t relinked = 0, cleared = 0, emptied = 0, duplicates = 0;
  std::size_t Changes() const { return relinked + cleared + emptied + duplicates; }
};

// How a pass shows itself; empty members do nothing.
struct ChainCheckShow {
  std::function<void(std::uint32_t record)> progress;
  std::function<void(const std::string& lines)> print;
  std::function<void(const std::string& text)> caption;
};

// The header's number, bound to the records the file holds.
std::uint32_t LastRecordInUse(const RecordImage& extend);

void RelinkDroppedLinks(RecordImage& extend, const ChainCheckStudents& students, ChainCheckFindings& found,
                        const ChainCheckShow& show = {});
void EmptyRecordsOutOfOrder(RecordImage& extend, const ChainCheckStudents& students, ChainCheckFindings& found,
                            const ChainCheckShow& show = {});
void MarkRepeatedRecords(RecordImage& extend, const ChainCheckStudents& students, ChainCheckFindings& found,
                         const ChainCheckShow& show = {});

// The button: the passes under the wait window, one commit, a master-log
// line when anything changed, and a message only for what it left alone.
void CheckExtensionLinking(ProgramState& s);

}  // namespace kvt
