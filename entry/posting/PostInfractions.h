#pragma once
// EncodeDetentions: posts a batch of infraction lines into the students'
// histories, one student record at a time.

#include "entry/posting/PostingBatch.h"

namespace kvt {

struct ProgramState;

// Each key's student is found, the ladder stepped and the entry put at the
// head of the history with its extra codes; then the time-and-location
// line, the note, the Editor's list, the contact-home check, the re-sort
// of a back-dated entry and the duplicate question. In minor mode
// (MinorEntryMode 1, the modification set) the entries are "T" entries
// with a step. The record buffer stays the record screen's student.
BatchResult EncodeDetentions(ProgramState& s, const PostingBatch& batch);

// The extra-code entries a line's codes make: places 2 to 8, up to the
// first ".", without "0".
std::size_t ExtraCodeCount(const std::string& codes);

}  // namespace kvt
