/*
 * Decides whether a note prints, finds the note of an entry, and turns its lines into text that
 * fits the page. The functions keep no state and touch no files: a new extension is only returned,
 * and text width comes from the caller's measure function.
 */
#include "printing/reports/ReportNotes.h"

#include "platform/text/ByteText.h"
#include "core/records/HistoryRow.h"

namespace kvt {

NoteDecision DecideNote(const std::string& extension, bool alwaysPrint, bool entryBold) {
  const std::string ext = AsciiLower(extension);
  if (ext == "txt") return {alwaysPrint, std::nullopt};
  if (ext == "nxt") return {true, std::string("txt")};
  if (ext == "cxt") {
    if (entryBold) return {true, std::nullopt};
    return {false, std::string("txt")};
  }
  return {true, std::nullopt};
}

std::optional<std::string> NoteNameOfEntry(const std::vector<std::string>& names, const std::string& entryText) {
  const std::string key = GridNoteKey(entryText);
  for (const std::string& name : names)
    if (name.find(key) != std::string::npos) return name;
  return std::nullopt;
}

std::string JoinNoteLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    // A blank is added only when neither side has one, so "see" and "me" join as "see me" and "see
    // " and "me" do too. Empty lines were skipped above, so front() has a character to read.
    if (!out.empty() && out.back() != ' ' && line.front() != ' ') out += ' ';
    out += line;
  }
  return out;
}

std::vector<std::string> WrapNoteText(const std::string& text, double width,
                                      const std::function<double(const std::string&)>& measure,
                                      std::size_t maxLines) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  const auto skipBlanks = [&] {
    while (at < text.size() && text[at] == ' ') ++at;
  };
  skipBlanks();
  while (at < text.size() && lines.size() < maxLines) {
    std::string line;
    std::size_t end = at;  // past the last word that fits
    for (;;) {
      // The first search starts at the word itself, later ones just past the blank that ended the
      // last fitting word. If seven characters fit, "the cat sat" tries "the", "the cat" and the
      // whole text, and keeps "the cat".
      std::size_t wordEnd = text.find(' ', end == at ? at : end + 1);
      if (wordEnd == std::string::npos) wordEnd = text.size();
      const std::string candidate = text.substr(at, wordEnd - at);
      if (measure(candidate) > width) break;
      line = candidate;
      end = wordEnd;
      if (end >= text.size()) break;
    }
    // Taking at least one character moves the position forward even when nothing fits, so the
    // outer loop ends.
    if (line.empty()) {
      // One word wider than the line: as many characters as fit, one at least.
      std::size_t n = 1;
      while (at + n < text.size() && text[at + n] != ' ' && measure(text.substr(at, n + 1)) <= width) ++n;
      line = text.substr(at, n);
      end = at + n;
    }
    lines.push_back(line);
    at = end;
    skipBlanks();
  }
  // Text is left over only when maxLines stopped the loop: "the cat sat" with one line gives "the
  // cat...". With maxLines 0 there is no last line to extend.
  if (at < text.size() && !lines.empty()) lines.back() += "...";
  return lines;
}

}  // namespace kvt
