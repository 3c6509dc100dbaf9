/*
 * Holds a process-wide map from normalized path to a set answer, true for still there and false
 * for not there yet; the setters overwrite it, the look functions read it, and a path without an
 * entry gives nullopt.
 */
#include "platform/fs/StaleLooks.h"

#include <map>
#include <string>
#include <vector>

namespace kvt::stale_looks {
namespace {

std::map<std::filesystem::path, bool>& Answers() {
  static std::map<std::filesystem::path, bool> answers;
  return answers;
}

}  // namespace

void StillSeen(const std::filesystem::path& entry) { Answers()[entry.lexically_normal()] = true; }
void NotYetSeen(const std::filesystem::path& entry) { Answers()[entry.lexically_normal()] = false; }
void Clear() { Answers().clear(); }

bool AnySet() { return !Answers().empty(); }

std::optional<bool> Seen(const std::filesystem::path& entry) {
  if (Answers().empty()) return std::nullopt;
  const auto at = Answers().find(entry.lexically_normal());
  if (at == Answers().end()) return std::nullopt;
  return at->second;
}

std::vector<std::string> StillSeenIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  if (Answers().empty()) return names;
  // The empty last part ends the folder in a slash either way, so "/a/b" and "/a/b/" both come out
  // as "/a/b".
  const std::filesystem::path normal = (folder / "").lexically_normal().parent_path();
  for (const auto& [entry, seen] : Answers()) {
    if (seen && entry.parent_path() == normal) names.push_back(entry.filename().string());
  }
  return names;
}

}  // namespace kvt::stale_looks
