/*
 * Tracks how much of a claimed request file is applied, and the highest tagged request number for
 * each station and counter. Read loads both from the progress file; Applied and LinesDone answer
 * from memory, and NoteApplied changes memory alone. Mark and Unmarked set the claim line and
 * return the file's whole new content without writing it, so a number must be noted before them to
 * be included. DropClaim changes the file itself, and DropStaleClaim does so through it.
 */
#include "sharing/requests/RequestProgress.h"

#include "platform/fs/BoundedRead.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "sharing/requests/HeldRequests.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

std::string Digest(const std::string& bytes) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : bytes) {
    // The cast keeps a byte above 127 from being sign-extended where char is signed, which would
    // change the digest.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return std::to_string(h);
}

// The closing tab ends the digest, so the count starts right after the head and a longer digest
// cannot match.
std::string MarkHead(const std::string& claimName, const std::string& bytes) {
  return AsciiLower(claimName) + "\t" + std::to_string(bytes.size()) + "\t" + Digest(bytes) + "\t";
}

bool IsCount(const std::string& text, std::size_t digits) {
  return !text.empty() && text.size() <= digits && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

RequestProgress RequestProgress::Read(ProgramState& s) {
  RequestProgress p;
  const std::vector<std::string> lines = SplitLines(ReadBoundedIfThere(s.fs, kRequestProgressFile, kSmallMarkerLimit));
  if (lines.empty()) return p;
  p.claimLine_ = lines[0];
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::size_t a = lines[k].find('\t');
    const std::size_t b = a == std::string::npos ? a : lines[k].find('\t', a + 1);
    if (b == std::string::npos || a == 0 || b == a + 1) continue;
    const std::string number = lines[k].substr(b + 1);
    // The largest 19-digit number still fits in 64 bits, so stoull cannot go out of range.
    if (!IsCount(number, 19)) continue;
    p.last_[{lines[k].substr(0, a), lines[k].substr(a + 1, b - a - 1)}] = std::stoull(number);
  }
  return p;
}

bool RequestProgress::Applied(const std::string& station, const RequestTag& tag) const {
  const auto at = last_.find({AsciiLower(station), AsciiLower(tag.counter)});
  // One number stands for all below it: with 7 noted, 5 and 7 count as applied and 8 does not.
  return at != last_.end() && tag.number <= at->second;
}

void RequestProgress::NoteApplied(const std::string& station, const RequestTag& tag) {
  std::uint64_t& last = last_[{AsciiLower(station), AsciiLower(tag.counter)}];
  if (tag.number > last) last = tag.number;
}

std::size_t RequestProgress::LinesDone(const std::string& claimName, const std::string& bytes) const {
  const std::string head = MarkHead(claimName, bytes);
  if (!claimLine_.starts_with(head)) return 0;
  const std::string count = claimLine_.substr(head.size());
  // Nine digits fit even a 32-bit unsigned long; a damaged count gives 0, the file's start.
  return IsCount(count, 9) ? static_cast<std::size_t>(std::stoul(count)) : 0;
}

FileChange RequestProgress::Mark(const std::string& claimName, const std::string& bytes, std::size_t done) {
  claimLine_ = MarkHead(claimName, bytes) + std::to_string(done);
  return {kRequestProgressFile, Bytes(claimLine_)};
}

FileChange RequestProgress::Unmarked() {
  claimLine_.clear();
  return {kRequestProgressFile, Bytes(claimLine_)};
}

std::string RequestProgress::Bytes(const std::string& claimLine) const {
  std::string out = claimLine + "\r\n";
  for (const auto& [key, number] : last_) out += key.first + "\t" + key.second + "\t" + std::to_string(number) + "\r\n";
  return out;
}

void RequestProgress::DropClaim(ProgramState& s) {
  if (claimLine_.empty()) return;
  claimLine_.clear();
  // Without numbers there is nothing to keep: the file goes, as before tags.
  if (last_.empty()) {
    if (s.fs.FileExists(kRequestProgressFile)) s.fs.Kill(kRequestProgressFile);
    return;
  }
  ReplaceFile(s.fs, kRequestProgressFile, Bytes(""));
}

void RequestProgress::DropStaleClaim(ProgramState& s, const std::string& share) {
  if (claimLine_.empty()) return;
  const std::string claim = claimLine_.substr(0, claimLine_.find('\t'));
  // The held requests' file is the one claim kept in the data folder.
  const std::string place = claim == kHeldRequestsFile ? claim : share + claim;
  // Asked by opening it: a share's cached look may still miss the file.
  try {
    // An empty result counts as gone, so the mark is then dropped.
    if (!claim.empty() && !ReadBoundedIfThere(s.fs, place, kRequestFileLimit).empty()) return;
  } catch (const FileError&) {
    return;  // it cannot be read now: the mark waits with it
  }
  DropClaim(s);
}

}  // namespace kvt
