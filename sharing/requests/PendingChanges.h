#pragma once
// What the lines of a request file changed since its last commit: the
// records and data-folder files, held in memory until they go on file in
// one crash-safe step with the file's progress mark. A line that reads a
// record or a file reads it through here, so a second line about the same
// student sees the first line's change.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records/RecordsTogether.h"

namespace kvt {

struct ProgramState;
struct RequestEffect;

class PendingChanges {
 public:
  // The record as the lines so far left it (as read, when none changed it).
  std::string StudentRecordBytes(ProgramState& s, std::uint32_t n) const;
  std::string ExtensionRecordBytes(ProgramState& s, std::uint32_t n) const;
  // The file as the lines so far left it; nothing when it is not there.
  std::optional<std::string> File(ProgramState& s, const std::string& path) const;

  // The student records changed, lowest first, each with its bytes now
  // (valid until the next Take).
  std::vector<std::pair<std::uint32_t, std::string_view>> ChangedStudents() const;

  // A later change of the same record or file replaces the earlier one.
  void Take(const RequestEffect& effect);
  bool Empty() const { return records_.empty() && files_.empty(); }

  std::vector<RecordChange> Records() const;
  std::vector<FileChange> Files() const;

 private:
  std::map<std::pair<bool, std::uint32_t>, std::string> records_;  // (extension, number)
  std::map<std::string, std::string> files_;
};

}  // namespace kvt
