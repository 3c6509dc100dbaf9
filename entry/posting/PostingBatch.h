#pragma once
// What the entry window hands the posting, and what the posting hands back
// line by line: the entry each slip became (for its description cell), or
// why it did not post.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/FileError.h"

namespace kvt {

// The time and location chosen for one slip.
struct SlipTimes {
  std::string time;
  std::string location;
};

// A slip loaded from a shared batch this station claimed: which lines of
// the claimed file it is, so posting it marks them posted.
struct ClaimedSlip {
  std::string claim;  // the claimed file's path in the shared folder
  std::size_t firstLine = 0, lineCount = 0;
};

struct PostingBatch {
  std::vector<std::string> keys;       // PostingKeys, sorted as text
  std::vector<std::string> noteStack;  // NoteDraft paths; a key's note number n is item n - 1
  bool includeTimesAndLocations = false;
  std::map<int, SlipTimes> times;      // by the slip's ordinal
  std::map<int, ClaimedSlip> claimedSlips;  // by the slip's ordinal
};

enum class LineOutcome {
  Posted,
  StudentNotFound,  // nothing written
  NotPosted,        // a file could not be written: the record is as before
};

struct PostedLine {
  std::string key;
  int ordinal = 0;
  LineOutcome outcome = LineOutcome::NotPosted;
  std::string entry;    // the entry posted ("" for an absent/excused line)
  std::string problem;  // why it did not post, or what failed after it did
};

struct BatchResult {
  std::vector<PostedLine> lines;  // one per non-empty key, in order
  // The write that stopped the batch: the lines after it are not posted.
  std::optional<FileError> failure;

  // The ordinals of the slips that did not post.
  std::vector<int> NotPosted() const {
    std::vector<int> out;
    for (const PostedLine& l : lines) {
      if (l.outcome != LineOutcome::Posted) out.push_back(l.ordinal);
    }
    return out;
  }
};

}  // namespace kvt
