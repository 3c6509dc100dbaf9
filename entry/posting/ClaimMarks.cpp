/*
 * Keeps the file of marks that tell which lines of a claimed batch are posted. The free functions
 * read the marks, filter a batch's lines by them and drop those of a settled claim. While a batch
 * posts, ClaimMarks holds the file's whole text in memory: With offers the text with one more
 * mark, and Posted adopts it once it has been written.
 */
#include "entry/posting/ClaimMarks.h"

#include <algorithm>

#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

std::string MarkLine(const ClaimedSlip& slip) {
  return slip.claim + "\t" + std::to_string(slip.firstLine) + "\t" + std::to_string(slip.lineCount);
}

// At most five digits, so the later std::stoul can neither throw nor overflow.
bool Digits(const std::string& text) {
  return !text.empty() && text.size() < 6 && text.find_first_not_of("0123456789") == std::string::npos;
}

std::optional<ClaimedSlip> ParsedMark(const std::string& line) {
  // The line is split from the right, so a tab inside the claim's name does no harm. An index of 0
  // would mean an empty name, and is ruled out before 1 is subtracted.
  const std::size_t second = line.rfind('\t');
  if (second == std::string::npos || second == 0) return std::nullopt;
  const std::size_t first = line.rfind('\t', second - 1);
  if (first == std::string::npos || first == 0) return std::nullopt;
  const std::string from = line.substr(first + 1, second - first - 1), count = line.substr(second + 1);
  if (!Digits(from) || !Digits(count)) return std::nullopt;
  return ClaimedSlip{line.substr(0, first), std::stoul(from), std::stoul(count)};
}

bool SameClaim(const std::string& a, const std::string& b) { return AsciiUpper(a) == AsciiUpper(b); }

}  // namespace

std::vector<ClaimedSlip> ReadClaimMarks(ProgramState& s) {
  std::vector<ClaimedSlip> marks;
  if (!s.fs.FileExists(kClaimMarksFile)) return marks;
  for (const std::string& line : ReadLines(s.fs, kClaimMarksFile)) {
    if (const std::optional<ClaimedSlip> mark = ParsedMark(line)) marks.push_back(*mark);
  }
  return marks;
}

std::vector<std::string> UnpostedLines(const std::vector<std::string>& lines, const std::vector<ClaimedSlip>& marks,
                                       const std::string& claim) {
  std::vector<bool> posted(lines.size(), false);
  for (const ClaimedSlip& m : marks) {
    if (!SameClaim(m.claim, claim)) continue;
    for (std::size_t k = m.firstLine; k < m.firstLine + m.lineCount && k < lines.size(); ++k) posted[k] = true;
  }
  std::vector<std::string> out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (!posted[k]) out.push_back(lines[k]);
  }
  return out;
}

bool HoldsMarksFor(const std::vector<ClaimedSlip>& marks, const std::string& claim) {
  return std::any_of(marks.begin(), marks.end(), [&](const ClaimedSlip& m) { return SameClaim(m.claim, claim); });
}

void DropClaimMarks(ProgramState& s, const std::string& claim) {
  const std::vector<ClaimedSlip> marks = ReadClaimMarks(s);
  if (!HoldsMarksFor(marks, claim)) return;
  std::vector<std::string> kept;
  // The file is rebuilt from parsed marks, so lines that could not be read as marks are dropped as
  // well.
  for (const ClaimedSlip& m : marks) {
    if (!SameClaim(m.claim, claim)) kept.push_back(MarkLine(m));
  }
  if (kept.empty()) {
    s.fs.Kill(kClaimMarksFile);
  } else {
    ReplaceLines(s.fs, kClaimMarksFile, kept);
  }
}

// Only a reference to slips is kept, so the map must outlive this object.
ClaimMarks::ClaimMarks(ProgramState& s, const std::map<int, ClaimedSlip>& slips) : slips_(slips) {
  if (!slips_.empty() && s.fs.FileExists(kClaimMarksFile)) text_ = ReadAll(s.fs, kClaimMarksFile);
}

// Changes nothing itself: unless Posted follows a successful write, the next call builds its text
// without this mark.
std::optional<FileChange> ClaimMarks::With(int ordinal) const {
  const auto at = slips_.find(ordinal);
  if (at == slips_.end()) return std::nullopt;
  return FileChange{kClaimMarksFile, text_ + MarkLine(at->second) + "\r\n"};
}

}  // namespace kvt
