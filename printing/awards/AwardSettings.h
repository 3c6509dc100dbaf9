#pragma once
// The award-slip maker's kept texts and choices (maker.dat in the data
// folder) and the plain rules of a batch: which students are All Stars and
// where each slip of a batch goes on the paper.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kMakerFile = "maker.dat";

struct AwardSettings {
  std::string smallText = "Take this slip to the student store for a small reward.\r\n";
  std::string largeText = "KEEP UP THE GOOD WORK.\r\n";
  bool byRoll = true;
  std::array<bool, 5> levels{};  // All Stars, then levels 1 to 4
};

// What maker.dat gave: its settings; kept false when its first line is not
// "last slip" (the defaults stand); damaged when it did not read.
struct MakerRead {
  AwardSettings settings;
  bool kept = false;
  bool damaged = false;
};

// A text is its lines, followed by an empty line when it ends with a line
// break; a text of two lines is always kept with its closing break, so
// one- and two-line texts read back as written.
std::vector<std::string> MakerLines(const AwardSettings& settings);
MakerRead ReadMakerLines(const std::vector<std::string>& lines);
// The file in the data folder (a missing file: the defaults).
MakerRead ReadMakerFile(ProgramState& s);
// Rewritten whole, crash-safe.
void WriteMakerFile(ProgramState& s, const AwardSettings& settings);

// The All Star walk over a history field (newest first): contacts and
// minor entries of a zero-demerit code passed over, restart entries too
// when ignored; free space or a restart that counts makes an All Star.
bool IsAllStar(const std::string& history, const std::string& minorCodes, const std::string& minorDemerits,
               bool ignoreRestarts);

// Where a batch's slip goes: its slot (1 to 5) on the page, and whether a
// new page or a new document starts before it.
enum class AwardBreak { None, NewPage, NewDocument };
struct AwardPlacement {
  int slot = 1;
  AwardBreak before = AwardBreak::None;
};
// Five slips a page, five pages a document; with saveTime each staff group
// (the sorted batch's staff codes) starts a new document.
std::vector<AwardPlacement> PlaceAwardSlips(const std::vector<std::string>& staffCodes, bool saveTime);

}  // namespace kvt
