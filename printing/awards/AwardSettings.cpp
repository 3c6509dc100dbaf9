/*
 * Turns the two slip texts, the sort choice and the five level boxes into the lines of maker.dat
 * and back, and decides two batch rules from plain values. The texts take a varying number of
 * lines while the six lines after them are fixed, so reading works from both ends and tries where
 * the first text stops. Writing and reading must therefore change together.
 */
#include "printing/awards/AwardSettings.h"

#include <cctype>

#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kMakerFirstLine = "last slip";
constexpr const char* kMakerEmptyText = "][";
constexpr std::size_t kMakerTail = 6;  // the sort line and five level boxes

// CR LF, a lone CR or a lone LF each end a line. "A" gives one line; "A" with a break gives A and
// an empty line; A and B give three lines, the last empty, with or without a closing break.
std::vector<std::string> MakerTextLines(const std::string& text) {
  if (text.empty()) return {kMakerEmptyText};
  std::vector<std::string> lines;
  std::size_t at = 0;
  bool endsWithBreak = false;
  while (at < text.size()) {
    const std::size_t brk = text.find_first_of("\r\n", at);
    if (brk == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, brk - at));
    at = brk + (text.compare(brk, 2, "\r\n") == 0 ? 2 : 1);
    endsWithBreak = at >= text.size();
  }
  if (lines.size() > 1 || endsWithBreak) lines.push_back("");
  return lines;
}

// A text block at `at` of `size` lines: [L], [L, ""] or [L1, L2, ""].
std::optional<std::string> MakerTextOf(const std::vector<std::string>& lines, std::size_t at, std::size_t size) {
  const auto line = [&](std::size_t n) { return lines[at + n]; };
  if (size == 1 && !line(0).empty()) return line(0) == kMakerEmptyText ? std::string() : line(0);
  if (size == 2 && !line(0).empty() && line(1).empty()) return line(0) + "\r\n";
  if (size == 3 && !line(0).empty() && !line(1).empty() && line(2).empty())
    return line(0) + "\r\n" + line(1) + "\r\n";
  return std::nullopt;
}

bool MakerNumber(const std::string& text, bool& on) {
  const std::string t = Trim(text);
  if (t.empty()) return false;
  for (const char c : t)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  on = t != "0" && std::stol(t) != 0;
  return true;
}

}  // namespace

std::vector<std::string> MakerLines(const AwardSettings& settings) {
  std::vector<std::string> lines{kMakerFirstLine};
  for (const std::string* text : {&settings.smallText, &settings.largeText})
    for (const std::string& l : MakerTextLines(*text)) lines.push_back(l);
  lines.push_back(settings.byRoll ? "True" : "False");
  for (const bool on : settings.levels) lines.push_back(on ? "1" : "0");
  return lines;
}

MakerRead ReadMakerLines(const std::vector<std::string>& lines) {
  MakerRead read;
  if (lines.empty() || lines[0] != kMakerFirstLine) return read;
  // Assumed until everything has parsed, so each early return below reports damage with the
  // default settings still in read.
  read.damaged = true;
  if (lines.size() < 1 + 2 + kMakerTail) return read;
  const std::size_t body = lines.size() - 1 - kMakerTail;
  AwardSettings got;
  bool parsed = false;
  // Takes the first split where both parts are well formed. The default texts make 11 lines, so
  // body is 4: small 1 fails because the large part would start with an empty line, and small 2
  // fits.
  for (std::size_t small = 1; small <= 3 && !parsed; ++small) {
    if (small >= body) break;
    const std::optional<std::string> a = MakerTextOf(lines, 1, small);
    const std::optional<std::string> b = body - small <= 3 ? MakerTextOf(lines, 1 + small, body - small) : std::nullopt;
    if (a && b) {
      got.smallText = *a;
      got.largeText = *b;
      parsed = true;
    }
  }
  if (!parsed) return read;
  const std::size_t tail = 1 + body;
  got.byRoll = lines[tail] == "True";
  for (std::size_t n = 0; n < 5; ++n) {
    bool on = false;
    if (!MakerNumber(lines[tail + 1 + n], on)) return read;
    got.levels[n] = on;
  }
  read.settings = got;
  read.kept = true;
  read.damaged = false;
  return read;
}

MakerRead ReadMakerFile(ProgramState& s) {
  if (!s.fs.FileExists(kMakerFile)) return {};
  return ReadMakerLines(ReadLines(s.fs, kMakerFile));
}

void WriteMakerFile(ProgramState& s, const AwardSettings& settings) {
  ReplaceLines(s.fs, kMakerFile, MakerLines(settings));
}

bool IsAllStar(const std::string& history, const std::string& minorCodes, const std::string& minorDemerits,
               bool ignoreRestarts) {
  // Entries are 8 characters and the last one looked at starts at 168, so at most 22 count. A
  // cut-off entry is not read, and a history that runs out undecided is no All Star.
  for (std::size_t at = 0; at + 8 <= history.size() && at < 175; at += 8) {
    const char kind = history[at];
    if (kind == '/') return true;
    if (kind == 'C') continue;
    if (kind == 'R') {
      if (ignoreRestarts) continue;
      return true;
    }
    if (kind == 'T') {
      // A minor code no longer listed has no demerit digit: it ends the walk.
      const std::size_t code = minorCodes.find(history[at + 3]);
      if (code != std::string::npos && code < minorDemerits.size() && minorDemerits[code] == '0') continue;
    }
    return false;
  }
  return false;
}

std::vector<AwardPlacement> PlaceAwardSlips(const std::vector<std::string>& staffCodes, bool saveTime) {
  std::vector<AwardPlacement> out;
  int slot = 0;
  int pages = 0;
  for (std::size_t n = 0; n < staffCodes.size(); ++n) {
    AwardPlacement p;
    // Relies on sorted codes: only a rise in the lower-case code starts a group. Slot 0 becomes 1
    // below, so the page-full branch is skipped.
    if (saveTime && slot > 0 && AsciiLower(staffCodes[n]) > AsciiLower(staffCodes[n - 1])) {
      p.before = AwardBreak::NewDocument;
      slot = 0;
      pages = 0;  // a new document counts its own five pages
    }
    // Without group changes, slips 6, 11, 16 and 21 open new pages, and slip 26 brings pages to 5
    // and opens a new document.
    if (++slot > 5) {
      if (++pages == 5) {
        p.before = AwardBreak::NewDocument;
        pages = 0;
      } else {
        p.before = AwardBreak::NewPage;
      }
      slot = 1;
    }
    p.slot = slot;
    out.push_back(p);
  }
  return out;
}

}  // namespace kvt
