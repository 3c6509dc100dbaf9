#include "sharing/requests/RequestProgress.h"

#include <cstdint>

#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "sharing/requests/HeldRequests.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

std::string Digest(const std::string& bytes) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return std::to_string(h);
}

std::string MarkHead(const std::string& claimName, const std::string& bytes) {
  return AsciiLower(claimName) + "\t" + std::to_string(bytes.size()) + "\t" + Digest(bytes) + "\t";
}

}  // namespace

FileChange RequestProgressMark(const std::string& claimName, const std::string& bytes, std::size_t done) {
  return {kRequestProgressFile, MarkHead(claimName, bytes) + std::to_string(done) + "\r\n"};
}

std::size_t RequestLinesDone(ProgramState& s, const std::string& claimName, const std::string& bytes) {
  if (!s.fs.FileExists(kRequestProgressFile)) return 0;
  const std::vector<std::string> lines = ReadLines(s.fs, kRequestProgressFile);
  const std::string head = MarkHead(claimName, bytes);
  if (lines.empty() || !lines[0].starts_with(head)) return 0;
  const std::string count = lines[0].substr(head.size());
  if (count.empty() || count.size() > 9 || count.find_first_not_of("0123456789") != std::string::npos) return 0;
  return static_cast<std::size_t>(std::stoul(count));
}

void DropRequestProgress(ProgramState& s) {
  if (s.fs.FileExists(kRequestProgressFile)) s.fs.Kill(kRequestProgressFile);
}

void DropStaleRequestProgress(ProgramState& s, const std::string& share) {
  if (!s.fs.FileExists(kRequestProgressFile)) return;
  const std::vector<std::string> lines = ReadLines(s.fs, kRequestProgressFile);
  const std::string claim = lines.empty() ? "" : lines[0].substr(0, lines[0].find('\t'));
  // The held requests' file is the one claim kept in the data folder.
  const std::string place = claim == kHeldRequestsFile ? claim : share + claim;
  if (claim.empty() || !s.fs.FileExists(place)) s.fs.Kill(kRequestProgressFile);
}

}  // namespace kvt
