#pragma once
// EncodeTimeouts: posts a batch of minor infractions (time-outs, tardies),
// with the office infraction that enough of them make and the counselor
// alert.

#include <string>

#include "entry/posting/PostingBatch.h"

namespace kvt {

struct ProgramState;
class StudentRecord;

// Under the modification set the batch goes to EncodeDetentions.
BatchResult EncodeTimeouts(ProgramState& s, const PostingBatch& batch);

// DoubleTimeouts: the office infraction "Do1:" at the head of the
// record's history, the ladder stepped; the record is not written.
void DoubleTimeouts(ProgramState& s, StudentRecord& record);

// The N of a TimeOutRule that starts with "y" (2 when it names none); 0
// when the rule makes no office infraction.
int TimeOutCount(const std::string& rule);

}  // namespace kvt
