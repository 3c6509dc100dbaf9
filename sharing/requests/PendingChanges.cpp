/*
 * Keeps uncommitted record and file contents in two maps laid over the real files: a read looks in
 * the map first and goes to disk only when nothing is held there. Take feeds the maps, and Records
 * and Files copy them out as one step's writes.
 */
#include "sharing/requests/PendingChanges.h"

#include "platform/fs/TextFile.h"
#include "sharing/requests/RequestEffect.h"
#include "state/ProgramState.h"

namespace kvt {

std::string PendingChanges::StudentRecordBytes(ProgramState& s, std::uint32_t n) const {
  const auto at = records_.find({false, n});
  return at != records_.end() ? at->second : s.core.studentFile.Read(n);
}

std::string PendingChanges::ExtensionRecordBytes(ProgramState& s, std::uint32_t n) const {
  const auto at = records_.find({true, n});
  return at != records_.end() ? at->second : s.core.extendFile.Read(n);
}

std::optional<std::string> PendingChanges::File(ProgramState& s, const std::string& path) const {
  const auto at = files_.find(path);
  if (at != files_.end()) return at->second;
  if (!s.fs.FileExists(path)) return std::nullopt;
  return ReadAll(s.fs, path);
}

std::vector<std::pair<std::uint32_t, std::string_view>> PendingChanges::ChangedStudents() const {
  std::vector<std::pair<std::uint32_t, std::string_view>> out;
  // Map order puts the (false, n) keys before the (true, n) ones and numbers rising, so the
  // students come out lowest first; the views point into the map's own strings.
  for (const auto& [key, bytes] : records_)
    if (!key.first) out.emplace_back(key.second, bytes);
  return out;
}

void PendingChanges::Take(const RequestEffect& effect) {
  // Within one effect too, the last change of a record wins.
  for (const RecordChange& c : effect.records) records_[{c.extension, c.recordNo}] = c.bytes;
  for (const FileChange& f : effect.files) files_[f.path] = f.bytes;
}

std::vector<RecordChange> PendingChanges::Records() const {
  std::vector<RecordChange> out;
  for (const auto& [key, bytes] : records_) out.push_back({key.first, key.second, bytes});
  return out;
}

std::vector<FileChange> PendingChanges::Files() const {
  std::vector<FileChange> out;
  for (const auto& [path, bytes] : files_) out.push_back({path, bytes});
  return out;
}

}  // namespace kvt
