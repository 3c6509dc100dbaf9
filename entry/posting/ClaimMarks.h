#pragma once
// Which lines of the shared batches this station claimed are posted: a
// file of the data folder, "<claimed file>\t<first line>\t<line count>" a
// posted slip. Each mark is written in one crash-safe step with the record
// the slip was posted to (WriteRecordsTogether), so a batch cut short is
// offered again without the slips it posted, and none is posted twice.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/records/RecordsTogether.h"
#include "entry/posting/PostingBatch.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kClaimMarksFile = "claims.posted";

// Every mark on file; none when there is no file.
std::vector<ClaimedSlip> ReadClaimMarks(ProgramState& s);
// The lines of the claimed file that no mark of marks names posted.
std::vector<std::string> UnpostedLines(const std::vector<std::string>& lines, const std::vector<ClaimedSlip>& marks,
                                       const std::string& claim);
bool HoldsMarksFor(const std::vector<ClaimedSlip>& marks, const std::string& claim);
// The marks of claim dropped (it is settled); the file goes with its last mark.
void DropClaimMarks(ProgramState& s, const std::string& claim);

// The marks of one batch as it posts.
class ClaimMarks {
 public:
  ClaimMarks(ProgramState& s, const std::map<int, ClaimedSlip>& slips);
  // The marks file with the slip of ordinal marked too; nothing when the
  // slip came from no claimed batch.
  std::optional<FileChange> With(int ordinal) const;
  void Posted(const std::optional<FileChange>& mark) {
    if (mark) text_ = mark->bytes;
  }

 private:
  const std::map<int, ClaimedSlip>& slips_;
  std::string text_;
};

}  // namespace kvt
