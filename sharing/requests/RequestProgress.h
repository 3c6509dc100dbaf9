#pragma once
// How far the Publisher got: a small file of the data folder written in
// the same crash-safe step as each request's changes. It holds the mark of
// the claimed file (so a Publisher killed mid-file takes the file up again
// after the last request it applied, never before it and never after the
// next) and, for each station's numbering, the last tagged request applied
// (RequestTags.h), so a request offered again, in this claim or another,
// changes nothing.
//
// requests.done: line 1 "<claim name>\t<length>\t<digest>\t<lines done>",
// or empty between claims; then "<station>\t<counter>\t<number>" a line.
// The length and digest tie the mark to the bytes of the claimed file: a
// mark left beside another file of the same name counts for nothing.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "core/records/RecordsTogether.h"
#include "core/services/RequestTags.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kRequestProgressFile = "requests.done";

class RequestProgress {
 public:
  // As the data folder holds it; a line that cannot be read counts for
  // nothing. FileError when the file is refused (not a plain file, too large).
  static RequestProgress Read(ProgramState& s);

  // Whether station's tagged request was applied already.
  bool Applied(const std::string& station, const RequestTag& tag) const;
  void NoteApplied(const std::string& station, const RequestTag& tag);

  // Lines of the claimed file already applied: 0 without a mark of it.
  std::size_t LinesDone(const std::string& claimName, const std::string& bytes) const;
  // The file after done lines of the claimed file (its bytes as read),
  // which this progress now stands for.
  FileChange Mark(const std::string& claimName, const std::string& bytes, std::size_t done);

  // The file with no claim marked, the numbers kept, which this progress
  // now stands for: the last step of a file whose every request is tagged
  // (a claim found again after it changes nothing by the numbers alone).
  FileChange Unmarked();

  // The claim's mark cleared once its file is gone, the numbers kept.
  void DropClaim(ProgramState& s);
  // The same for a mark whose claimed file is no longer in the shared
  // folder (the Publisher stopped between deleting the one and the other).
  void DropStaleClaim(ProgramState& s, const std::string& share);

 private:
  std::string Bytes(const std::string& claimLine) const;

  std::string claimLine_;
  std::map<std::pair<std::string, std::string>, std::uint64_t> last_;  // (station, counter) lowered
};

}  // namespace kvt
